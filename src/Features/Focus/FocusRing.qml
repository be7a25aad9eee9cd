import QtQuick
import QtQuick.Shapes
import Zorvik

// The 230-point ring of the Focus screen: a track, the arc of the share of
// the phase still to run (from the top, clockwise), and three lines of text.
// Everything shown, and when it changes, comes from the presentation.
Item {
    id: root

    required property FocusRingPresentation presentation
    property ThemePalette colors: Theme.colors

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
    readonly property real radius: (width - 12 - 12) / 2

    implicitWidth: 230
    implicitHeight: 230
    width: 230
    height: 230

    Accessible.role: Accessible.StaticText
    Accessible.name: presentation.label + " " + presentation.timeText + ", " + presentation.subtitle

    Shape {
        anchors.fill: parent
        layer.enabled: true
        layer.samples: 4

        ShapePath {
            strokeColor: root.colors.track
            strokeWidth: 12
            fillColor: "transparent"
            capStyle: ShapePath.FlatCap
            PathAngleArc {
                centerX: root.width / 2; centerY: root.height / 2
                radiusX: root.radius; radiusY: root.radius
                startAngle: 0; sweepAngle: 360
            }
        }
        ShapePath {
            strokeColor: root.presentation.progress > 0 ? root.ringColor : "transparent"
            strokeWidth: 12
            fillColor: "transparent"
            capStyle: ShapePath.RoundCap
            PathAngleArc {
                centerX: root.width / 2; centerY: root.height / 2
                radiusX: root.radius; radiusY: root.radius
                startAngle: -90; sweepAngle: 360 * root.presentation.progress
            }
        }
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
        Text {
            objectName: "ringTime"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: root.presentation.timeText
            textFormat: Text.PlainText
            font.pixelSize: 46
            font.weight: Font.Light
            fontSizeMode: Text.HorizontalFit
            minimumPixelSize: 34
            color: root.colors.textPrimary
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
