import QtQuick
import Zorvik

// A small symbol button of the tray panel, with its help as tooltip: a
// rounded square in the header, a round one in the Focus card.
PlainButton {
    id: button
    FocusOutline { cornerRadius: button.round ? button.size / 2 : 7 }

    property string symbol
    property string help
    property bool isOn: false
    property bool round: false
    // Off while the button's own menu is open, so that the help never lies
    // over the menu's items.
    property bool showsHelp: true
    property real size: 26
    property ThemePalette colors: Theme.colors

    readonly property bool highlighted: hovered || visualFocus
    readonly property color fill: isOn ? colors.accentTint
        : round ? (highlighted ? Qt.rgba(colors.textTertiary.r, colors.textTertiary.g, colors.textTertiary.b, 0.35)
                               : colors.track)
        : (highlighted ? colors.track : "transparent")

    implicitWidth: size
    implicitHeight: size
    hoverEnabled: true
    focusPolicy: Qt.TabFocus
    Accessible.name: help
    readonly property bool helpShown: hovered && showsHelp && help.length > 0
    ThemeToolTip { visible: button.helpShown; text: button.help; delay: 600; colors: button.colors }
    background: Rectangle {
        radius: button.round ? button.size / 2 : 7
        color: button.fill
    }
    contentItem: Item {
        SymbolIcon {
            anchors.centerIn: parent
            name: button.symbol
            weight: Font.DemiBold
            pointSize: button.round ? 10 : 13
            color: button.isOn ? button.colors.accent
                 : button.round ? button.colors.textPrimary : button.colors.textSecondary
        }
    }
}
