import QtQuick
import Zorvik

// The full alert: badge, texts, waiting count, corner buttons and answers, or
// the completion mark with its message once answered.
Item {
    id: card

    required property AlertContentPresentation alert
    property string contentKey
    property bool showsCompletion: false
    property string completionMessage
    property real topInset: 0
    property string hideInPillLabel: qsTr("Hide in the notch")
    signal answered(string name)

    width: 360
    height: topInset + 140

    // A new alert gets a new column (and with it a new badge that bounces
    // once); changed texts of the same alert keep it.
    Repeater {
        model: [card.contentKey]

        Item {
            id: main
            objectName: "mainColumn"
            visible: !card.showsCompletion
            x: 18
            y: card.topInset + 10
            width: card.width - 36
            height: card.height - y - 16

            AlertBadge {
                id: badge
                alert: card.alert
            }

            Column {
                anchors.left: badge.right
                anchors.leftMargin: 12
                anchors.right: corner.left
                // The row's spacing of 12 on both sides of a spacer of at least 8.
                anchors.rightMargin: 12 + 8 + 12
                spacing: 3

                Text {
                    objectName: "notice"
                    visible: card.alert.hasNotice
                    width: parent.width
                    text: card.alert.notice
                    font.pixelSize: 11
                    font.weight: Font.Medium
                    color: Qt.rgba(1, 1, 1, 0.45)
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    textFormat: Text.PlainText
                }

                Text {
                    objectName: "title"
                    width: parent.width
                    text: card.alert.title
                    font.pixelSize: 15
                    font.weight: Font.DemiBold
                    color: "white"
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    textFormat: Text.PlainText
                }

                BreakText {
                    visible: card.alert.breakRuns
                    width: parent.width
                    countdown: card.alert.countdown
                }

                Text {
                    objectName: "detail"
                    visible: !card.alert.breakRuns
                    width: parent.width
                    text: card.alert.detail
                    font.pixelSize: 13
                    color: Qt.rgba(1, 1, 1, 0.62)
                    wrapMode: Text.WordWrap
                    elide: Text.ElideRight
                    maximumLineCount: card.alert.hasNotice ? 1 : 2
                    textFormat: Text.PlainText
                }
            }

            Row {
                id: corner
                objectName: "cornerCluster"
                anchors.right: parent.right
                spacing: 6
                height: 20

                QueueBadge {
                    visible: card.alert.queuedCount > 0
                    count: card.alert.queuedCount
                }
                CornerButton {
                    visible: card.alert.canHideInPill
                    systemImage: "chevron.up"
                    label: card.hideInPillLabel
                    onClicked: card.answered("hideInPill")
                }
                CornerButton {
                    systemImage: "xmark"
                    label: qsTr("Skip")
                    onClicked: card.answered("skip")
                }
            }

            Item {
                id: actionRow
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                height: 28
                // Indented under the texts when the row fits so, else from the edge;
                // between answers and links a spacer of at least 8 with the row's
                // spacing of 8 on both sides.
                readonly property bool indents: 76 + answers.width + 8 + 8 + 8 + quiet.width <= width

                Row {
                    id: answers
                    objectName: "answers"
                    x: actionRow.indents ? 76 : 0
                    spacing: 8
                    Repeater {
                        model: card.alert.cardButtons
                        AlertButton {
                            required property alertAnswerButton modelData
                            title: modelData.title
                            label: modelData.accessibilityLabel
                            prominent: modelData.prominent
                            onClicked: card.answered(modelData.answerName)
                        }
                    }
                }

                Row {
                    id: quiet
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 12
                    QuietButton {
                        visible: card.alert.showsHadBreak
                        text: qsTr("I had a break")
                        onClicked: card.answered("hadBreak")
                    }
                    QuietButton {
                        visible: card.alert.queuedCount > 0
                        text: qsTr("Skip all")
                        onClicked: card.answered("skipAll")
                    }
                }
            }
        }
    }

    Row {
        objectName: "completionRow"
        visible: card.showsCompletion
        y: card.topInset
        height: 48
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: 8

        CompletionCheckmark {
            id: checkmark
            anchors.verticalCenter: parent.verticalCenter
        }
        Text {
            objectName: "completionMessage"
            anchors.verticalCenter: parent.verticalCenter
            // The row takes the card's whole width.
            width: Math.min(implicitWidth, card.width - checkmark.width - 8)
            text: card.completionMessage
            font.pixelSize: 15
            font.weight: Font.DemiBold
            color: "white"
            fontSizeMode: Text.HorizontalFit
            minimumPixelSize: 12
            elide: Text.ElideRight
            maximumLineCount: 1
            textFormat: Text.PlainText
        }
    }
}
