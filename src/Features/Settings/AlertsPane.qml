import QtQuick
import Zorvik

// How reminder alerts look, how long they wait and how long Snooze lasts,
// with a button that shows a sample for real, at the notch or the top of
// the screen.
SettingsPaneLayout {
    id: root

    required property SettingsWindowPresentation window
    readonly property SettingsPresentation settings: window.settings
    readonly property AutoHideDemo demo: window.alertsDemo
    // The sample loops only while the pane is on screen; nothing runs otherwise.
    readonly property bool onScreen: built && visible && Window.visibility !== Window.Hidden
    property bool built: false

    Component.onCompleted: built = true
    Component.onDestruction: demo.active = false

    Binding {
        target: root.demo
        property: "active"
        value: root.onScreen
    }

    title: qsTr("Alerts")
    intro: window.alertsIntro

    SettingsCard {
        padding: 16

        SettingsPreviewHeader {
            title: qsTr("Preview")
            trailing: CapsuleButton {
                id: showInNotch
                objectName: "showInNotch"
                text: root.window.sampleButtonTitle
                capsuleHeight: 26
                leftPadding: 14
                onClicked: root.window.showSampleInNotch()
                contentItem: Row {
                    spacing: 5
                    SymbolIcon {
                        objectName: "showInNotchSymbol"
                        anchors.verticalCenter: parent.verticalCenter
                        name: "play.fill"
                        pointSize: 12
                        color: showInNotch.textColor
                    }
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: showInNotch.text
                        font.pixelSize: 13
                        font.weight: Font.DemiBold
                        color: showInNotch.textColor
                    }
                }
                ThemeToolTip { visible: showInNotch.hovered; text: qsTr("Show this sample alert for real"); delay: 500 }
            }
        }
        Item {
            width: 1
            height: 10
        }
        FakeDesktop {
            objectName: "alertsDesktop"
            desktopHeight: 170
            Accessible.ignored: true

            FakePanel {
                height: 18
                fontSize: 10
                opacityOfText: 0.8
                color: Qt.rgba(1, 1, 1, 0.55)
                // Read when the picture changes, as a panel clock would be.
                clock: root.demo.shown, root.window.clockText()
            }
            Item {
                id: demoFrame
                objectName: "demoFrame"
                anchors.horizontalCenter: parent.horizontalCenter
                width: 320
                height: 170

                NotchAlertView {
                    id: sample
                    anchors.horizontalCenter: parent.horizontalCenter
                    presentation: root.demo.alert
                    transform: Scale {
                        origin.x: sample.width / 2
                        origin.y: 0
                        xScale: 0.82
                        yScale: 0.82
                    }
                }
                // The sample is only to look at: no click or hover reaches it.
                MouseArea {
                    anchors.fill: parent
                    hoverEnabled: true
                    acceptedButtons: Qt.AllButtons
                }
            }
            Column {
                objectName: "demoStatus"
                anchors.horizontalCenter: parent.horizontalCenter
                // Just under the full card as this desktop draws it.
                y: 146
                width: 220
                spacing: 5

                Item {
                    id: bar
                    objectName: "demoBar"
                    width: parent.width
                    height: 3
                    visible: root.demo.showsBar
                    property real remaining: 1

                    Rectangle {
                        anchors.fill: parent
                        radius: 1.5
                        color: Qt.rgba(1, 1, 1, 0.25)
                    }
                    Rectangle {
                        width: parent.width * bar.remaining
                        height: parent.height
                        radius: 1.5
                        color: Theme.mint
                    }
                    NumberAnimation {
                        id: drain
                        target: bar
                        property: "remaining"
                        from: 1
                        to: 0
                        duration: Math.max(1, root.demo.waitMs)
                    }
                    Connections {
                        target: root.demo
                        function onPresented() {
                            bar.remaining = 1
                            if (root.demo.showsBar)
                                drain.restart()
                        }
                    }
                }
                Text {
                    objectName: "demoStatusText"
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    text: root.demo.status
                    textFormat: Text.PlainText
                    font.pixelSize: 10
                    font.weight: Font.Medium
                    color: Qt.rgba(1, 1, 1, 0.9)
                    Behavior on text {
                        SequentialAnimation {
                            NumberAnimation { target: statusFade; property: "opacity"; to: 0; duration: 100 }
                            PropertyAction {}
                            NumberAnimation { target: statusFade; property: "opacity"; to: 1; duration: 100 }
                        }
                    }
                    id: statusFade
                }
            }
        }
        Item {
            width: 1
            height: 10
        }
        Text {
            objectName: "alertsCaption"
            width: parent.width
            text: root.settings.alertsCaption
            textFormat: Text.PlainText
            wrapMode: Text.WordWrap
            font.pixelSize: 11
            color: root.colors.textSecondary
        }
    }

    SettingsCard {
        padding: 0

        SettingsRow {
            showsSeparator: false
            title: qsTr("Alert style")
            explanation: qsTr("Full shows the note and exercise animations. Compact is one small line.")
            control: SettingsSegmented {
                objectName: "alertStyle"
                label: qsTr("Alert style")
                labels: [qsTr("Full"), qsTr("Compact")]
                values: ["full", "compact"]
                current: root.settings.alertStyle
                onPicked: value => root.settings.alertStyle = value
            }
        }
        SettingsRow {
            title: qsTr("Hide unanswered alerts")
            explanation: qsTr("An alert stays while the pointer is over it. A started break is never hidden.")
            control: SettingsSegmented {
                objectName: "alertAutoHide"
                label: qsTr("Hide unanswered alerts")
                labels: [qsTr("10 s"), qsTr("30 s"), qsTr("1 min"), qsTr("Never")]
                values: [10, 30, 60, 0]
                current: root.settings.alertAutoHideSeconds
                onPicked: value => root.settings.alertAutoHideSeconds = value
            }
        }
        SettingsRow {
            title: qsTr("Snooze for")
            explanation: qsTr("Snooze brings the same alert back after this long.")
            control: SettingsSegmented {
                objectName: "snooze"
                label: qsTr("Snooze for")
                labels: ["5" + qsTr(" min"), "10" + qsTr(" min"), "15" + qsTr(" min")]
                values: [5, 10, 15]
                current: root.settings.snoozeMinutes
                onPicked: value => root.settings.snoozeMinutes = value
            }
        }
        SettingsRow {
            title: qsTr("Sound when a break ends")
            explanation: qsTr("A soft chime when a break timer or a Focus block ends, in case you looked away.")
            control: SettingsSwitch {
                objectName: "breakEndSound"
                text: qsTr("Sound when a break ends")
                checked: root.settings.playsBreakEndSound
                onToggled: root.settings.playsBreakEndSound = checked
            }
        }
    }
}
