import QtQuick
import Zorvik

// The 230-point ring of the Focus screen: a track, the arc of the share of
// the phase still to run (from the top, clockwise), and three lines of text.
// Everything shown, and when it changes, comes from the presentation.
Item {
    id: root

    required property FocusRingPresentation presentation
    property ThemePalette colors: Theme.colors
    property bool reducesMotion: Appearance.reducesMotion

    readonly property color ringColor: {
        switch (presentation.tint) {
        case FocusRingPresentation.Accent:
            return colors.accent
        case FocusRingPresentation.Sky:
            return colors.skyAccent
        case FocusRingPresentation.Paused:
            return Qt.rgba(colors.textSecondary.r, colors.textSecondary.g, colors.textSecondary.b, 0.8)
        default:
            return Qt.rgba(colors.accent.r, colors.accent.g, colors.accent.b, 0.5)
        }
    }

    implicitWidth: 230
    implicitHeight: 230
    width: 230
    height: 230

    Accessible.role: Accessible.StaticText
    Accessible.name: presentation.label + " " + presentation.timeText + ", " + presentation.subtitle

    // Painted strokes: the same picture under OpenGL and the software
    // renderer (which drew a shape's multisampled layer empty on a dense
    // screen), repainted as the time left changes, once a second.
    RingStroke {
        objectName: "ringTrack"
        anchors.fill: parent
        anchors.margins: 6
        lineWidth: 12
        color: root.colors.track
    }
    RingStroke {
        objectName: "ringArc"
        anchors.fill: parent
        anchors.margins: 6
        visible: root.presentation.progress > 0
        lineWidth: 12
        color: root.ringColor
        roundCap: true
        startAngle: -90
        sweepAngle: 360 * root.presentation.progress
    }

    Column {
        anchors.centerIn: parent
        width: parent.width - 12 - 60
        spacing: 6

        Text {
            objectName: "ringLabel"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: root.presentation.label.toUpperCase()
            textFormat: Text.PlainText
            font.pixelSize: 12
            font.weight: Font.DemiBold
            font.letterSpacing: 1.4
            color: root.ringColor
            elide: Text.ElideRight
        }
        // The digits count: each one that changes rolls over. The time
        // shrinks to fit the ring (down to 34) as "1:30:00" needs.
        CountingText {
            objectName: "ringTime"
            width: parent.width
            height: implicitHeight
            text: root.presentation.timeText
            reducesMotion: root.reducesMotion
            font.pixelSize: Math.max(34, Math.min(46, Math.floor(46 * width / Math.max(1, fullSize.advanceWidth))))
            font.weight: Font.Light
            color: root.colors.textPrimary
            TextMetrics {
                id: fullSize
                text: root.presentation.timeText
                font.pixelSize: 46
                font.weight: Font.Light
            }
        }
        Text {
            objectName: "ringSubtitle"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: root.presentation.subtitle
            textFormat: Text.PlainText
            font.pixelSize: 13
            fontSizeMode: Text.HorizontalFit
            minimumPixelSize: 10
            color: root.colors.textSecondary
        }
    }
}
