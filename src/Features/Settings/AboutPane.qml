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
            // The application's icon, as the desktop shows it: Zorvik's mark
            // in navy on its mint-to-sky tile.
            Rectangle {
                objectName: "appIcon"
                width: 64
                height: 64
                radius: 14
                Accessible.ignored: true
                gradient: Gradient {
                    orientation: Gradient.Vertical
                    GradientStop { position: 0; color: "#7ee3c4" }
                    GradientStop { position: 1; color: "#3fa7d6" }
                }
                ImageResourceItem {
                    objectName: "appIconMark"
                    anchors.centerIn: parent
                    name: "MenuBarIcon"
                    height: 40
                    ink: Theme.navy
                }
            }
            Column {
                anchors.verticalCenter: parent.verticalCenter
                spacing: 6
                Row {
                    spacing: 8
                    ImageResourceItem {
                        objectName: "wordmark"
                        anchors.verticalCenter: parent.verticalCenter
                        name: "WordmarkAdaptive"
                        dark: root.colors.isDark
                        height: 22
                        Accessible.role: Accessible.Graphic
                        Accessible.name: "Zorvik"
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
