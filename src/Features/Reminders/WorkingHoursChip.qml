import QtQuick
import Zorvik

// When reminders of the screen's kind fire, as days and hours, with a Change
// button that opens the settings on Working Hours.
Rectangle {
    id: root

    required property RemindersScreenPresentation presentation
    property ThemePalette colors: Theme.dark

    implicitWidth: row.implicitWidth + 16
    implicitHeight: 32
    radius: height / 2
    // A shade, not a light wash: the chip stands in the band's brightest
    // glow, where its secondary label and its Change button would not read
    // at 4.5:1 on anything lighter.
    color: Qt.rgba(0, 0, 0, 0.2)
    border.width: 1
    border.color: Qt.rgba(1, 1, 1, 0.12)

    Row {
        id: row
        x: 12
        anchors.verticalCenter: parent.verticalCenter
        spacing: 10

        Row {
            anchors.verticalCenter: parent.verticalCenter
            spacing: 7
            Accessible.role: Accessible.StaticText
            Accessible.name: root.presentation.chipAccessibleText

            SymbolIcon {
                anchors.verticalCenter: parent.verticalCenter
                name: root.presentation.isPrivate ? "moon.stars.fill" : "briefcase.fill"
                color: root.colors.accent
                pointSize: 11
                weight: Font.DemiBold
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: root.presentation.chipLabel
                font.pixelSize: 13
                color: root.colors.textSecondary
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: root.presentation.chipValue
                textFormat: Text.PlainText
                font.pixelSize: 13
                font.weight: Font.DemiBold
                color: root.colors.textPrimary
            }
        }

        Rectangle {
            anchors.verticalCenter: parent.verticalCenter
            width: 1
            height: 16
            color: Qt.rgba(1, 1, 1, 0.14)
        }

        Rectangle {
            id: change
            objectName: "changeWorkingHours"
            anchors.verticalCenter: parent.verticalCenter
            implicitWidth: changeRow.implicitWidth + 20
            height: 24
            radius: 12
            color: hover.hovered ? root.colors.accent : Qt.rgba(root.colors.accent.r, root.colors.accent.g, root.colors.accent.b, 0.16)
            Behavior on color { ColorAnimation { duration: 120; easing.type: Easing.OutQuad } }
            Accessible.role: Accessible.Button
            Accessible.name: qsTr("Change working hours")
            activeFocusOnTab: true
            Keys.onSpacePressed: root.presentation.changeWorkingHours()
            Keys.onReturnPressed: root.presentation.changeWorkingHours()
            Keys.onEnterPressed: root.presentation.changeWorkingHours()
            FocusOutline { shown: change.activeFocus; cornerRadius: 12; colors: root.colors }
            readonly property string help: qsTr("Change working hours in Settings")
            readonly property bool helpShown: hover.hovered
            LazyToolTip { shown: change.helpShown; text: change.help; delay: 500; colors: root.colors }

            Row {
                id: changeRow
                anchors.centerIn: parent
                spacing: 4
                SymbolIcon {
                    anchors.verticalCenter: parent.verticalCenter
                    name: "pencil"
                    pointSize: 10.5
                    weight: Font.Bold
                    color: hover.hovered ? Theme.navy : root.colors.accent
                }
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: qsTr("Change")
                    font.pixelSize: 13
                    font.weight: Font.DemiBold
                    color: hover.hovered ? Theme.navy : root.colors.accent
                }
            }
            HoverHandler { id: hover }
            TapHandler { onTapped: root.presentation.changeWorkingHours() }
        }
    }
}
