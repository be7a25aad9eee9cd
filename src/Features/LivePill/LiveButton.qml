import QtQuick
import Zorvik

// A button of the live card: a capsule 26 high with its symbol and title, the
// first one filled with the accent gradient; mute and unmute show their symbol
// alone and carry the title for screen readers.
Item {
    id: root

    property string title
    property string symbol
    property bool prominent: false
    property bool iconOnly: false
    signal clicked

    readonly property color ink: prominent ? Qt.rgba(0, 0, 0, 0.85) : "white"

    implicitWidth: row.implicitWidth + 22
    implicitHeight: 26
    width: implicitWidth
    height: implicitHeight
    scale: area.pressed ? 0.95 : 1
    Behavior on scale { SpringAnimation { spring: 5; damping: 0.45; epsilon: 0.002 } }

    AccentCapsule {
        anchors.fill: parent
        visible: root.prominent
    }

    Rectangle {
        anchors.fill: parent
        radius: height / 2
        visible: !root.prominent
        color: Qt.rgba(1, 1, 1, 0.12)
    }

    Row {
        id: row
        anchors.centerIn: parent
        spacing: 4

        SymbolIcon {
            anchors.verticalCenter: parent.verticalCenter
            name: root.symbol
            color: root.ink
            pointSize: 11.5
            weight: Font.DemiBold
        }

        Text {
            anchors.verticalCenter: parent.verticalCenter
            visible: !root.iconOnly
            text: root.title
            font.pixelSize: 12
            font.weight: Font.DemiBold
            color: root.ink
        }
    }

    MouseArea {
        id: area
        anchors.fill: parent
        cursorShape: Qt.PointingHandCursor
        onClicked: root.clicked()
    }

    Accessible.role: Accessible.Button
    Accessible.name: root.title
    Accessible.onPressAction: root.clicked()
}
