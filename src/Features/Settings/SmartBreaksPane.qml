import QtQuick
import Zorvik

// How presence changes alerts: time away as a break, when away begins, and
// holding alerts during calls, with an example morning that follows them.
SettingsPaneLayout {
    id: root

    required property SettingsWindowPresentation window
    readonly property SettingsPresentation settings: window.settings

    title: qsTr("Smart Breaks")
    intro: qsTr("Zorvik notices when you step away and when you're in a call, so alerts don't nag you at the wrong moment.")

    SettingsCard {
        padding: 16

        SettingsPreviewHeader {
            title: qsTr("Example morning")
            trailing: Text {
                text: root.settings.morningSpan
                textFormat: Text.PlainText
                font.pixelSize: 11
                color: root.colors.textSecondary
            }
        }
        Item {
            width: 1
            height: 10
        }
        // The example hour: what the user does, and what the two alerts do.
        Column {
            id: morning
            objectName: "exampleMorning"
            width: parent.width
            spacing: 6
            Accessible.ignored: true

            readonly property real laneTitleWidth: 52
            readonly property real track: width - laneTitleWidth
            function xOf(minutes) { return track * minutes / 60 }

            Row {
                width: parent.width
                Text {
                    width: morning.laneTitleWidth
                    height: 14
                    verticalAlignment: Text.AlignVCenter
                    text: qsTr("You")
                    textFormat: Text.PlainText
                    font.pixelSize: 11
                    color: root.colors.textSecondary
                }
                Item {
                    objectName: "youLane"
                    width: morning.track
                    height: 14

                    Repeater {
                        model: root.settings.morningSegments

                        Item {
                            id: segment
                            required property var modelData
                            readonly property string kind: modelData.kindName
                            x: morning.xOf(modelData.from)
                            width: Math.max(0, morning.xOf(modelData.to) - x)
                            height: 14
                            Behavior on x { enabled: !Appearance.reducesMotion; SpringAnimation { spring: 5; damping: 1; epsilon: 0.25 } }
                            Behavior on width { enabled: !Appearance.reducesMotion; SpringAnimation { spring: 5; damping: 1; epsilon: 0.25 } }

                            Rectangle {
                                anchors.fill: parent
                                visible: segment.kind === "active"
                                radius: 4
                                color: root.colors.track
                            }
                            Hatch {
                                objectName: "idleHatch"
                                anchors.fill: parent
                                visible: segment.kind === "idle"
                                cornerRadius: 4
                                colors: root.colors
                            }
                            Rectangle {
                                objectName: "awayBar"
                                anchors.fill: parent
                                visible: segment.kind === "away"
                                radius: 4
                                color: root.colors.accentTint
                                DashedOutline {
                                    anchors.fill: parent
                                    strokeColor: root.colors.accent
                                    lineWidth: 1
                                }
                                Text {
                                    anchors.centerIn: parent
                                    // A bar too short for its word shows none.
                                    visible: implicitWidth + 4 <= parent.width
                                    text: qsTr("away")
                                    textFormat: Text.PlainText
                                    font.pixelSize: 9
                                    font.weight: Font.DemiBold
                                    color: root.colors.accent
                                }
                            }
                            Rectangle {
                                anchors.fill: parent
                                visible: segment.kind === "call"
                                radius: 4
                                color: Qt.rgba(1, 0.58, 0, 0.25)
                                border.width: 1
                                border.color: Qt.rgba(1, 0.58, 0, 0.7)
                                Text {
                                    anchors.centerIn: parent
                                    text: qsTr("call")
                                    textFormat: Text.PlainText
                                    font.pixelSize: 9
                                    font.weight: Font.DemiBold
                                    color: root.colors.warning
                                }
                            }
                        }
                    }
                }
            }

            Row {
                width: parent.width
                Text {
                    width: morning.laneTitleWidth
                    height: 14
                    verticalAlignment: Text.AlignVCenter
                    text: qsTr("Alerts")
                    textFormat: Text.PlainText
                    font.pixelSize: 11
                    color: root.colors.textSecondary
                }
                Item {
                    objectName: "alertsLane"
                    width: morning.track
                    height: 40

                    // A held alert: a dashed line from its due time to where it shows.
                    Canvas {
                        objectName: "heldLine"
                        visible: root.settings.stretchAfterCall
                        x: morning.xOf(root.settings.heldFrom) + 6
                        y: 6
                        width: Math.max(0, morning.xOf(root.settings.heldTo) - 6 - x)
                        height: 2
                        onWidthChanged: requestPaint()
                        onPaint: {
                            const context = getContext("2d")
                            context.reset()
                            context.strokeStyle = root.colors.now
                            context.lineWidth = 1.5
                            context.setLineDash([3, 2])
                            context.beginPath()
                            context.moveTo(0, 1)
                            context.lineTo(width, 1)
                            context.stroke()
                        }
                    }

                    Repeater {
                        model: root.settings.morningPins

                        Column {
                            id: pin
                            required property var modelData
                            readonly property string dot: modelData.dotName
                            x: morning.xOf(modelData.at) - width / 2
                            y: 2.5
                            spacing: 2
                            Behavior on x { enabled: !Appearance.reducesMotion; SpringAnimation { spring: 5; damping: 1; epsilon: 0.25 } }

                            Rectangle {
                                anchors.horizontalCenter: parent.horizontalCenter
                                width: 9
                                height: 9
                                radius: 4.5
                                color: pin.dot === "accent" ? root.colors.accent
                                     : pin.dot === "tertiary" ? root.colors.textTertiary
                                     : pin.dot === "now" ? root.colors.now : "transparent"
                                border.width: pin.dot === "nowRing" ? 1.5 : 0
                                border.color: root.colors.now
                            }
                            Text {
                                anchors.horizontalCenter: parent.horizontalCenter
                                text: pin.modelData.label
                                textFormat: Text.PlainText
                                font.pixelSize: 10
                                font.weight: Font.Medium
                                color: root.colors.textPrimary
                            }
                            Text {
                                anchors.horizontalCenter: parent.horizontalCenter
                                visible: text.length > 0
                                text: pin.modelData.detail
                                textFormat: Text.PlainText
                                font.pixelSize: 10
                                color: root.colors.textSecondary
                            }
                        }
                    }
                }
            }

            // Every quarter hour, the first under the track's start and the
            // last ending at its end.
            Item {
                objectName: "timeAxis"
                x: morning.laneTitleWidth
                width: morning.track
                height: axisRepeater.count > 0 ? axisRepeater.itemAt(0).implicitHeight : 0

                Repeater {
                    id: axisRepeater
                    model: root.settings.morningAxis

                    Text {
                        required property int index
                        required property string modelData
                        x: (parent.width - width) * index / 4
                        text: modelData
                        textFormat: Text.PlainText
                        font.pixelSize: 10
                        color: root.colors.textTertiary
                    }
                }
            }
        }
        Item {
            width: 1
            height: 10
        }
        Text {
            objectName: "caption"
            width: parent.width
            text: root.settings.smartBreaksCaption
            textFormat: Text.MarkdownText
            wrapMode: Text.WordWrap
            font.pixelSize: 11
            color: root.colors.textSecondary
        }
    }

    SettingsCard {
        padding: 0

        SettingsRow {
            showsSeparator: false
            title: qsTr("Count time away as a break")
            explanation: qsTr("With no input for a while you're away: reminders where stepping away counts as done are marked done, the rest wait and show when you're back. Locking the screen always counts.")
            control: SettingsSwitch {
                objectName: "countsAway"
                text: qsTr("Count time away as a break")
                checked: root.settings.countsAwayAsBreak
                onToggled: root.settings.countsAwayAsBreak = checked
            }
        }
        SettingsRow {
            objectName: "awayAfterRow"
            enabled: root.settings.countsAwayAsBreak
            title: qsTr("Away after")
            explanation: qsTr("No mouse or keyboard input for this long means you've stepped away.")
            control: SettingsSegmented {
                objectName: "awayAfter"
                label: qsTr("Away after")
                labels: ["3" + qsTr(" min"), "5" + qsTr(" min"), "10" + qsTr(" min"), "15" + qsTr(" min")]
                values: [3, 5, 10, 15]
                current: root.settings.idleMinutes
                onPicked: value => root.settings.idleMinutes = value
            }
        }
        SettingsRow {
            title: qsTr("Hold alerts during calls and presentations")
            explanation: qsTr("While the microphone or camera is in use, or you're presenting, alerts wait and show right after.")
            control: SettingsSwitch {
                objectName: "holdsAlerts"
                text: qsTr("Hold alerts during calls and presentations")
                checked: root.settings.holdsAlertsWhenBusy
                onToggled: root.settings.holdsAlertsWhenBusy = checked
            }
        }
    }
}
