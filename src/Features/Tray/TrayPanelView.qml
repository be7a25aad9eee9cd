import QtQuick
import QtQuick.Templates as T
import QtQuick.Layouts
import Zorvik

// The tray panel's content: header, next-reminder card, Focus card, rows.
T.Pane {
    id: view

    required property TrayPanelModel model
    readonly property alias pauseMenu: pauseMenu
    property real cornerRadius: 10

    // Wide enough for the cards' one-line texts beside their buttons in the
    // bundled font: "Paused until 11:48 AM" next to Resume, "Round 12 · ends
    // 11:48 AM" next to three buttons. At 300 either took two lines.
    width: 340
    padding: 12
    implicitHeight: contentHeight + topPadding + bottomPadding
    background: Rectangle { color: Theme.colors.windowBackground; radius: view.cornerRadius; border.color: Theme.colors.cardEdge; border.width: 0.5 }

    function popPauseMenu() { pauseMenu.popup(pauseButton, 0, pauseButton.height) }

    ThemeMenu {
        id: pauseMenu
        ThemeMenuItem { text: view.model.pauseTitles[0]; onTriggered: view.model.pauseFor(0) }
        ThemeMenuItem { text: view.model.pauseTitles[1]; onTriggered: view.model.pauseFor(1) }
        ThemeMenuItem { text: view.model.pauseTitles[2]; onTriggered: view.model.pauseFor(2) }
        ThemeMenuItem { text: view.model.pauseTitles[3]; onTriggered: view.model.pauseFor(3) }
    }
    ThemeMenu {
        id: feedbackMenu
        ThemeMenuItem { text: qsTr("Send Feedback…"); onTriggered: view.model.sendFeedback(0) }
        ThemeMenuItem { text: qsTr("Request a Feature…"); onTriggered: view.model.sendFeedback(1) }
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
                showsHelp: !pauseMenu.visible
                onClicked: view.model.isPaused ? view.model.resume() : view.popPauseMenu()
            }
            TrayPanelIconButton {
                objectName: "settingsButton"
                symbol: "gearshape"
                help: qsTr("Settings")
                onClicked: view.model.openSettings()
            }
        }

        // Told while answers cannot be saved (a full disk).
        RowLayout {
            objectName: "storeNotice"
            visible: view.model.storeNotice !== ""
            Layout.fillWidth: true
            Layout.leftMargin: 4
            Layout.rightMargin: 4
            spacing: 6
            Accessible.role: Accessible.AlertMessage
            Accessible.name: view.model.storeNotice
            SymbolIcon { name: "exclamationmark.triangle.fill"; color: Theme.colors.textSecondary; Layout.alignment: Qt.AlignTop }
            Text {
                Layout.fillWidth: true
                text: view.model.storeNotice
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font.pixelSize: 12
                color: Theme.colors.textPrimary
            }
        }

        ThemeCard {
            objectName: "nextReminderCard"
            Layout.fillWidth: true
            cornerRadius: 11
            Item {
                width: parent.width
                implicitHeight: cardColumn.implicitHeight + 20
                ColumnLayout {
                    id: cardColumn
                    x: 11
                    y: 10
                    width: parent.width - 22
                    spacing: 0
                    PlainButton {
                        id: cardButton
                        FocusOutline { }
                        objectName: "cardTop"
                        Layout.fillWidth: true
                        implicitHeight: 44
                        hoverEnabled: true
                        focusPolicy: view.model.cardKind === "pause" ? Qt.NoFocus : Qt.TabFocus
                        Accessible.name: view.model.cardTitle
                        ThemeToolTip { visible: cardButton.hovered && view.model.cardKind === "next"; text: qsTr("Open in Zorvik"); delay: 600 }
                        onClicked: view.model.openCard()
                        contentItem: Item {}
                        background: Item {}
                        RowLayout {
                            anchors.fill: parent
                            spacing: 10
                            CountdownRing {
                                objectName: "cardRing"
                                symbol: view.model.cardSymbol
                                hasProgress: view.model.cardProgress >= 0
                                progress: view.model.cardProgress
                                size: 44
                                isMuted: view.model.cardKind === "pause"
                            }
                            ColumnLayout {
                                Layout.fillWidth: true
                                spacing: 2
                                Text {
                                    objectName: "cardTitle"
                                    Layout.fillWidth: true
                                    text: view.model.cardTitle
                                    textFormat: Text.PlainText
                                    // One line; a longer title than the
                                    // panel was sized for gives a little of
                                    // its size before it is cut.
                                    fontSizeMode: Text.HorizontalFit
                                    minimumPixelSize: 12
                                    elide: Text.ElideRight
                                    font.pixelSize: 15
                                    font.weight: Font.DemiBold
                                    color: Theme.colors.textPrimary
                                }
                                Text {
                                    objectName: "cardSubtitle"
                                    Layout.fillWidth: true
                                    text: view.model.cardSubtitle
                                    textFormat: Text.PlainText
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
                                leftPadding: 12
                                rightPadding: 12
                                onClicked: view.model.resume()
                            }
                        }
                    }
                    Rectangle {
                        objectName: "todayDivider"
                        visible: view.model.hasToday
                        Layout.fillWidth: true
                        Layout.topMargin: 9
                        Layout.bottomMargin: 9
                        implicitHeight: 1
                        color: Theme.colors.cardEdge
                    }
                    PlainButton {
                        id: todayBlock
                        FocusOutline { }
                        objectName: "todayBlock"
                        visible: view.model.hasToday
                        Layout.fillWidth: true
                        implicitHeight: todayColumn.implicitHeight
                        hoverEnabled: true
                        focusPolicy: Qt.TabFocus
                        Accessible.name: view.model.todayDone
                        ThemeToolTip { visible: todayBlock.hovered; text: qsTr("Open Stats"); delay: 600 }
                        onClicked: view.model.openStats()
                        contentItem: Item {}
                        background: Item {}
                        ColumnLayout {
                            id: todayColumn
                            width: parent.width
                            spacing: 6
                            Item {
                                Layout.fillWidth: true
                                implicitHeight: todayDone.implicitHeight
                                Text {
                                    id: todayDone
                                    objectName: "todayDone"
                                    anchors.left: parent.left
                                    anchors.right: todayStreak.left
                                    anchors.rightMargin: 8
                                    text: view.model.todayDone
                                    elide: Text.ElideRight
                                    font.pixelSize: 12
                                    color: Theme.colors.textSecondary
                                }
                                Text {
                                    id: todayStreak
                                    objectName: "todayStreak"
                                    anchors.right: parent.right
                                    text: view.model.todayStreak
                                    font.pixelSize: 12
                                    color: Theme.colors.textSecondary
                                }
                            }
                            TodayBeads {
                                objectName: "todayBeads"
                                Layout.fillWidth: true
                                beads: view.model.todayBeads
                            }
                        }
                    }
                }
            }
        }

        ThemeCard {
            objectName: "focusCard"
            visible: view.model.hasFocusTimer
            Layout.fillWidth: true
            cornerRadius: 11
            Item {
                readonly property bool running: view.model.focusForm === "running"
                width: parent.width
                implicitHeight: Math.max(60, focusRow.implicitHeight + 20)
                RowLayout {
                    id: focusRow
                    anchors.fill: parent
                    anchors.leftMargin: 11
                    anchors.rightMargin: 11
                    anchors.topMargin: 10
                    anchors.bottomMargin: 10
                    spacing: 10
                    FocusMiniRing {
                        objectName: "focusRing"
                        visible: parent.parent.running && view.model.focusRing !== null
                        progress: view.model.focusRing ? view.model.focusRing.progress : 0
                        text: view.model.focusRing ? view.model.focusRing.timeText : ""
                    }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 2
                        Text {
                            objectName: "focusTitle"
                            Layout.fillWidth: true
                            text: view.model.focusTitle
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            font.pixelSize: 13
                            font.weight: Font.DemiBold
                            color: Theme.colors.textPrimary
                        }
                        Text {
                            objectName: "focusSubtitle"
                            Layout.fillWidth: true
                            text: view.model.focusSubtitle
                            textFormat: Text.PlainText
                            // One line, as the title above it.
                            fontSizeMode: Text.HorizontalFit
                            minimumPixelSize: 10
                            elide: Text.ElideRight
                            font.pixelSize: 12
                            color: Theme.colors.textSecondary
                        }
                    }
                    CapsuleButton {
                        objectName: "focusStart"
                        visible: view.model.focusForm === "idle"
                        kind: CapsuleButton.Prominent
                        text: qsTr("Start")
                        capsuleHeight: 26
                        leftPadding: 12
                        rightPadding: 12
                        onClicked: view.model.focusStart()
                    }
                    CapsuleButton {
                        objectName: "focusStartNext"
                        visible: view.model.focusForm === "ready"
                        kind: CapsuleButton.Prominent
                        text: qsTr("Start Focus")
                        capsuleHeight: 26
                        leftPadding: 12
                        rightPadding: 12
                        onClicked: view.model.focusStartNext()
                    }
                    RowLayout {
                        spacing: 6
                        TrayPanelIconButton {
                            objectName: "focusPauseResume"
                            visible: view.model.focusForm === "running"
                            round: true
                            symbol: view.model.focusPaused ? "play.fill" : "pause.fill"
                            help: view.model.focusPaused ? qsTr("Resume Focus") : qsTr("Pause Focus")
                            onClicked: view.model.focusPauseOrResume()
                        }
                        TrayPanelIconButton {
                            objectName: "focusSkip"
                            visible: view.model.focusForm === "running"
                            round: true
                            symbol: "forward.end.fill"
                            help: view.model.focusInBreak ? qsTr("End Break") : qsTr("Skip to Break")
                            onClicked: view.model.focusSkip()
                        }
                        TrayPanelIconButton {
                            objectName: "focusStop"
                            visible: view.model.focusForm !== "idle"
                            round: true
                            symbol: "stop.fill"
                            help: qsTr("Stop Focus")
                            onClicked: view.model.focusStop()
                        }
                    }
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
        }

        UpdateRow {
            objectName: "updateRow"
            Layout.fillWidth: true
            presentation: view.model.update
            onDismissRequested: view.model.dismiss()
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

    // The heavier parts of the panel (today's block, the ring's redraws)
    // run only while it is on screen.
    Binding {
        target: view.model
        property: "shown"
        value: view.visible && view.Window.window !== null && view.Window.window.visible
    }

    Shortcut { sequence: "Ctrl+Q"; onActivated: view.model.quit() }
    Shortcut { sequence: "Ctrl+,"; onActivated: view.model.openSettings() }
}
