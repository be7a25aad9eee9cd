import QtQuick
import Zorvik

// The working hours, edited in place: every change is in the settings at
// once, so skipping the rest of the flow keeps it. Hours whose end is not
// after their start are only warned about.
Column {
    id: root

    required property WelcomePresentation flow
    property ThemePalette colors: Theme.dark
    property themeSurfaces surfaces: Theme.welcomeSurfaces(false)
    readonly property WorkingHoursPresentation hours: flow.hours

    spacing: 20

    Component.onCompleted: hours.active = true
    Component.onDestruction: hours.active = false

    component HoursRow: Item {
        property alias title: label.text
        property alias control: holder.data
        width: card.width - 32
        height: 36
        Text {
            id: label
            anchors.verticalCenter: parent.verticalCenter
            font.pixelSize: 13
            color: root.colors.textPrimary
        }
        Item {
            id: holder
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            width: childrenRect.width
            height: childrenRect.height
        }
    }

    WelcomeStepHeader {
        title: qsTr("When do you work?")
        subtitle: qsTr("Work reminders show in these hours; Private ones outside them.")
        colors: root.colors
    }

    Rectangle {
        id: card
        width: root.width
        height: cardColumn.implicitHeight + 28
        radius: 10
        color: root.surfaces.card
        border.width: 1
        border.color: root.surfaces.cardBorder

        Column {
            id: cardColumn
            x: 16
            y: 14
            width: parent.width - 32
            spacing: 8

            // Hours whose end came before their start, typed in a field,
            // keep their handles: a drag puts them right.
            DayBar {
                width: parent.width
                hours: root.hours
                colors: root.colors
                keepsHandles: true
            }
            HoursRow {
                title: qsTr("Start")
                control: WorkingHoursStepper {
                    objectName: "startStepper"
                    label: qsTr("Start")
                    hour: Math.floor(root.hours.startMinutes / 60)
                    minute: root.hours.startMinutes % 60
                    colors: root.colors
                    onEdited: (hour, minute) => root.hours.setStart(hour, minute)
                }
            }
            HoursRow {
                title: qsTr("End")
                control: WorkingHoursStepper {
                    objectName: "endStepper"
                    label: qsTr("End")
                    hour: Math.floor(root.hours.endMinutes / 60)
                    minute: root.hours.endMinutes % 60
                    colors: root.colors
                    onEdited: (hour, minute) => root.hours.setEnd(hour, minute)
                }
            }
            HoursRow {
                title: qsTr("Days")
                control: WorkdayPicker {
                    objectName: "workdays"
                    workdays: root.hours.workdays
                    colors: root.colors
                    onWorkdaysEdited: days => root.hours.setWorkdays(days)
                }
            }
            Row {
                objectName: "hoursWarning"
                visible: root.flow.hoursWarning
                spacing: 6
                SymbolIcon {
                    anchors.verticalCenter: parent.verticalCenter
                    name: "exclamationmark.triangle.fill"
                    color: root.colors.warning
                    pointSize: 12
                }
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: qsTr("End must be after start, or work reminders won't fire.")
                    font.pixelSize: 12
                    color: root.colors.warning
                }
            }
        }
    }
}
