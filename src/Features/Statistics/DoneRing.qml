import QtQuick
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
    // Painted strokes, smooth at their edges without a multisampled layer:
    // such a layer asks a software renderer for code of its own at the
    // screen's first frame.
    RingStroke {
        objectName: "track"
        anchors.fill: parent
        lineWidth: 6
        color: Theme.colors.track
    }
    RingStroke {
        objectName: "arc"
        anchors.fill: parent
        visible: root.shownRate > 0
        lineWidth: 6
        color: Theme.colors.accent
        roundCap: true
        startAngle: -90
        sweepAngle: 360 * Math.min(1, root.shownRate)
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
