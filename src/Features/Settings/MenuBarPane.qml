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

    SettingsCard {
        padding: 16

        SettingsPreviewHeader {
            title: qsTr("Preview")
        }
        Item {
            width: 1
            height: 10
        }
        // The top of a desktop: a panel with the tray, and the notch below it.
        Rectangle {
            objectName: "topOfScreen"
            width: parent.width
            height: 104
            radius: 8
            clip: true
            gradient: Gradient {
                GradientStop { position: 0; color: "#6d8fd6" }
                GradientStop { position: 1; color: "#9c7bd1" }
            }
            Rectangle {
                width: parent.width
                height: 24
                color: Qt.rgba(1, 1, 1, 0.7)
                Row {
                    anchors.right: parent.right
                    anchors.rightMargin: 10
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 10
                    Text {
                        objectName: "trayItem"
                        text: root.settings.showsMenuBarCountdown ? "\u25CF " + qsTr("Stretch in 12m") : "\u25CF"
                        font.pixelSize: 11
                        color: Qt.rgba(0, 0, 0, 0.85)
                        MouseArea {
                            anchors.fill: parent
                            onClicked: root.settings.showsMenuBarCountdown = !root.settings.showsMenuBarCountdown
                        }
                    }
                    Text {
                        text: "10:41"
                        font.pixelSize: 11
                        color: Qt.rgba(0, 0, 0, 0.85)
                    }
                }
            }
            Rectangle {
                anchors.horizontalCenter: parent.horizontalCenter
                y: 24
                width: 150
                height: 22
                radius: 10
                color: "black"
                visible: root.settings.showsFocusInNotch || root.settings.showsPausesInNotch
                Text {
                    anchors.centerIn: parent
                    text: root.settings.showsFocusInNotch ? qsTr("Focus 18:42") : qsTr("Paused until 11:30")
                    font.pixelSize: 11
                    color: "white"
                }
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
