import QtQuick
import QtQuick.Templates as T
import Zorvik

// One row of a ThemeMenu: the pointer or the keyboard lights it in the
// accent; a checked row shows a check mark before its text. A row that is a
// section title (`isSection`) is drawn small and bold and is never lit.
T.MenuItem {
    id: root

    property ThemePalette colors: Theme.colors
    property bool isSection: false
    // A row that only separates groups: a hairline, never lit.
    property bool isDivider: false
    readonly property bool lit: enabled && !isSection && !isDivider && (highlighted || hovered)

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset, implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset, implicitContentHeight + topPadding + bottomPadding)
    leftPadding: 24
    rightPadding: 12
    topPadding: 4
    bottomPadding: 4
    hoverEnabled: true

    indicator: SymbolIcon {
        x: 7
        y: (root.height - height) / 2
        visible: root.checked
        name: "checkmark"
        pointSize: 10
        weight: Font.Bold
        color: root.lit ? root.colors.onAccent : root.colors.textPrimary
    }

    contentItem: Text {
        text: root.text
        textFormat: Text.PlainText
        elide: Text.ElideRight
        verticalAlignment: Text.AlignVCenter
        font.pixelSize: root.isSection ? 11 : 13
        font.weight: root.isSection ? Font.DemiBold : Font.Normal
        color: root.lit ? root.colors.onAccent
               : root.isSection ? root.colors.textSecondary : root.colors.textPrimary
        opacity: root.enabled || root.isSection ? 1 : Theme.disabledOpacity
    }

    background: Rectangle {
        implicitWidth: 170
        implicitHeight: 24
        radius: 5
        color: root.lit ? root.colors.accent : "transparent"
        Rectangle {
            visible: root.isDivider
            x: 4
            width: parent.width - 8
            height: 1
            anchors.verticalCenter: parent.verticalCenter
            color: root.colors.isDark ? Qt.rgba(1, 1, 1, 0.1) : root.colors.cardEdge
        }
    }
}
