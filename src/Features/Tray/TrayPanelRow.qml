import QtQuick
import QtQuick.Templates as T
import Zorvik

// One row of the tray panel, drawn like a menu item: a symbol in a 16-wide
// column, the title and an optional hint; the pointer (or the keyboard)
// highlights the whole row in the accent. A disabled row never highlights.
T.ItemDelegate {
    id: row
    FocusOutline { cornerRadius: 6 }

    property string symbol
    property string hint
    property ThemePalette colors: Theme.colors

    readonly property bool lit: enabled && (hovered || visualFocus)
    readonly property color ink: lit ? colors.onAccent : colors.textPrimary

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: 26
    leftPadding: 8
    rightPadding: 8
    topPadding: 0
    bottomPadding: 0
    opacity: enabled ? 1 : Theme.disabledOpacity
    focusPolicy: Qt.TabFocus
    background: Rectangle {
        radius: 6
        color: row.lit ? row.colors.accent : "transparent"
    }
    contentItem: Item {
        implicitHeight: 26
        SymbolIcon {
            id: icon
            width: 16
            anchors.verticalCenter: parent.verticalCenter
            name: row.symbol
            // The symbol keeps its secondary look on the row's colour.
            color: row.ink
            opacity: 0.7
        }
        Text {
            anchors.left: icon.right
            anchors.leftMargin: 9
            anchors.right: hintLabel.left
            anchors.rightMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            text: row.text
            elide: Text.ElideRight
            color: row.ink
            font.pixelSize: 13
        }
        Text {
            id: hintLabel
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            text: row.hint
            color: row.ink
            opacity: 0.7
            font.pixelSize: 13
        }
    }
}
