import QtQuick
import Zorvik

// Working hours: a live preview (the day bar, the summary, the legend and
// the workdays) and the same settings as rows with steppers and day toggles.
SettingsPaneLayout {
    id: root

    required property WorkingHoursPresentation hours

    title: qsTr("Working Hours")
    intro: qsTr("Work reminders fire inside these hours. Private reminders fire outside them, and all day on your days off.")

    Component.onCompleted: hours.active = true
    Component.onDestruction: hours.active = false

    component Legend: Row {
        property string label
        property bool work: false
        spacing: 5
        Rectangle {
            width: 10
            height: 10
            radius: 3
            clip: true
            color: parent.work ? Theme.mint
                               : Qt.rgba(root.colors.track.r, root.colors.track.g, root.colors.track.b, 0.35)
            Hatch {
                anchors.fill: parent
                cornerRadius: parent.radius
                visible: !parent.parent.work
                colors: root.colors
            }
        }
        Text {
            text: parent.label
            textFormat: Text.PlainText
            font.pixelSize: 11
            color: root.colors.textSecondary
        }
    }

    SettingsCard {
        padding: 16

        SettingsPreviewHeader {
            title: qsTr("Preview")
            trailing: Text {
                objectName: "summary"
                text: root.hours.summaryText
                textFormat: Text.StyledText
                font.pixelSize: 12
                color: root.hours.summaryWarns ? root.colors.warning : root.colors.textPrimary
            }
        }
        Item {
            width: 1
            height: 28
        }
        DayBar {
            width: parent.width
            hours: root.hours
            colors: root.colors
        }
        Item {
            width: parent.width
            height: legendDays.height + 14

            Row {
                anchors.verticalCenter: legendDays.verticalCenter
                spacing: 14
                Accessible.ignored: true

                Legend {
                    label: "Work"
                    work: true
                }
                Legend {
                    label: "Private"
                }
            }
            DayToggles {
                id: legendDays
                objectName: "legendWorkdays"
                anchors.right: parent.right
                y: 14
                size: 20
                workdays: root.hours.workdays
                colors: root.colors
                onWorkdaysEdited: days => root.hours.setWorkdays(days)
            }
        }
    }

    SettingsCard {
        padding: 0

        SettingsRow {
            showsSeparator: false
            title: qsTr("Start")
            explanation: qsTr("Work reminders begin at this time.")
            control: WorkingHoursStepper {
                objectName: "startStepper"
                label: qsTr("Start")
                hour: Math.floor(root.hours.startMinutes / 60)
                minute: root.hours.startMinutes % 60
                colors: root.colors
                onEdited: (hour, minute) => root.hours.setStart(hour, minute)
            }
        }
        SettingsRow {
            title: qsTr("End")
            explanation: qsTr("After this, Private reminders take over until the next start.")
            control: WorkingHoursStepper {
                objectName: "endStepper"
                label: qsTr("End")
                hour: Math.floor(root.hours.endMinutes / 60)
                minute: root.hours.endMinutes % 60
                colors: root.colors
                onEdited: (hour, minute) => root.hours.setEnd(hour, minute)
            }
        }
        SettingsRow {
            title: qsTr("Workdays")
            explanation: qsTr("On the other days only Private reminders fire, all day.")
            control: DayToggles {
                objectName: "workdays"
                size: 22
                workdays: root.hours.workdays
                colors: root.colors
                onWorkdaysEdited: days => root.hours.setWorkdays(days)
            }
        }
    }
}
