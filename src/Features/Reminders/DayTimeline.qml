import QtQuick
import Zorvik

// One day of one kind as a strip 56 high: the shaded stretches in which the
// kind does not fire, the track with its elapsed part, hour labels, one dot
// per alert time coloured by how it went (hover for a tooltip, click for the
// list), and a marker for now. Draws nothing and takes no height for a day
// without a span.
Item {
    id: root
    objectName: "dayTimeline"

    required property DayTimelinePresentation presentation
    property ThemePalette colors: Theme.colors
    // The popover takes the window's appearance, also where the timeline
    // itself stands on an always-dark panel.
    property ThemePalette popoverColors: Theme.colors

    implicitHeight: presentation.hasSpan ? 56 : 0
    height: implicitHeight
    visible: presentation.hasSpan
    Accessible.role: Accessible.StaticText
    Accessible.name: presentation.accessibilityText

    Binding { target: root.presentation; property: "width"; value: root.width }

    // The bands, the track and every dot in one painted item, which finds
    // the dot under the pointer itself. It reaches past either end so that
    // the dots there are drawn and found whole.
    DayTimelineCanvas {
        id: canvas
        objectName: "timelineCanvas"
        x: -overhang
        width: root.width + 2 * overhang
        height: root.height
        presentation: root.presentation
        trackColor: root.colors.track
        elapsedColor: root.colors.textTertiary
        doneColor: root.colors.accent
        comingColor: root.colors.textTertiary
        strongComingColor: root.colors.textPrimary
        missedFillColor: root.colors.windowBackground
        missedEdgeColor: root.colors.textTertiary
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

    // The hovered dot's square: its tooltip lists the reminders due then.
    Item {
        objectName: "hoveredDot"
        x: canvas.hoveredX - 8
        y: 30 - 8
        width: 16
        height: 16
        LazyToolTip {
            objectName: "dotTip"
            shown: canvas.hasHovered && !canvas.showsDetails
            text: canvas.hoveredTooltip
            delay: 400
        }
    }

    // The clicked dot's square, which its popover hangs from.
    Item {
        id: openDot
        x: canvas.detailsX - 8
        y: 30 - 8
        width: 16
        height: 16

        // Made the first time a dot is clicked.
        Loader {
            id: details
            anchors.fill: parent
            active: false
            Connections {
                target: canvas
                function onDetailsChanged() { if (canvas.showsDetails) details.active = true }
            }
            sourceComponent: Item {
                ThemePopup {
                    objectName: "dotDetails"
                    parent: openDot
                    visible: canvas.showsDetails
                    onClosed: canvas.closeDetails()
                    y: openDot.height + 4
                    x: (openDot.width - width) / 2
                    padding: 12
                    colors: root.popoverColors
                    contentItem: Column {
                        spacing: 8
                        width: Math.max(200, implicitWidth)
                        Text {
                            objectName: "detailsTime"
                            text: canvas.detailsTime
                            textFormat: Text.PlainText
                            font.pixelSize: 13
                            font.weight: Font.DemiBold
                            color: root.popoverColors.textPrimary
                        }
                        Repeater {
                            model: canvas.detailsMembers
                            Row {
                                required property var modelData
                                objectName: "detailsRow"
                                spacing: 8
                                SymbolIcon {
                                    anchors.verticalCenter: parent.verticalCenter
                                    name: modelData.state === "done" ? "checkmark.circle.fill"
                                        : modelData.state === "missed" ? "xmark.circle" : "clock"
                                    pointSize: 12.5
                                    color: modelData.state === "done" ? root.popoverColors.accent : root.popoverColors.textSecondary
                                }
                                Text {
                                    text: modelData.title
                                    textFormat: Text.PlainText
                                    font.pixelSize: 13
                                    color: root.popoverColors.textPrimary
                                }
                                Item { width: 16; height: 1 }
                                Text {
                                    text: modelData.word
                                    textFormat: Text.PlainText
                                    font.pixelSize: 13
                                    color: root.popoverColors.textSecondary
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
                // White on the light appearance's red; on the dark one's
                // lighter red white would not read, the dark label does.
                color: root.colors.onAccent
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
