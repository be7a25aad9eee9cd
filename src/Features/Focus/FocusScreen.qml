import QtQuick
import QtQuick.Templates as T
import QtQuick.Layouts
import Zorvik

// The Focus screen: a dark header with today's summary, the ring and the
// buttons that drive the focus timer; below it the plan editor and the sound
// mixer. The screen tells its presentation whether it is on screen, so that
// the countdown and the day-change wake-up run only while someone can see them.
ThemeScrollView {
    id: root

    required property FocusScreenPresentation presentation
    property real toolbarInset: 0
    property bool reducesMotion: Appearance.reducesMotion

    contentWidth: availableWidth
    T.ScrollBar.vertical.policy: T.ScrollBar.AsNeeded

    Binding {
        target: root.presentation
        property: "visible"
        value: root.visible && root.Window.window !== null && root.Window.window.visible
        restoreMode: Binding.RestoreValue
    }

    Column {
        width: root.availableWidth
        spacing: 0

        HeroPanel {
            id: hero
            topInset: root.toolbarInset
            minHeight: 0

            RowLayout {
                width: parent.width
                spacing: 16
                Text {
                    text: qsTr("Focus timer").toUpperCase()
                    font.pixelSize: 11
                    font.weight: Font.Bold
                    font.letterSpacing: 1.2
                    color: hero.colors.accent
                }
                Item { Layout.fillWidth: true; Layout.minimumWidth: 8 }
                Rectangle {
                    objectName: "todayChip"
                    implicitWidth: chipRow.implicitWidth + 24
                    implicitHeight: 32
                    radius: 16
                    color: Qt.rgba(1, 1, 1, 0.07)
                    border.width: 1
                    border.color: Qt.rgba(1, 1, 1, 0.12)
                    Row {
                        id: chipRow
                        anchors.centerIn: parent
                        spacing: 7
                        SymbolIcon {
                            anchors.verticalCenter: parent.verticalCenter
                            name: "chart.bar.fill"
                            pointSize: 11
                            weight: Font.DemiBold
                            color: hero.colors.accent
                        }
                        Text {
                            objectName: "todaySummary"
                            anchors.verticalCenter: parent.verticalCenter
                            text: root.presentation.todaySummary
                            textFormat: Text.PlainText
                            font.pixelSize: 12
                            color: hero.colors.textPrimary
                        }
                    }
                }
            }

            Column {
                width: parent.width
                topPadding: 8
                bottomPadding: 6
                spacing: 20

                FocusRing {
                    anchors.horizontalCenter: parent.horizontalCenter
                    presentation: root.presentation.ring
                    colors: hero.colors
                    reducesMotion: root.reducesMotion
                }

                // The buttons change with the phase and with pausing: the new
                // ones fade in where the row now puts them, and the row
                // re-centres, on one spring.
                Row {
                    id: controls
                    objectName: "controls"
                    x: (parent.width - width) / 2
                    spacing: 10
                    Behavior on x {
                        enabled: !root.reducesMotion
                        NumberAnimation { duration: FocusMotion.controlsDuration; easing: FocusMotion.controlsEasing }
                    }
                    add: Transition {
                        enabled: !root.reducesMotion
                        NumberAnimation {
                            property: "opacity"
                            from: 0
                            to: 1
                            duration: FocusMotion.controlsDuration
                            easing: FocusMotion.controlsEasing
                        }
                    }
                    move: Transition {
                        enabled: !root.reducesMotion
                        NumberAnimation {
                            property: "x"
                            duration: FocusMotion.controlsDuration
                            easing: FocusMotion.controlsEasing
                        }
                    }
                    Repeater {
                        model: root.presentation.buttons
                        CapsuleButton {
                            id: control
                            required property var modelData
                            text: modelData.title
                            capsuleHeight: 36
                            colors: hero.colors
                            focusPolicy: Qt.StrongFocus
                            kind: modelData.prominent ? CapsuleButton.Prominent : CapsuleButton.Plain
                            Accessible.name: modelData.title
                            onClicked: root.presentation.trigger(modelData.action)
                            Keys.onReturnPressed: clicked()
                            Keys.onEnterPressed: clicked()
                            contentItem: Row {
                                spacing: 6
                                SymbolIcon {
                                    anchors.verticalCenter: parent.verticalCenter
                                    name: control.modelData.symbol
                                    pointSize: 13
                                    color: control.textColor
                                }
                                Text {
                                    anchors.verticalCenter: parent.verticalCenter
                                    text: control.text
                                    font.pixelSize: 13
                                    font.weight: Font.DemiBold
                                    color: control.textColor
                                }
                            }
                        }
                    }
                }
            }
        }

        Column {
            x: 28
            width: parent.width - 56
            topPadding: 24
            bottomPadding: 20
            spacing: 32

            FocusPlanEditor {
                width: parent.width
                presentation: root.presentation.editor
                reducesMotion: root.reducesMotion
            }
            SoundMixer {
                width: parent.width
                presentation: root.presentation.mixer
                reducesMotion: root.reducesMotion
            }
        }
    }
}
