import QtQuick
import Zorvik

// One day of one kind as a strip 56 high: the shaded stretches in which the
// kind does not fire, the track with its elapsed part, hour labels, one dot
// per alert time coloured by how it went (hover for a tooltip, click for the
// list), and a marker for now. Draws nothing and takes no height for a day
// without a span.
Item {
    id: root

    required property DayTimelinePresentation presentation
    property ThemePalette colors: Theme.colors

    implicitHeight: presentation.hasSpan ? 56 : 0
    height: implicitHeight
    visible: presentation.hasSpan
    Accessible.role: Accessible.StaticText
    Accessible.name: presentation.accessibilityText

    Binding { target: root.presentation; property: "width"; value: root.width }

    DayTimelineCanvas {
        anchors.fill: parent
        presentation: root.presentation
        trackColor: root.colors.track
        elapsedColor: root.colors.textTertiary
    }

    Repeater {
        model: root.presentation.hourLabels
        Text {
            required property var modelData
            objectName: "hourLabel"
            x: modelData.x - width / 2
            y: 48 - height / 2
            text: modelData.text
            textFormat: Text.PlainText
            font.pixelSize: 10
            color: root.colors.textTertiary
        }
    }

    // Read once per change and shared by the dots; the dots stay while their
    // number does, so a hover that brings one reminder's dots forward
    // restyles them instead of making them all again.
    readonly property var marks: presentation.marks

    Repeater {
        model: root.marks.length
        Item {
            id: dot
            required property int index
            readonly property var modelData: root.marks[index] ?? { x: 0, state: "coming", emphasis: "normal" }
            objectName: "dot"
            readonly property bool strong: modelData.emphasis === "strong"
            readonly property real diameter: modelData.state === "coming" ? (strong ? 7 : 5) : (strong ? 10 : 8)
            x: modelData.x - 8
            y: 30 - 8
            width: 16
            height: 16
            opacity: modelData.emphasis === "faded" ? 0.2 : 1
            Behavior on opacity { NumberAnimation { duration: 150; easing.type: Easing.OutQuad } }

            Rectangle {
                objectName: "dotShape"
                anchors.centerIn: parent
                width: dot.diameter
                height: dot.diameter
                radius: width / 2
                scale: dotHover.hovered ? 1.3 : 1
                Behavior on scale { NumberAnimation { duration: 120; easing.type: Easing.OutQuad } }
                Behavior on width { NumberAnimation { duration: 150; easing.type: Easing.OutQuad } }
                color: dot.modelData.state === "done" ? root.colors.accent
                     : dot.modelData.state === "missed" ? root.colors.windowBackground
                     : dot.strong ? root.colors.textPrimary : root.colors.textTertiary
                border.width: dot.modelData.state === "missed" ? 1.5 : 0
                border.color: root.colors.textTertiary
            }

            // The pointer finds the dot within the circle of its square.
            HoverHandler { id: dotHover }
            TapHandler {
                onTapped: {
                    detailsHolder.active = true
                    detailsHolder.popup.open()
                }
            }
            // The tooltip and the details are made when first wanted: a dot
            // stands for every reminder due at its minute, and a busy day
            // has many dots.
            Loader {
                anchors.fill: parent
                active: dotHover.hovered
                sourceComponent: Item {
                    ThemeToolTip {
                        visible: dotHover.hovered && !(detailsHolder.popup && detailsHolder.popup.visible)
                        text: root.presentation.dotAt(dot.index).tooltip ?? ""
                        delay: 400
                    }
                }
            }

            Loader {
                id: detailsHolder
                anchors.fill: parent
                active: false
                readonly property var popup: item ? item.popup : null
                sourceComponent: Item {
                    id: detailsBox
                    readonly property alias popup: details
                    readonly property var whole: root.presentation.dotAt(dot.index)
                    ThemePopup {
                        id: details
                        objectName: "dotDetails"
                        y: dot.height + 4
                        x: (dot.width - width) / 2
                        padding: 12
                        colors: root.colors
                        contentItem: Column {
                            spacing: 8
                            width: Math.max(200, implicitWidth)
                            Text {
                                text: detailsBox.whole.time
                                textFormat: Text.PlainText
                                font.pixelSize: 13
                                font.weight: Font.DemiBold
                                color: root.colors.textPrimary
                            }
                            Repeater {
                                model: detailsBox.whole.members
                                Row {
                                    required property var modelData
                                    spacing: 8
                                    SymbolIcon {
                                        anchors.verticalCenter: parent.verticalCenter
                                        name: modelData.state === "done" ? "checkmark.circle.fill"
                                            : modelData.state === "missed" ? "xmark.circle" : "clock"
                                        pointSize: 12.5
                                        color: modelData.state === "done" ? root.colors.accent : root.colors.textSecondary
                                    }
                                    Text {
                                        text: modelData.title
                                        textFormat: Text.PlainText
                                        font.pixelSize: 13
                                        color: root.colors.textPrimary
                                    }
                                    Item { width: 16; height: 1 }
                                    Text {
                                        text: modelData.word
                                        textFormat: Text.PlainText
                                        font.pixelSize: 13
                                        color: root.colors.textSecondary
                                    }
                                }
                            }
                        }
                    }
                }
            }
        }
    }

    Column {
        objectName: "nowMarker"
        visible: root.presentation.showsNowMarker
        x: root.presentation.nowX - width / 2
        y: 21 - height / 2
        spacing: 2
        enabled: false

        Rectangle {
            anchors.horizontalCenter: parent.horizontalCenter
            width: nowLabel.implicitWidth + 10
            height: nowLabel.implicitHeight + 2
            radius: 5
            color: root.colors.now
            Text {
                id: nowLabel
                anchors.centerIn: parent
                text: root.presentation.nowText
                textFormat: Text.PlainText
                font.pixelSize: 10
                font.bold: true
                color: "white"
            }
        }
        Rectangle {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 2
            height: 22
            radius: 1
            color: root.colors.now
        }
    }
}
