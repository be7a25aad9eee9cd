import QtQuick
import QtQuick.Shapes
import Zorvik

// The done share as a ring that starts at the top and grows clockwise, with
// the percentage inside; no arc and no text while there is no share.
Item {
    id: root

    // 0 to 1; below 0 when the range holds no done or missed alert.
    property real rate: -1
    property string rateText
    property real shownRate: Math.max(0, rate)

    implicitWidth: 60
    implicitHeight: 60

    Behavior on shownRate {
        SpringAnimation { spring: 4; damping: 1; epsilon: 0.001 }
    }

    Rectangle {
        anchors.centerIn: parent
        width: 42
        height: 42
        radius: 21
        color: Theme.colors.accentTint
    }
    Shape {
        anchors.fill: parent
        layer.enabled: true
        layer.samples: 4
        ShapePath {
            strokeColor: Theme.colors.track
            strokeWidth: 6
            fillColor: "transparent"
            capStyle: ShapePath.FlatCap
            PathAngleArc { centerX: 30; centerY: 30; radiusX: 27; radiusY: 27; startAngle: 0; sweepAngle: 360 }
        }
        ShapePath {
            strokeColor: root.shownRate > 0 ? Theme.colors.accent : "transparent"
            strokeWidth: 6
            fillColor: "transparent"
            capStyle: ShapePath.RoundCap
            PathAngleArc {
                centerX: 30; centerY: 30; radiusX: 27; radiusY: 27
                startAngle: -90
                sweepAngle: 360 * Math.min(1, root.shownRate)
            }
        }
    }
    Text {
        anchors.centerIn: parent
        text: root.rate < 0 ? "" : root.rateText
        textFormat: Text.PlainText
        font.pixelSize: 13
        font.weight: Font.DemiBold
        color: Theme.colors.textPrimary
    }
}
