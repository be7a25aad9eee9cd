import QtQuick
import Zorvik

// The compact alert: one line under the notch or the top panel with the
// symbol, title, break countdown, answers, waiting count and corner buttons.
Item {
    id: strip

    required property AlertContentPresentation alert
    property bool showsCompletion: false
    property real topInset: 0
    property string hideInPillLabel: qsTr("Hide in the notch")
    signal answered(string name)

    width: 340
    height: topInset + 40

    Item {
        id: line
        y: strip.topInset
        width: 340
        height: 40
        // Before the buttons: a spacer of at least 6 with the row's spacing of 8
        // on both sides.
        readonly property real trailingGap: 8 + 6 + 8

        SymbolIcon {
            id: icon
            x: 14
            width: 18
            anchors.verticalCenter: parent.verticalCenter
            name: strip.alert.systemImage
            pointSize: 14
            weight: Font.DemiBold
            gradient: AccentGradient {}
        }

        Text {
            id: title
            objectName: "title"
            anchors.left: icon.right
            anchors.leftMargin: 8
            anchors.right: clock.visible ? clock.left : trailing.left
            anchors.rightMargin: clock.visible ? 8 : line.trailingGap
            anchors.verticalCenter: parent.verticalCenter
            text: strip.alert.title
            font.pixelSize: 13
            font.weight: Font.DemiBold
            color: "white"
            elide: Text.ElideRight
            maximumLineCount: 1
            textFormat: Text.PlainText
            readonly property string tooltip: strip.alert.stripTooltip
            Accessible.description: tooltip
            ThemeToolTip { objectName: "titleTip"; colors: Theme.dark; visible: titleHover.hovered && title.tooltip !== ""; text: title.tooltip; delay: 600 }
            HoverHandler { id: titleHover }
        }

        Text {
            id: clock
            objectName: "clock"
            visible: strip.alert.countdown.hasEnd
            anchors.right: trailing.left
            anchors.rightMargin: line.trailingGap
            anchors.verticalCenter: parent.verticalCenter
            text: strip.alert.countdown.stripClockText
            font.pixelSize: 13
            font.weight: Font.DemiBold
            color: Qt.rgba(1, 1, 1, 0.7)
        }

        Row {
            id: trailing
            objectName: "trailing"
            anchors.right: parent.right
            anchors.rightMargin: 14
            anchors.verticalCenter: parent.verticalCenter
            spacing: 8

            SymbolIcon {
                visible: strip.showsCompletion
                anchors.verticalCenter: parent.verticalCenter
                name: "checkmark"
                pointSize: 14
                weight: Font.Bold
                gradient: AccentGradient {}
                Accessible.name: qsTr("Done")
            }

            Row {
                objectName: "answers"
                visible: !strip.showsCompletion
                anchors.verticalCenter: parent.verticalCenter
                spacing: 6
                Repeater {
                    model: strip.alert.stripButtons
                    AlertButton {
                        required property alertAnswerButton modelData
                        title: modelData.title
                        label: modelData.accessibilityLabel
                        prominent: modelData.prominent
                        onClicked: strip.answered(modelData.answerName)
                    }
                }
            }
            QueueBadge {
                visible: !strip.showsCompletion && strip.alert.queuedCount > 0
                anchors.verticalCenter: parent.verticalCenter
                count: strip.alert.queuedCount
            }
            CornerButton {
                visible: !strip.showsCompletion && strip.alert.canHideInPill
                anchors.verticalCenter: parent.verticalCenter
                systemImage: "chevron.up"
                label: strip.hideInPillLabel
                onClicked: strip.answered("hideInPill")
            }
            CornerButton {
                visible: !strip.showsCompletion
                anchors.verticalCenter: parent.verticalCenter
                systemImage: "xmark"
                label: qsTr("Skip")
                onClicked: strip.answered("skip")
            }
        }

        // How much of the running break is left.
        Item {
            id: progress
            objectName: "progress"
            visible: strip.alert.breakRuns
            x: 14
            width: parent.width - 28
            height: 2
            y: parent.height - 3 - height
            AccentCapsule {
                height: 2
                width: progress.width * strip.alert.countdown.progress
            }
            Accessible.ignored: true
        }
    }
}
