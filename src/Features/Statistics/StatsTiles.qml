import QtQuick
import Zorvik

// Done, Streak and Focus side by side, sharing the row's width.
Row {
    id: root

    required property StatsPresentation presentation
    readonly property real tileWidth: (width - 2 * spacing) / 3

    spacing: 14

    StatsTile {
        id: doneTile
        objectName: "doneTile"
        width: root.tileWidth
        title: "Done"
        Row {
            anchors.verticalCenter: parent.verticalCenter
            spacing: 14
            DoneRing {
                rate: root.presentation.doneRate
                rateText: root.presentation.doneRateText
            }
            Column {
                anchors.verticalCenter: parent.verticalCenter
                spacing: 2
                Text {
                    visible: root.presentation.alertCount === 0
                    text: qsTr("No alerts yet")
                    font.pixelSize: 15
                    font.weight: Font.DemiBold
                    color: Theme.colors.textSecondary
                }
                Text {
                    objectName: "doneCounts"
                    visible: root.presentation.alertCount > 0
                    text: root.presentation.doneCountsText
                    font.pixelSize: 20
                    font.weight: Font.DemiBold
                    color: Theme.colors.textPrimary
                }
                Text {
                    visible: root.presentation.alertCount > 0
                    text: qsTr("alerts done")
                    font.pixelSize: 12
                    color: Theme.colors.textSecondary
                }
            }
        }
    }
    StatsTile {
        width: root.tileWidth
        title: "Streak"
        BigValue {
            value: root.presentation.streakText
            caption: root.presentation.bestStreakText
            isEmpty: root.presentation.streakEmpty
        }
    }
    StatsTile {
        width: root.tileWidth
        title: "Focus"
        BigValue {
            value: root.presentation.focusText
            caption: root.presentation.focusBlocksText
            isEmpty: root.presentation.focusEmpty
        }
    }
}
