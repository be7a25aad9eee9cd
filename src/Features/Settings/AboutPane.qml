import QtQuick
import Zorvik

// Who Zorvik is (mark, name, version and build), the update section the
// update check fills in, and two ways to get in touch.
SettingsPaneLayout {
    id: root

    required property SettingsWindowPresentation window

    title: qsTr("About")
    intro: window.isAlpha ? qsTr("Zorvik is in alpha. Your feedback shapes what comes next.")
                          : qsTr("Your feedback shapes what comes next.")

    SettingsCard {
        padding: 16

        Row {
            spacing: 14
            Rectangle {
                width: 64
                height: 64
                radius: 16
                color: Theme.mint
                SymbolIcon {
                    anchors.centerIn: parent
                    name: "cup.and.saucer"
                    pointSize: 30
                    color: Theme.navy
                }
            }
            Column {
                anchors.verticalCenter: parent.verticalCenter
                spacing: 6
                Row {
                    spacing: 8
                    Text {
                        text: "Zorvik"
                        textFormat: Text.PlainText
                        font.pixelSize: 22
                        font.weight: Font.Bold
                        color: root.colors.textPrimary
                    }
                    AlphaBadge {
                        anchors.verticalCenter: parent.verticalCenter
                        shortVersion: root.window.version
                    }
                }
                Text {
                    objectName: "versionLine"
                    text: qsTr("Version %1 (%2)").arg(root.window.version).arg(root.window.build)
                    textFormat: Text.PlainText
                    font.pixelSize: 11
                    color: root.colors.textSecondary
                }
            }
        }
    }

    // Takes no room while no newer release is offered.
    UpdateAboutSection {
        objectName: "updateSection"
        width: parent.width
        presentation: root.window.updates
        colors: root.colors
    }

    SettingsCard {
        padding: 0

        SettingsRow {
            showsSeparator: false
            title: qsTr("Send Feedback")
            explanation: qsTr("Something broken, confusing or great? Opens an email with your system and Zorvik versions filled in.")
            control: CapsuleButton {
                objectName: "sendFeedback"
                text: qsTr("Send Feedback…")
                capsuleHeight: 26
                onClicked: root.window.sendFeedback()
            }
        }
        SettingsRow {
            title: qsTr("Request a Feature")
            explanation: qsTr("Missing something? Tell us what you'd use it for.")
            control: CapsuleButton {
                objectName: "requestFeature"
                text: qsTr("Request a Feature…")
                capsuleHeight: 26
                onClicked: root.window.requestFeature()
            }
        }
    }
}
