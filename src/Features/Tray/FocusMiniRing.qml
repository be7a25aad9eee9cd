import QtQuick
import QtQuick.Shapes
import Zorvik

// The Focus card's small ring: a track, the accent arc of the phase still
// left starting at the top, and the time left inside. One element for
// accessibility, read as the time followed by "left".
Item {
    id: root

    property real progress: 0
    property string text
    property real lineWidth: 2.6
    property ThemePalette colors: Theme.colors

    readonly property real radius: (width - lineWidth) / 2

    implicitWidth: 40
    implicitHeight: 40
    Accessible.role: Accessible.StaticText
    Accessible.name: qsTr("%1 left").arg(text)

    Shape {
        anchors.fill: parent
        layer.enabled: true
        layer.samples: 4
        ShapePath {
            strokeWidth: root.lineWidth
            strokeColor: root.colors.track
            fillColor: "transparent"
            capStyle: ShapePath.FlatCap
            PathAngleArc {
                centerX: root.width / 2
                centerY: root.height / 2
                radiusX: root.radius
                radiusY: root.radius
                startAngle: 0
                sweepAngle: 360
            }
        }
    }

    Shape {
        anchors.fill: parent
        visible: root.progress > 0
        layer.enabled: true
        layer.samples: 4
        ShapePath {
            strokeWidth: root.lineWidth
            strokeColor: root.colors.accent
            fillColor: "transparent"
            capStyle: ShapePath.RoundCap
            PathAngleArc {
                centerX: root.width / 2
                centerY: root.height / 2
                radiusX: root.radius
                radiusY: root.radius
                startAngle: -90
                sweepAngle: 360 * Math.max(0, Math.min(1, root.progress))
            }
        }
    }

    Text {
        objectName: "ringTime"
        anchors.centerIn: parent
        width: parent.width - 8
        horizontalAlignment: Text.AlignHCenter
        text: root.text
        textFormat: Text.PlainText
        color: root.colors.textPrimary
        font.pixelSize: 10
        font.weight: Font.DemiBold
        fontSizeMode: Text.HorizontalFit
        minimumPixelSize: 7
        Accessible.ignored: true
    }
}
