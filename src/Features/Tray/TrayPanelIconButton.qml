import QtQuick
import QtQuick.Controls
import Zorvik

// A small symbol button of the tray panel, with its help as tooltip.
AbstractButton {
    id: button

    property string symbol
    property string help
    property bool isOn: false
    property bool round: false
    property real size: 26

    implicitWidth: size
    implicitHeight: size
    hoverEnabled: true
    Accessible.name: help
    ToolTip.visible: hovered && help.length > 0
    ToolTip.text: help
    ToolTip.delay: 600
    background: Rectangle {
        radius: button.round ? width / 2 : 6
        color: button.isOn ? Theme.colors.accentTint
                         : (button.hovered || button.visualFocus ? Theme.colors.track : "transparent")
    }
    contentItem: SymbolIcon {
        name: button.symbol
        color: button.isOn ? Theme.colors.accent : Theme.colors.textSecondary
        pointSize: 12
    }
}
