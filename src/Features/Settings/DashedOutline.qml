import QtQuick
import Zorvik

// A rounded outline stroked in short dashes inside its bounds.
Canvas {
    id: root

    property color strokeColor: Theme.mint
    property real lineWidth: 1.5
    property real radius: 4

    onWidthChanged: requestPaint()
    onHeightChanged: requestPaint()
    onStrokeColorChanged: requestPaint()
    onPaint: {
        const context = getContext("2d")
        context.reset()
        context.strokeStyle = root.strokeColor
        context.lineWidth = root.lineWidth
        context.setLineDash([3, 2])
        const inset = root.lineWidth / 2
        context.beginPath()
        context.roundedRect(inset, inset, width - 2 * inset, height - 2 * inset, root.radius, root.radius)
        context.stroke()
    }
}
