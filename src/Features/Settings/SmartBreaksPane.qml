import QtQuick
import Zorvik

// How presence changes alerts: time away as a break, when away begins, and
// holding alerts during calls, with an example morning that follows them.
SettingsPaneLayout {
    id: root

    required property SettingsWindowPresentation window
    readonly property SettingsPresentation settings: window.settings

    title: qsTr("Smart Breaks")
    intro: qsTr("Zorvik notices when you step away and when you're in a call, so alerts don't nag you at the wrong moment.")

    SettingsCard {
        padding: 16

        SettingsPreviewHeader {
            title: qsTr("Example morning")
            trailing: Text {
                text: "10:00 \u2013 11:00"
                font.pixelSize: 12
                color: root.colors.textSecondary
            }
        }
        Item {
            width: 1
            height: 10
        }
        // The "You" lane: at the computer, idle, away, back, a call, back.
        Item {
            id: lane
            width: parent.width
            height: 14
            readonly property real track: width - 52
            function xOf(minutes) { return 52 + track * minutes / 60 }
            Text {
                text: qsTr("You")
                font.pixelSize: 10
                color: root.colors.textSecondary
            }
            Rectangle { x: lane.xOf(0); width: lane.xOf(13) - x; height: 14; radius: 4; color: root.colors.track }
            Item {
                x: lane.xOf(13)
                width: lane.xOf(root.settings.awayFromOffset < 0 ? 31 : root.settings.awayFromOffset) - x
                height: 14
                clip: true
                Hatch { anchors.fill: parent }
            }
            Rectangle {
                objectName: "awayBar"
                visible: root.settings.awayFromOffset >= 0
                x: lane.xOf(Math.max(0, root.settings.awayFromOffset))
                width: Math.max(0, lane.xOf(31) - x)
                height: 14
                radius: 4
                color: root.colors.accentTint
                border.color: root.colors.accent
                Text {
                    anchors.centerIn: parent
                    text: qsTr("away")
                    font.pixelSize: 9
                    font.weight: Font.DemiBold
                    color: root.colors.accent
                }
            }
            Rectangle { x: lane.xOf(31); width: lane.xOf(40) - x; height: 14; radius: 4; color: root.colors.track }
            Rectangle {
                x: lane.xOf(40)
                width: lane.xOf(52) - x
                height: 14
                radius: 4
                color: Qt.rgba(1, 0.58, 0, 0.25)
                border.color: Qt.rgba(1, 0.58, 0, 0.7)
                Text {
                    anchors.centerIn: parent
                    text: qsTr("call")
                    font.pixelSize: 9
                    font.weight: Font.DemiBold
                    color: "#e8850c"
                }
            }
            Rectangle { x: lane.xOf(52); width: lane.xOf(60) - x; height: 14; radius: 4; color: root.colors.track }
        }
        Item {
            width: 1
            height: 10
        }
        Text {
            objectName: "caption"
            width: parent.width
            text: root.settings.smartBreaksCaption
            textFormat: Text.MarkdownText
            wrapMode: Text.WordWrap
            font.pixelSize: 11
            color: root.colors.textSecondary
        }
    }

    SettingsCard {
        padding: 0

        SettingsRow {
            showsSeparator: false
            title: qsTr("Count time away as a break")
            explanation: qsTr("With no input for a while you're away: reminders where stepping away counts as done are marked done, the rest wait and show when you're back. Locking the screen always counts.")
            control: SettingsSwitch {
                objectName: "countsAway"
                text: qsTr("Count time away as a break")
                checked: root.settings.countsAwayAsBreak
                onToggled: root.settings.countsAwayAsBreak = checked
            }
        }
        SettingsRow {
            objectName: "awayAfterRow"
            enabled: root.settings.countsAwayAsBreak
            title: qsTr("Away after")
            explanation: qsTr("No mouse or keyboard input for this long means you've stepped away.")
            control: SettingsSegmented {
                objectName: "awayAfter"
                label: qsTr("Away after")
                labels: ["3" + qsTr(" min"), "5" + qsTr(" min"), "10" + qsTr(" min"), "15" + qsTr(" min")]
                values: [3, 5, 10, 15]
                current: root.settings.idleMinutes
                onPicked: value => root.settings.idleMinutes = value
            }
        }
        SettingsRow {
            title: qsTr("Hold alerts during calls and presentations")
            explanation: qsTr("While the microphone or camera is in use, or you're presenting, alerts wait and show right after.")
            control: SettingsSwitch {
                objectName: "holdsAlerts"
                text: qsTr("Hold alerts during calls and presentations")
                checked: root.settings.holdsAlertsWhenBusy
                onToggled: root.settings.holdsAlertsWhenBusy = checked
            }
        }
    }
}
