import QtQuick
import QtQuick.Templates as T
import Zorvik

// The settings window's content: the pane sidebar on the left and the chosen
// pane on the right. The pane shown is a setting, so the window reopens on it
// and other screens can choose it before opening the window. Choosing
// another pane builds it afresh, scrolled to the top.
Rectangle {
    id: root

    required property SettingsWindowPresentation window
    property bool appearsActive: true
    property ThemePalette colors: Theme.colors

    implicitWidth: 800
    implicitHeight: 560
    color: colors.windowBackground

    ThemeBackground {
        anchors.fill: parent
    }

    Rectangle {
        id: sidebar
        objectName: "sidebar"
        width: 180
        height: parent.height
        color: Qt.rgba(root.colors.card.r, root.colors.card.g, root.colors.card.b, 0.6)

        Column {
            y: 16
            x: 8
            width: parent.width - 16
            spacing: 2

            Repeater {
                model: root.window.paneTitles.length

                Rectangle {
                    id: row
                    required property int index
                    readonly property bool highlighted: index === root.window.paneIndex && root.appearsActive

                    objectName: "pane_" + root.window.paneNames[index]
                    width: parent.width
                    height: 30
                    radius: 6
                    color: index === root.window.paneIndex ? (root.appearsActive ? Theme.mint : root.colors.track)
                                                           : "transparent"
                    Accessible.role: Accessible.PageTab
                    Accessible.name: root.window.paneTitles[index]
                    Accessible.selected: index === root.window.paneIndex
                    activeFocusOnTab: true
                    Keys.onSpacePressed: root.window.paneIndex = row.index
                    Keys.onReturnPressed: root.window.paneIndex = row.index
                    Keys.onEnterPressed: root.window.paneIndex = row.index
                    FocusOutline { shown: row.activeFocus; cornerRadius: 6; gap: 1 }

                    Row {
                        anchors.verticalCenter: parent.verticalCenter
                        x: 8
                        spacing: 8
                        SymbolIcon {
                            anchors.verticalCenter: parent.verticalCenter
                            name: root.window.paneSymbols[row.index]
                            pointSize: 14
                            color: row.highlighted ? Theme.navy : root.colors.accent
                        }
                        Text {
                            anchors.verticalCenter: parent.verticalCenter
                            text: root.window.paneTitles[row.index]
                            textFormat: Text.PlainText
                            font.pixelSize: 13
                            color: row.highlighted ? Theme.navy : root.colors.textPrimary
                        }
                    }
                    MouseArea {
                        anchors.fill: parent
                        onClicked: root.window.paneIndex = row.index
                    }
                }
            }
        }
    }

    Rectangle {
        x: sidebar.width
        width: 0.5
        height: parent.height
        color: root.colors.cardEdge
    }

    ThemeScrollView {
        id: detail
        objectName: "detail"
        x: sidebar.width + 0.5
        width: parent.width - x
        height: parent.height
        contentWidth: availableWidth
        T.ScrollBar.vertical.policy: T.ScrollBar.AsNeeded

        Loader {
            id: pane
            objectName: "paneLoader"
            width: detail.availableWidth
            // A fresh pane for every choice, so its local state starts over.
            sourceComponent: {
                switch (root.window.paneName) {
                case "general": return general
                case "alerts": return alerts
                case "smartBreaks": return smartBreaks
                case "menuBarAndNotch": return menuBar
                case "about": return about
                default: return workingHours
                }
            }
        }
    }

    Component {
        id: general
        GeneralPane { window: root.window; colors: root.colors; saveError: root.window.saveError }
    }
    Component {
        id: workingHours
        WorkingHoursPane { hours: root.window.workingHours; colors: root.colors; saveError: root.window.saveError }
    }
    Component {
        id: alerts
        AlertsPane { window: root.window; colors: root.colors; saveError: root.window.saveError }
    }
    Component {
        id: smartBreaks
        SmartBreaksPane { window: root.window; colors: root.colors; saveError: root.window.saveError }
    }
    Component {
        id: menuBar
        MenuBarPane { window: root.window; colors: root.colors; saveError: root.window.saveError }
    }
    Component {
        id: about
        AboutPane { window: root.window; colors: root.colors; saveError: root.window.saveError }
    }
}
