import QtQuick
import Zorvik

// How reminder alerts look, how long they wait and how long Snooze lasts,
// with a button that shows a sample at the notch.
SettingsPaneLayout {
    id: root

    required property SettingsWindowPresentation window
    readonly property SettingsPresentation settings: window.settings

    title: qsTr("Alerts")
    intro: qsTr("Reminders appear as a small alert out of the notch. Choose how long an unanswered one waits, and how long Snooze puts it off.")

    SettingsCard {
        padding: 16

        SettingsPreviewHeader {
            title: qsTr("Preview")
            trailing: CapsuleButton {
                objectName: "showInNotch"
                text: qsTr("Show in Notch")
                capsuleHeight: 26
                onClicked: root.window.showSampleInNotch()
            }
        }
    }

    SettingsCard {
        padding: 0

        SettingsRow {
            showsSeparator: false
            title: qsTr("Alert style")
            explanation: qsTr("Full shows the note and exercise animations. Compact is one small line.")
            control: SettingsSegmented {
                objectName: "alertStyle"
                label: qsTr("Alert style")
                labels: [qsTr("Full"), qsTr("Compact")]
                values: ["full", "compact"]
                current: root.settings.alertStyle
                onPicked: value => root.settings.alertStyle = value
            }
        }
        SettingsRow {
            title: qsTr("Hide unanswered alerts")
            explanation: qsTr("An alert stays while the pointer is over it. A started break is never hidden.")
            control: SettingsSegmented {
                objectName: "alertAutoHide"
                label: qsTr("Hide unanswered alerts")
                labels: [qsTr("10 s"), qsTr("30 s"), qsTr("1 min"), qsTr("Never")]
                values: [10, 30, 60, 0]
                current: root.settings.alertAutoHideSeconds
                onPicked: value => root.settings.alertAutoHideSeconds = value
            }
        }
        SettingsRow {
            title: qsTr("Snooze for")
            explanation: qsTr("Snooze brings the same alert back after this long.")
            control: SettingsSegmented {
                objectName: "snooze"
                label: qsTr("Snooze for")
                labels: ["5" + qsTr(" min"), "10" + qsTr(" min"), "15" + qsTr(" min")]
                values: [5, 10, 15]
                current: root.settings.snoozeMinutes
                onPicked: value => root.settings.snoozeMinutes = value
            }
        }
        SettingsRow {
            title: qsTr("Sound when a break ends")
            explanation: qsTr("A soft chime when a break timer or a Focus block ends, in case you looked away.")
            control: SettingsSwitch {
                objectName: "breakEndSound"
                text: qsTr("Sound when a break ends")
                checked: root.settings.playsBreakEndSound
                onToggled: root.settings.playsBreakEndSound = checked
            }
        }
    }
}
