import QtQuick
import Zorvik

// How reminders look, with a button that shows one at the top of the screen.
Column {
    id: root

    required property WelcomePresentation flow
    property ThemePalette colors: Theme.dark

    spacing: 20

    WelcomeStepHeader {
        title: qsTr("No notifications")
        subtitle: root.flow.alertsSubtitle
        colors: root.colors
    }

    CapsuleButton {
        id: showMe
        objectName: "showMe"
        anchors.horizontalCenter: parent.horizontalCenter
        capsuleHeight: 36
        colors: root.colors
        focusPolicy: Qt.StrongFocus
        text: qsTr("Show Me")
        implicitWidth: showMeLabel.implicitWidth + leftPadding + rightPadding
        onClicked: root.flow.showSampleAlert()

        contentItem: Item {
            Row {
                id: showMeLabel
                anchors.centerIn: parent
                spacing: 6
                SymbolIcon {
                    anchors.verticalCenter: parent.verticalCenter
                    name: "sparkles"
                    color: Theme.mint
                    pointSize: 14
                }
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: showMe.text
                    font.pixelSize: 13
                    font.weight: Font.DemiBold
                    color: root.colors.textPrimary
                }
            }
        }
    }

    Text {
        anchors.horizontalCenter: parent.horizontalCenter
        text: qsTr("Press Start on it to try a timed break.")
        font.pixelSize: 12
        color: root.colors.textSecondary
    }
}
