import QtQuick
import Zorvik

// The Stats screen: header and pickers, then the tiles, the summary sentence,
// the charts and the habits, or the empty state while nothing is stored.
// The presentation ticks only while this screen is visible.
StandardAppFrame {
    id: root

    required property StatsPresentation presentation
    // The screen draws what it is meant to: the figures are read and the
    // empty state or the tiles, charts and list are made.
    readonly property bool complete: presentation.loaded
                                     && (presentation.empty || (content.headerItem !== null && content.headerItem.complete))

    Binding {
        target: root.presentation
        property: "visible"
        value: root.visible && root.Window.window !== null && root.Window.window.visible
    }

    Item {
        anchors.fill: parent

        ScreenHeader {
            id: header
            x: 28
            y: 12
            width: parent.width - 56
            title: qsTr("Stats")
            subtitleText: root.presentation.subtitle
        }
        Row {
            id: pickers
            anchors.right: parent.right
            anchors.rightMargin: 28
            y: 14
            spacing: 10
            StatsSegmented {
                objectName: "filterPicker"
                title: qsTr("Reminders")
                labels: root.presentation.filterLabels
                currentIndex: root.presentation.filterIndex
                onPicked: index => root.presentation.filterIndex = index
            }
            StatsSegmented {
                objectName: "rangePicker"
                title: qsTr("Range")
                labels: root.presentation.rangeLabels
                currentIndex: root.presentation.rangeIndex
                onPicked: index => root.presentation.rangeIndex = index
            }
        }

        Column {
            objectName: "emptyState"
            visible: root.presentation.empty
            anchors.centerIn: parent
            spacing: 8
            SymbolIcon {
                anchors.horizontalCenter: parent.horizontalCenter
                name: "chart.bar.xaxis"
                pointSize: 40
                color: Theme.colors.textSecondary
            }
            Text {
                anchors.horizontalCenter: parent.horizontalCenter
                text: qsTr("No stats yet")
                font.pixelSize: 20
                font.weight: Font.DemiBold
                color: Theme.colors.textPrimary
            }
            Text {
                anchors.horizontalCenter: parent.horizontalCenter
                text: qsTr("They appear after your first alerts.")
                font.pixelSize: 13
                color: Theme.colors.textSecondary
            }
        }

        HabitsList {
            id: content
            objectName: "content"
            visible: root.presentation.loaded && !root.presentation.empty
            anchors.top: header.bottom
            anchors.bottom: parent.bottom
            anchors.left: parent.left
            anchors.right: parent.right
            sideMargin: 28
            topMargin: 18
            bottomMargin: 24
            habits: root.presentation.habits

            above: Column {
                spacing: 24

                StatsTiles {
                    width: parent.width
                    presentation: root.presentation
                }

                Row {
                    objectName: "sentenceRow"
                    visible: root.presentation.sentence !== ""
                    width: parent.width
                    spacing: 8
                    opacity: visible ? 1 : 0
                    Behavior on opacity { NumberAnimation { duration: 300; easing.type: Easing.InQuad } }
                    SymbolIcon { name: "sparkles"; color: Theme.colors.accent; pointSize: 13 }
                    Text {
                        width: parent.width - 30
                        text: root.presentation.sentence
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        font.pixelSize: 13
                        color: Theme.colors.textSecondary
                    }
                }
                Row {
                    objectName: "thinkingRow"
                    visible: root.presentation.thinking && root.presentation.sentence === ""
                    height: 17
                    spacing: 8
                    Accessible.role: Accessible.StaticText
                    Accessible.name: qsTr("Putting your stats into words")
                    SymbolIcon {
                        anchors.verticalCenter: parent.verticalCenter
                        name: "sparkles"
                        color: Theme.colors.accent
                        effect: "pulse"
                    }
                    ThinkingBar { anchors.verticalCenter: parent.verticalCenter; barWidth: 340; barHeight: 10 }
                }

                StatsCharts {
                    width: parent.width
                    model: root.presentation.charts
                }
            }
        }
    }
}
