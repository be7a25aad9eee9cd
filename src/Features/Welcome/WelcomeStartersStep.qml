import QtQuick
import Zorvik

// The starter reminders to pick, and below them whether each pick also comes
// as a Private reminder. The step only shows and edits the flow's state.
Column {
    id: root

    required property WelcomePresentation flow
    property ThemePalette colors: Theme.dark
    property themeSurfaces surfaces: Theme.welcomeSurfaces(false)

    spacing: 10

    WelcomeStepHeader {
        title: qsTr("Pick a few to start")
        subtitle: qsTr("You can change or remove them anytime.")
        colors: root.colors
        bottomPadding: 10
    }

    Column {
        objectName: "starterRows"
        width: root.width
        spacing: 6

        Repeater {
            model: root.flow.starterRows

            StarterRow {
                required property var modelData
                width: root.width
                row: modelData
                colors: root.colors
                surfaces: root.surfaces
                onToggled: checked => root.flow.setStarterChecked(modelData.id, checked)
            }
        }
    }

    WelcomeCheckBox {
        objectName: "includesPrivate"
        anchors.horizontalCenter: parent.horizontalCenter
        topPadding: 4
        text: qsTr("Also remind me outside working hours")
        colors: root.colors
        checked: root.flow.includesPrivate
        onToggled: root.flow.includesPrivate = checked
    }
}
