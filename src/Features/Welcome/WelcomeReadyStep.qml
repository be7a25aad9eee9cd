import QtQuick
import Zorvik

// The last step: what finishing adds, and whether Zorvik opens at login.
Column {
    id: root

    required property WelcomePresentation flow
    property ThemePalette colors: Theme.dark

    spacing: 20

    Component.onCompleted: flow.refreshLoginItem()

    WelcomeStepHeader {
        title: qsTr("You're all set")
        subtitle: root.flow.readySummary
        colors: root.colors
    }

    Row {
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: 10
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: qsTr("Open Zorvik at login")
            font.pixelSize: 13
            color: root.colors.textPrimary
        }
        SettingsSwitch {
            objectName: "loginSwitch"
            anchors.verticalCenter: parent.verticalCenter
            text: qsTr("Open Zorvik at login")
            colors: root.colors
            checked: root.flow.launchesAtLogin
            onToggled: {
                root.flow.setLaunchesAtLogin(checked)
                checked = Qt.binding(() => root.flow.launchesAtLogin)
            }
        }
    }

    Text {
        visible: root.flow.loginNeedsApproval
        anchors.horizontalCenter: parent.horizontalCenter
        width: root.width
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.WordWrap
        text: qsTr("Allow Zorvik in your desktop's startup applications to finish turning this on.")
        font.pixelSize: 12
        color: root.colors.textSecondary
    }

    Text {
        anchors.horizontalCenter: parent.horizontalCenter
        text: qsTr("Reminders only show while Zorvik is running.")
        font.pixelSize: 12
        color: root.colors.textSecondary
    }

    Text {
        anchors.horizontalCenter: parent.horizontalCenter
        width: root.width
        topPadding: 8
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.WordWrap
        text: qsTr("Zorvik sends anonymous usage counts to help improve it. You can turn this off in Settings.")
        font.pixelSize: 11
        color: root.colors.textTertiary
    }

    Text {
        objectName: "finishError"
        visible: text.length > 0
        anchors.horizontalCenter: parent.horizontalCenter
        width: root.width
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.WordWrap
        text: root.flow.finishError
        textFormat: Text.PlainText
        font.pixelSize: 12
        font.weight: Font.DemiBold
        color: root.colors.now
        Accessible.role: Accessible.AlertMessage
        Accessible.name: text
    }
}
