import QtQuick
import Zorvik

// The wordmark, the version (an "Alpha" badge below 1.0) and the gear that
// opens the settings.
Item {
    id: root

    required property MainWindowModel model
    property ThemePalette colors: Theme.colors

    implicitHeight: 17 + 28

    Row {
        anchors.left: parent.left
        anchors.leftMargin: 20
        anchors.verticalCenter: parent.verticalCenter
        spacing: 6

        ImageResourceItem {
            anchors.verticalCenter: parent.verticalCenter
            name: "WordmarkAdaptive"
            dark: Appearance.isDark
            height: 17
            Accessible.name: "Zorvik"
        }
        AlphaBadge {
            id: badge
            anchors.verticalCenter: parent.verticalCenter
            shortVersion: root.model.shortVersion
            colors: root.colors
            HoverHandler { id: badgeHover }
            LazyToolTip { shown: badgeHover.hovered; text: root.model.versionHelp; delay: 600 }
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            visible: !badge.shown
            text: root.model.shortVersion
            textFormat: Text.PlainText
            font.pixelSize: 11
            font.weight: Font.Medium
            color: root.colors.textTertiary
        }
    }

    SymbolIcon {
        id: gear
        anchors.right: parent.right
        anchors.rightMargin: 20
        anchors.verticalCenter: parent.verticalCenter
        name: "gearshape"
        pointSize: 13
        weight: Font.Medium
        color: gearHover.hovered ? root.colors.accent : root.colors.textSecondary
        Accessible.name: qsTr("Settings")
        Accessible.role: Accessible.Button

        HoverHandler { id: gearHover }
        TapHandler { onTapped: root.model.openSettings() }
        activeFocusOnTab: true
        Keys.onSpacePressed: root.model.openSettings()
        Keys.onReturnPressed: root.model.openSettings()
        FocusOutline { shown: gear.activeFocus; cornerRadius: gear.width / 2 }
        LazyToolTip { shown: gearHover.hovered; text: qsTr("Settings (Ctrl+,)"); delay: 600 }
    }
}
