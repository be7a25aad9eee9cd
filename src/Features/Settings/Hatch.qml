import QtQuick
import Zorvik

// Thin diagonal lines that mark time outside the working hours.
Canvas {
    id: root

    property color lineColor: Theme.colors.textTertiary
    property real spacing: 5

    opacity: 0.35
    onWidthChanged: requestPaint()
    onHeightChanged: requestPaint()
    onLineColorChanged: requestPaint()
    onPaint: {
        const context = getContext("2d")
        context.reset()
        context.strokeStyle = root.lineColor
        context.lineWidth = 1
        context.beginPath()
        for (let x = -height; x < width; x += root.spacing) {
            context.moveTo(x, height)
            context.lineTo(x + height, 0)
        }
        context.stroke()
    }
}
