import QtQuick
import Zorvik

// How Zorvik starts: open at login, share anonymous usage, and the welcome
// tour again. The login item is read afresh each time the pane shows.
SettingsPaneLayout {
    id: root

    required property SettingsWindowPresentation window

    title: qsTr("General")
    intro: qsTr("How Zorvik starts. It lives in the tray; closing the window keeps your reminders running.")

    Component.onCompleted: window.refreshLoginItem()

    SettingsCard {
        padding: 0

        SettingsRow {
            showsSeparator: false
            title: qsTr("Open at login")
            explanation: qsTr("Zorvik starts quietly in the tray when you log in, without opening a window.")
            control: SettingsSwitch {
                objectName: "openAtLogin"
                text: qsTr("Open at login")
                checked: root.window.launchesAtLogin
                // The toggle shows what the entry became, not the click.
                onToggled: {
                    root.window.setLaunchesAtLogin(checked)
                    checked = Qt.binding(() => root.window.launchesAtLogin)
                }
            }
            // No room is kept for an error that is not there. The room is the
            // holder's height: a wrapping text bound to its own implicit height
            // lays itself out again each time it is set, in a loop.
            extra: Item {
                width: parent ? parent.width : 0
                height: loginError.text.length > 0 ? loginError.implicitHeight : 0

                Text {
                    id: loginError
                    objectName: "loginError"
                    visible: text.length > 0
                    topPadding: 4
                    width: parent.width
                    text: root.window.loginItemError
                    textFormat: Text.PlainText
                    wrapMode: Text.WordWrap
                    font.pixelSize: 11
                    color: root.colors.now
                }
            }
        }
        SettingsRow {
            title: qsTr("Share anonymous usage")
            explanation: qsTr("Counts like how many reminders you have and which features you use, never their names or notes. Helps decide what to build next.")
            control: SettingsSwitch {
                objectName: "sharesUsage"
                text: qsTr("Share anonymous usage")
                checked: root.window.settings.sharesUsage
                onToggled: root.window.settings.sharesUsage = checked
            }
        }
        SettingsRow {
            title: qsTr("Welcome tour")
            explanation: qsTr("Walk through working hours, starter reminders and a sample alert again. Your reminders and history stay.")
            control: CapsuleButton {
                objectName: "welcomeAgain"
                text: qsTr("Show Welcome Again…")
                capsuleHeight: 26
                onClicked: root.window.showWelcomeAgain()
            }
        }
    }
}
