import QtQuick
import Zorvik

// Diagonal lines rising at 45 degrees, 6 apart measured along the bottom
// edge and 2 wide, in the track colour: time outside the working hours. The
// lines start one height left of the frame so that they cover its lower left
// corner; whatever runs past the frame is cut off. The frame is a rounded
// box of `cornerRadius`, the shape of what the hatch fills (a clipping
// parent cuts only to its square bounds), so no stripe shows beyond a
// rounded corner.
Canvas {
    id: root

    property ThemePalette colors: Theme.colors
    property color lineColor: colors.track
    property real spacing: 6
    property real lineWidth: 2
    property real cornerRadius: 0

    onWidthChanged: requestPaint()
    onHeightChanged: requestPaint()
    onLineColorChanged: requestPaint()
    onCornerRadiusChanged: requestPaint()
    onPaint: {
        const context = getContext("2d")
        context.reset()
        context.save()
        context.strokeStyle = root.lineColor
        context.lineWidth = root.lineWidth
        context.beginPath()
        for (let x = -height; x < width; x += root.spacing) {
            context.moveTo(x, height)
            context.lineTo(x + height, 0)
        }
        context.stroke()
        // Wipes the stripes out of the corners beyond the rounded box, with
        // smooth edges where a clip path would leave them jagged: the frame
        // less the rounded box, filled with "erase".
        const radius = Math.max(0, Math.min(root.cornerRadius, width / 2, height / 2))
        if (radius > 0) {
            context.globalCompositeOperation = "destination-out"
            context.fillStyle = "black"
            context.fillRule = Qt.OddEvenFill
            context.beginPath()
            context.rect(0, 0, width, height)
            context.roundedRect(0, 0, width, height, radius, radius)
            context.fill()
        }
        context.restore()
    }
}
