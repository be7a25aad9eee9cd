import QtQuick
import Zorvik

// A small round icon button for the corner of the card and the strip.
Item {
    id: root

    property string systemImage
    property string label
    signal clicked

    implicitWidth: 20
    implicitHeight: 20
    width: 20
    height: 20

    Rectangle {
        anchors.fill: parent
        radius: 10
        color: Qt.rgba(1, 1, 1, area.containsMouse ? 0.18 : 0.10)
        Behavior on color { ColorAnimation { duration: 150; easing.type: Easing.OutQuad } }
    }

    SymbolIcon {
        anchors.centerIn: parent
        name: root.systemImage
        pointSize: 9
        weight: Font.Bold
        color: Qt.rgba(1, 1, 1, area.containsMouse ? 0.9 : 0.55)
        Behavior on color { ColorAnimation { duration: 150; easing.type: Easing.OutQuad } }
    }

    MouseArea {
        id: area
        anchors.fill: parent
        hoverEnabled: true
        onClicked: root.clicked()
    }

    ThemeToolTip { colors: Theme.dark; visible: area.containsMouse; text: root.label; delay: 600 }

    Accessible.role: Accessible.Button
    Accessible.name: root.label
    Accessible.onPressAction: root.clicked()
}
