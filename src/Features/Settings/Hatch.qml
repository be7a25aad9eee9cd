import QtQuick
import Zorvik

// Diagonal lines rising at 45 degrees, 6 apart measured along the bottom
// edge and 2 wide, in the track colour: time outside the working hours. The
// lines start one height left of the frame so that they cover its lower left
// corner; whatever runs past the right edge is cut off.
Canvas {
    id: root

    property ThemePalette colors: Theme.colors
    property color lineColor: colors.track
    property real spacing: 6
    property real lineWidth: 2

    onWidthChanged: requestPaint()
    onHeightChanged: requestPaint()
    onLineColorChanged: requestPaint()
    onPaint: {
        const context = getContext("2d")
        context.reset()
        context.save()
        context.beginPath()
        context.rect(0, 0, width, height)
        context.clip()
        context.strokeStyle = root.lineColor
        context.lineWidth = root.lineWidth
        context.beginPath()
        for (let x = -height; x < width; x += root.spacing) {
            context.moveTo(x, height)
            context.lineTo(x + height, 0)
        }
        context.stroke()
        context.restore()
    }
}
