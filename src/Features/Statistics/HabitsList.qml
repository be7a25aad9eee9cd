import QtQuick
import Zorvik

// One row per habit of the range, in the order the statistics give them.
Column {
    id: root

    // Maps as the statistics presentation makes them.
    property var habits: []

    spacing: 10

    SectionTitle { title: "Habits" }

    Text {
        visible: root.habits.length === 0
        text: qsTr("No alerts in this range")
        font.pixelSize: 13
        color: Theme.colors.textSecondary
    }

    ThemeCard {
        visible: root.habits.length > 0
        width: root.width
        cornerRadius: 14

        Column {
            width: root.width
            Repeater {
                model: root.habits
                Column {
                    required property int index
                    required property var modelData
                    width: root.width
                    Rectangle {
                        visible: index > 0
                        x: 58
                        width: parent.width - 58
                        height: 1
                        color: Theme.colors.track
                    }
                    HabitRow {
                        width: parent.width
                        habit: modelData
                    }
                }
            }
        }
    }
}
