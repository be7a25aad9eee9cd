import QtQuick
import QtQuick.Templates as T
import Zorvik

// The switch of a settings row; its label is read out, not drawn.
T.Switch {
    id: root
    FocusOutline { cornerRadius: height / 2; colors: root.colors }

    property ThemePalette colors: Theme.colors

    implicitWidth: 38
    implicitHeight: 22
    Accessible.name: text
    hoverEnabled: true

    indicator: Rectangle {
        anchors.fill: parent
        radius: height / 2
        color: root.checked ? root.colors.accent : root.colors.track

        Rectangle {
            width: parent.height - 4
            height: width
            radius: width / 2
            y: 2
            x: root.checked ? parent.width - width - 2 : 2
            color: "white"
            Behavior on x { NumberAnimation { duration: 120 } }
        }
    }
    contentItem: Item {}
}
