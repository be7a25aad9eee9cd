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
    // Reduced motion keeps only fades.
    property bool reduceMotion: false
    signal answered(string name)

    width: 360
    height: topInset + 140

    // Replacing one alert by another, and the column by the completion row
    // and back, blurs the leaving part away while the coming one clears.
    property AlertContentPresentation outgoing: null
    property string outgoingKey
    property int replaceDuration: 250
    // 0 while nothing is replaced; 1 once the new column has come in.
    property real replaced: 1
    onOutgoingKeyChanged: if (outgoingKey !== "" && outgoing) replacing.restart()
    NumberAnimation {
        id: replacing
        target: card
        property: "replaced"
        from: 0
        to: 1
        duration: card.replaceDuration
        easing.type: Easing.InOutQuad
    }
    property real completion: showsCompletion ? 1 : 0
    Behavior on completion { NumberAnimation { duration: card.replaceDuration; easing.type: Easing.InOutQuad } }

    component MainColumn: Item {
        id: main
        property real topInset: 0
        property real cardWidth: 360
        property real cardHeight: topInset + 140
        property bool reduceMotion: false
        property string hideInPillLabel
        signal answered(string name)
        required property AlertContentPresentation alert
        objectName: "mainColumn"
        x: 18
        y: main.topInset + 10
        width: main.cardWidth - 36
        height: main.cardHeight - y - 16

        AlertBadge {
            id: badge
            alert: main.alert
        }

        Column {
            objectName: "texts"
            anchors.left: badge.right
            anchors.leftMargin: 12
            anchors.right: corner.left
            // The row's spacing of 12 on both sides of a spacer of at least 8.
            anchors.rightMargin: 12 + 8 + 12
            spacing: 3

            Text {
                objectName: "notice"
                visible: main.alert.hasNotice
                width: parent.width
                text: main.alert.notice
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
                text: main.alert.title
                font.pixelSize: 15
                font.weight: Font.DemiBold
                color: "white"
                elide: Text.ElideRight
                maximumLineCount: 1
                textFormat: Text.PlainText
            }

            // Five lines (notice, title, two of caption, clock) would not
            // fit above the answers: like the detail it replaces, the caption
            // keeps to one line under a notice.
            BreakText {
                visible: main.alert.breakRuns
                width: parent.width
                countdown: main.alert.countdown
                maximumLineCount: main.alert.hasNotice ? 1 : 2
            }

            Text {
                objectName: "detail"
                visible: !main.alert.breakRuns
                width: parent.width
                text: main.alert.detail
                font.pixelSize: 13
                color: Qt.rgba(1, 1, 1, 0.62)
                wrapMode: Text.WordWrap
                elide: Text.ElideRight
                maximumLineCount: main.alert.hasNotice ? 1 : 2
                textFormat: Text.PlainText
            }
        }

        Row {
            id: corner
            objectName: "cornerCluster"
            anchors.right: parent.right
            spacing: 6
            height: 20

            Appearing {
                objectName: "queueBadge"
                shown: main.alert.queuedCount > 0
                reduceMotion: main.reduceMotion
                QueueBadge {
                    count: main.alert.queuedCount
                    reduceMotion: main.reduceMotion
                }
            }
            Appearing {
                objectName: "hideInNotch"
                shown: main.alert.canHideInPill
                reduceMotion: main.reduceMotion
                CornerButton {
                    systemImage: "chevron.up"
                    label: main.hideInPillLabel
                    onClicked: main.answered("hideInPill")
                }
            }
            CornerButton {
                systemImage: "xmark"
                label: qsTr("Skip")
                onClicked: main.answered("skip")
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
                    model: main.alert.cardButtons
                    AlertButton {
                        required property alertAnswerButton modelData
                        title: modelData.title
                        label: modelData.accessibilityLabel
                        prominent: modelData.prominent
                        onClicked: main.answered(modelData.answerName)
                    }
                }
            }

            Row {
                id: quiet
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                spacing: 12
                QuietButton {
                    visible: main.alert.showsHadBreak
                    text: qsTr("I had a break")
                    onClicked: main.answered("hadBreak")
                }
                Appearing {
                    objectName: "skipAll"
                    anchors.verticalCenter: parent.verticalCenter
                    shown: main.alert.queuedCount > 0
                    scales: false
                    QuietButton {
                        text: qsTr("Skip all")
                        onClicked: main.answered("skipAll")
                    }
                }
            }
        }
    }

    // A new alert gets a new column (and with it a new badge that bounces
    // once); changed texts of the same alert keep it.
    AlertReplace {
        anchors.fill: parent
        away: 1 - (1 - card.completion) * card.replaced
        reduceMotion: card.reduceMotion
        Repeater {
            model: [card.contentKey]
            MainColumn {
                alert: card.alert
                topInset: card.topInset
                cardWidth: card.width
                cardHeight: card.height
                reduceMotion: card.reduceMotion
                hideInPillLabel: card.hideInPillLabel
                onAnswered: (name) => card.answered(name)
            }
        }
    }

    // The alert being replaced, as it was, going; made only for the while.
    AlertReplace {
        anchors.fill: parent
        away: card.replaced
        reduceMotion: card.reduceMotion
        enabled: false
        Loader {
            active: card.replaced < 1 && card.outgoing !== null
            sourceComponent: MainColumn {
                objectName: "outgoingColumn"
                alert: card.outgoing
                topInset: card.topInset
                cardWidth: card.width
                cardHeight: card.height
                reduceMotion: card.reduceMotion
                hideInPillLabel: card.hideInPillLabel
                Accessible.ignored: true
            }
        }
    }

    AlertReplace {
        anchors.fill: parent
        away: 1 - card.completion
        reduceMotion: card.reduceMotion

        Row {
            objectName: "completionRow"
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
}
