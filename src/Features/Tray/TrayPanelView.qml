import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zorvik

// The tray panel's content: header, next-reminder card, Focus card, rows.
Pane {
    id: view

    required property TrayPanelModel model
    readonly property alias pauseMenu: pauseMenu

    width: 300
    padding: 12
    background: Rectangle { color: Theme.colors.windowBackground; radius: 10; border.color: Theme.colors.cardEdge; border.width: 0.5 }

    function popPauseMenu() { pauseMenu.popup(pauseButton, 0, pauseButton.height) }

    Menu {
        id: pauseMenu
        MenuItem { text: view.model.pauseTitles[0]; onTriggered: view.model.pauseFor(0) }
        MenuItem { text: view.model.pauseTitles[1]; onTriggered: view.model.pauseFor(1) }
        MenuItem { text: view.model.pauseTitles[2]; onTriggered: view.model.pauseFor(2) }
        MenuItem { text: view.model.pauseTitles[3]; onTriggered: view.model.pauseFor(3) }
    }
    Menu {
        id: feedbackMenu
        MenuItem { text: qsTr("Send Feedback…"); onTriggered: view.model.sendFeedback(0) }
        MenuItem { text: qsTr("Request a Feature…"); onTriggered: view.model.sendFeedback(1) }
    }

    ColumnLayout {
        width: parent.width
        spacing: 8

        RowLayout {
            Layout.fillWidth: true
            Layout.leftMargin: 4
            Layout.bottomMargin: 2
            spacing: 2
            ImageResourceItem {
                name: "WordmarkAdaptive"
                dark: Theme.colors.isDark
                implicitHeight: 17
                implicitWidth: 80
                Accessible.name: "Zorvik"
            }
            Item { Layout.fillWidth: true }
            TrayPanelIconButton {
                id: pauseButton
                objectName: "pauseButton"
                symbol: view.model.isPaused ? "play.fill" : "pause.fill"
                help: view.model.isPaused ? qsTr("Resume Reminders") : qsTr("Pause Reminders")
                isOn: view.model.isPaused
                onClicked: view.model.isPaused ? view.model.resume() : view.popPauseMenu()
            }
            TrayPanelIconButton {
                objectName: "settingsButton"
                symbol: "gearshape"
                help: qsTr("Settings")
                onClicked: view.model.openSettings()
            }
        }

        ThemeCard {
            objectName: "nextReminderCard"
            Layout.fillWidth: true
            implicitHeight: 64
            cornerRadius: 11
            AbstractButton {
                id: cardButton
                anchors.fill: parent
                hoverEnabled: true
                ToolTip.visible: hovered && view.model.cardKind === "next"
                ToolTip.text: qsTr("Open in Zorvik")
                onClicked: view.model.openCard()
                contentItem: Item {}
                background: Item {}
                RowLayout {
                    anchors.fill: parent
                    anchors.leftMargin: 11
                    anchors.rightMargin: 11
                    spacing: 10
                    CountdownRing {
                        symbol: view.model.cardSymbol
                        hasProgress: view.model.cardProgress >= 0
                        progress: view.model.cardProgress
                        size: 44
                        isMuted: view.model.cardKind === "pause"
                    }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 2
                        Label {
                            Layout.fillWidth: true
                            text: view.model.cardTitle
                            elide: Text.ElideRight
                            font.pixelSize: 15
                            font.weight: Font.DemiBold
                            color: Theme.colors.textPrimary
                        }
                        Label {
                            Layout.fillWidth: true
                            text: view.model.cardSubtitle
                            elide: Text.ElideRight
                            font.pixelSize: 12
                            color: Theme.colors.textSecondary
                        }
                    }
                    CapsuleButton {
                        objectName: "cardResume"
                        visible: view.model.cardKind === "pause"
                        text: qsTr("Resume")
                        capsuleHeight: 26
                        onClicked: view.model.resume()
                    }
                }
            }
        }

        ThemeCard {
            objectName: "focusCard"
            visible: view.model.hasFocusTimer
            Layout.fillWidth: true
            implicitHeight: 60
            cornerRadius: 11
            RowLayout {
                anchors.fill: parent
                anchors.leftMargin: 11
                anchors.rightMargin: 11
                spacing: 10
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 2
                    Label {
                        text: view.model.focusTitle
                        font.pixelSize: 15
                        font.weight: Font.DemiBold
                        color: Theme.colors.textPrimary
                    }
                    Label {
                        Layout.fillWidth: true
                        text: view.model.focusSubtitle
                        elide: Text.ElideRight
                        font.pixelSize: 12
                        color: Theme.colors.textSecondary
                    }
                }
                CapsuleButton {
                    visible: view.model.focusForm === "idle"
                    kind: CapsuleButton.Prominent
                    text: qsTr("Start")
                    capsuleHeight: 26
                    onClicked: view.model.focusStart()
                }
                CapsuleButton {
                    visible: view.model.focusForm === "ready"
                    kind: CapsuleButton.Prominent
                    text: qsTr("Start Focus")
                    capsuleHeight: 26
                    onClicked: view.model.focusStartNext()
                }
                TrayPanelIconButton {
                    visible: view.model.focusForm === "running"
                    round: true
                    symbol: view.model.focusPaused ? "play.fill" : "pause.fill"
                    help: view.model.focusPaused ? qsTr("Resume Focus") : qsTr("Pause Focus")
                    onClicked: view.model.focusPauseOrResume()
                }
                TrayPanelIconButton {
                    visible: view.model.focusForm === "running"
                    round: true
                    symbol: "forward.end.fill"
                    help: view.model.focusTitle === qsTr("Focus") ? qsTr("Skip to Break") : qsTr("End Break")
                    onClicked: view.model.focusSkip()
                }
                TrayPanelIconButton {
                    visible: view.model.focusForm !== "idle"
                    round: true
                    symbol: "stop.fill"
                    help: qsTr("Stop Focus")
                    onClicked: view.model.focusStop()
                }
            }
        }

        ColumnLayout {
            Layout.fillWidth: true
            Layout.topMargin: 2
            spacing: 0
            TrayPanelRow {
                objectName: "openRow"
                Layout.fillWidth: true
                text: "Open Zorvik"
                symbol: "macwindow"
                onClicked: view.model.openMain()
            }
            TrayPanelRow {
                id: feedbackRow
                objectName: "feedbackRow"
                Layout.fillWidth: true
                text: "Feedback"
                symbol: "envelope"
                hint: "▸"
                onClicked: feedbackMenu.popup(feedbackRow, feedbackRow.width, 0)
            }
            TrayPanelRow {
                objectName: "aboutRow"
                Layout.fillWidth: true
                text: "About Zorvik"
                symbol: "info.circle"
                onClicked: view.model.showAbout()
            }
            TrayPanelRow {
                objectName: "quitRow"
                Layout.fillWidth: true
                text: "Quit Zorvik"
                symbol: "power"
                hint: "Ctrl+Q"
                onClicked: view.model.quit()
            }
        }
    }

    Shortcut { sequence: "Ctrl+Q"; onActivated: view.model.quit() }
    Shortcut { sequence: "Ctrl+,"; onActivated: view.model.openSettings() }
}
