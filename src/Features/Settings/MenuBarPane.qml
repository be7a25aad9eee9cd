import QtQuick
import Zorvik

// What Zorvik shows at the top of the screen between alerts: the countdown
// beside the tray icon and the pill beside the notch.
SettingsPaneLayout {
    id: root

    required property SettingsWindowPresentation window
    readonly property SettingsPresentation settings: window.settings

    title: qsTr("Tray & Notch")
    intro: qsTr("What Zorvik shows at the top of the screen between alerts. Click things in the preview to change them.")

    // Between alerts Zorvik may have no window open: say where it lives.
    Rectangle {
        objectName: "trayOnlyNote"
        width: parent.width
        implicitHeight: noteText.implicitHeight + 20
        radius: 10
        color: root.colors.accentTint

        SymbolIcon {
            id: noteIcon
            x: 12
            y: 11
            name: "info.circle.fill"
            pointSize: 12
            color: root.colors.accent
        }
        Text {
            id: noteText
            x: noteIcon.x + noteIcon.width + 8
            y: 10
            width: parent.width - x - 12
            text: qsTr("Zorvik lives in the tray: closing its windows keeps your reminders running. If you don't see its icon in the tray, it isn't running: open it again from your applications.")
            textFormat: Text.PlainText
            wrapMode: Text.WordWrap
            font.pixelSize: 12
            color: root.colors.textPrimary
        }
    }

    SettingsCard {
        padding: 16

        TrayPreview {
            id: preview
            settings: root.settings
        }

        SettingsPreviewHeader {
            title: qsTr("Preview")
            trailing: SettingsSegmented {
                objectName: "moment"
                label: qsTr("Preview")
                labels: [qsTr("Normal"), qsTr("In Focus"), qsTr("Paused")]
                values: [TrayPreview.Normal, TrayPreview.Focus, TrayPreview.Paused]
                current: preview.moment
                onPicked: value => preview.moment = value
            }
        }
        Item {
            width: 1
            height: 10
        }
        // The top of a desktop: a panel with the tray, and the notch at its middle.
        FakeDesktop {
            id: desktop
            objectName: "topOfScreen"
            desktopHeight: 104
            readonly property color ink: Qt.rgba(0, 0, 0, 0.85)

            FakePanel {
                height: 24
                clock: root.window.clockText()

                PreviewPart {
                    objectName: "trayPart"
                    anchors.verticalCenter: parent.verticalCenter
                    visible: preview.trayClickable
                    help: preview.trayHelp
                    onActivated: preview.clickTray()

                    Row {
                        spacing: 4
                        // The tray item's own mark: Focus time and a pause
                        // show their symbol inside it, as in the tray.
                        TrayMarkItem {
                            objectName: "trayMark"
                            anchors.verticalCenter: parent.verticalCenter
                            phase: preview.trayMark
                            height: 16
                        }
                        Text {
                            objectName: "trayText"
                            anchors.verticalCenter: parent.verticalCenter
                            visible: text.length > 0
                            text: preview.trayItem === TrayPreview.FocusTime ? "24m"
                                  : preview.showsCountdown ? qsTr("Stretch in 12m") : ""
                            textFormat: Text.PlainText
                            font.pixelSize: 11
                            color: desktop.ink
                        }
                    }
                }
                // While a pause shows beside the notch the icon takes no click.
                TrayMarkItem {
                    objectName: "trayIconOnly"
                    anchors.verticalCenter: parent.verticalCenter
                    visible: !preview.trayClickable
                    phase: preview.trayMark
                    height: 16
                }
            }

            Rectangle {
                id: notch
                objectName: "notch"
                anchors.horizontalCenter: parent.horizontalCenter
                width: preview.notchWidth
                height: 24
                radius: 10
                color: "black"
                Behavior on width {
                    enabled: !Appearance.reducesMotion
                    SpringAnimation { spring: 6; damping: 1; epsilon: 0.25 }
                }
                // Square top corners: the notch hangs from the screen's edge.
                Rectangle {
                    width: parent.width
                    height: parent.radius
                    color: "black"
                }

                PreviewPart {
                    objectName: "notchFocus"
                    x: 8
                    anchors.verticalCenter: parent.verticalCenter
                    visible: preview.notch === TrayPreview.Focus
                    help: preview.notchHelp
                    onActivated: preview.clickNotch()
                    Row {
                        spacing: 4
                        SymbolIcon {
                            anchors.verticalCenter: parent.verticalCenter
                            name: "brain.head.profile"
                            pointSize: 11
                            color: "white"
                        }
                        Text {
                            anchors.verticalCenter: parent.verticalCenter
                            text: qsTr("Focus")
                            textFormat: Text.PlainText
                            font.pixelSize: 11
                            font.weight: Font.Medium
                            color: "white"
                        }
                    }
                }
                Text {
                    anchors.right: parent.right
                    anchors.rightMargin: 12
                    anchors.verticalCenter: parent.verticalCenter
                    visible: preview.notch === TrayPreview.Focus
                    text: "24:13"
                    textFormat: Text.PlainText
                    font.pixelSize: 11
                    font.weight: Font.Medium
                    color: "white"
                }
                SymbolIcon {
                    x: 12
                    anchors.verticalCenter: parent.verticalCenter
                    visible: preview.notch === TrayPreview.Pause
                    name: "pause.fill"
                    pointSize: 11
                    color: "white"
                }
                PreviewPart {
                    objectName: "notchPause"
                    anchors.right: parent.right
                    anchors.rightMargin: 8
                    anchors.verticalCenter: parent.verticalCenter
                    visible: preview.notch === TrayPreview.Pause
                    help: preview.notchHelp
                    onActivated: preview.clickNotch()
                    Text {
                        text: qsTr("until 11:30")
                        textFormat: Text.PlainText
                        font.pixelSize: 11
                        font.weight: Font.Medium
                        color: "white"
                    }
                }
            }

            Text {
                objectName: "fullScreenNote"
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                anchors.margins: 8
                visible: preview.showsFullScreenNote
                text: qsTr("Hidden while an app is full screen")
                textFormat: Text.PlainText
                font.pixelSize: 10
                color: Qt.rgba(1, 1, 1, 0.85)
            }
        }
        Item {
            width: 1
            height: 10
        }
        Text {
            width: parent.width
            text: qsTr("Screens without a notch show Focus time and pauses in the tray. A started break moves into the notch whenever it can.")
            wrapMode: Text.WordWrap
            font.pixelSize: 11
            color: root.colors.textSecondary
        }
    }

    SettingsCard {
        padding: 0

        SettingsRow {
            showsSeparator: false
            title: qsTr("Countdown next to the icon")
            explanation: qsTr("\"Stretch in 12m\" beside the Zorvik icon in the tray, for the next reminder.")
            control: SettingsSwitch {
                objectName: "countdown"
                text: qsTr("Countdown next to the icon")
                checked: root.settings.showsMenuBarCountdown
                onToggled: root.settings.showsMenuBarCountdown = checked
            }
        }
        SettingsRow {
            title: qsTr("Show Focus time")
            explanation: qsTr("Where the running Focus timer lives while you work.")
            control: SettingsSegmented {
                objectName: "focusPlace"
                label: qsTr("Show Focus time")
                labels: [qsTr("Notch"), qsTr("Tray")]
                values: [true, false]
                current: root.settings.showsFocusInNotch
                onPicked: value => root.settings.showsFocusInNotch = value
            }
        }
        SettingsRow {
            title: qsTr("Show reminder pauses in the notch")
            explanation: qsTr("\"Paused until 11:30\" beside the notch instead of an icon in the tray.")
            control: SettingsSwitch {
                objectName: "pauses"
                text: qsTr("Show reminder pauses in the notch")
                checked: root.settings.showsPausesInNotch
                onToggled: root.settings.showsPausesInNotch = checked
            }
        }
        SettingsRow {
            objectName: "fullScreenRow"
            enabled: root.settings.notchHidingApplies
            title: qsTr("Hide them in full-screen apps")
            explanation: qsTr("No Focus time or pause in the notch while a video or game is full screen.")
            control: SettingsSwitch {
                objectName: "fullScreen"
                text: qsTr("Hide them in full-screen apps")
                checked: root.settings.hidesLivePillInFullScreen
                onToggled: root.settings.hidesLivePillInFullScreen = checked
            }
        }
    }
}
