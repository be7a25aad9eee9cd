import QtQuick
import Zorvik

// The progress ring of a live activity: a faint track, the arc of what is
// left running clockwise from the top in the activity's tint, and its symbol.
Item {
    id: root

    property real progress: 0
    property color tint: "white"
    property string symbol
    property real lineWidth: 2

    Rectangle {
        anchors.fill: parent
        radius: width / 2
        color: "transparent"
        border.width: root.lineWidth
        border.color: Qt.rgba(1, 1, 1, 0.15)
    }

    // A painted stroke: the same picture under OpenGL and the software
    // renderer, which drew a shape's multisampled layer empty on a dense screen.
    RingStroke {
        id: arc
        objectName: "liveRingArc"
        anchors.fill: parent
        visible: root.progress > 0
        property real shown: root.progress
        Behavior on shown { NumberAnimation { duration: 1000; easing.type: Easing.Linear } }
        lineWidth: root.lineWidth
        color: root.tint
        roundCap: true
        startAngle: -90
        sweepAngle: 360 * Math.min(1, arc.shown)
    }

    SymbolIcon {
        anchors.centerIn: parent
        name: root.symbol
        color: root.tint
        pointSize: root.width * 0.42
        weight: Font.DemiBold
    }
}
