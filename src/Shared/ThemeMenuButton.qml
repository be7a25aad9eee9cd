import QtQuick
import QtQuick.Templates as T
import Zorvik

// A button that opens a menu of choices and shows the current one, like a
// pop-up menu: the choice's text and an up-and-down chevron on a small card.
T.Button {
    id: root

    property ThemePalette colors: Theme.colors

    hoverEnabled: true
    leftPadding: 10
    rightPadding: 8
    topPadding: 4
    bottomPadding: 4
    implicitWidth: implicitContentWidth + leftPadding + rightPadding
    implicitHeight: Math.max(26, implicitContentHeight + topPadding + bottomPadding)
    opacity: enabled ? 1 : Theme.disabledOpacity

    contentItem: Row {
        spacing: 6
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: root.text
            textFormat: Text.PlainText
            font.pixelSize: 13
            color: root.colors.textPrimary
        }
        SymbolIcon {
            anchors.verticalCenter: parent.verticalCenter
            name: "chevron.up.chevron.down"
            pointSize: 12
            color: root.colors.textSecondary
        }
    }

    background: Rectangle {
        radius: 7
        color: root.down ? Qt.rgba(root.colors.track.r, root.colors.track.g, root.colors.track.b, 1) : root.colors.card
        border.width: root.hovered ? 1 : 0.5
        border.color: root.hovered ? root.colors.accent : (root.colors.isDark ? Qt.rgba(1, 1, 1, 0.14) : Qt.rgba(0, 0, 0, 0.14))
        FocusOutline { shown: root.visualFocus; cornerRadius: parent.radius; colors: root.colors }
    }
}
