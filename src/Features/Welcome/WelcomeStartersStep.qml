import QtQuick
import QtQuick.Templates as T
import Zorvik

// The starter reminders to pick or, while the language model can be used, a
// plan made from the user's own words; below both, whether each pick also
// comes as a Private reminder. The step only shows and edits the flow's state.
Column {
    id: root

    required property WelcomePresentation flow
    property ThemePalette colors: Theme.dark
    property themeSurfaces surfaces: Theme.welcomeSurfaces(false)
    readonly property PlannerModel planner: flow.planner
    readonly property bool planned: planner.phase === PlannerModel.Planned

    spacing: 10

    WelcomeStepHeader {
        title: qsTr("Pick a few to start")
        subtitle: qsTr("You can change or remove them anytime.")
        colors: root.colors
        bottomPadding: 10
    }

    PlannerField {
        objectName: "plannerField"
        visible: root.flow.showsPlanner
        width: root.width
        model: root.planner
        colors: root.colors
        onWarmUpRequested: root.flow.warmUpPlanner()
        onPlanRequested: root.flow.plan()
    }

    ThinkingRows {
        objectName: "thinkingRows"
        visible: opacity > 0
        opacity: root.planner.planning ? 1 : 0
        width: root.width
        count: 4
        cornerRadius: 8
        widths: [0.55, 0.42, 0.62, 0.48]
        colors: root.colors
        Behavior on opacity {
            NumberAnimation { duration: 200 }
        }
    }

    ThemeScrollView {
        objectName: "checklistScroll"
        visible: root.planned && root.flow.checklistScrolls
        width: root.width
        height: Math.min(220, scrolledChecklist.implicitHeight)
        contentWidth: availableWidth
        T.ScrollBar.vertical.policy: T.ScrollBar.AlwaysOn
        PlanChecklist {
            id: scrolledChecklist
            width: root.width - 14
            model: root.planner
            colors: root.colors
        }
    }

    PlanChecklist {
        objectName: "checklist"
        visible: root.planned && !root.flow.checklistScrolls
        width: root.width
        model: root.planner
        colors: root.colors
    }

    Text {
        objectName: "showStarters"
        visible: root.planned
        anchors.horizontalCenter: parent.horizontalCenter
        text: qsTr("Show starters instead")
        font.pixelSize: 11
        color: Theme.mint
        Accessible.role: Accessible.Button
        Accessible.name: text
        Accessible.onPressAction: root.flow.showStarters()
        activeFocusOnTab: true
        Keys.onSpacePressed: root.flow.showStarters()
        Keys.onReturnPressed: root.flow.showStarters()
        FocusOutline { shown: parent.activeFocus; cornerRadius: 4; gap: 3; colors: root.colors }
        MouseArea {
            anchors.fill: parent
            anchors.margins: -4
            cursorShape: Qt.PointingHandCursor
            onClicked: root.flow.showStarters()
        }
    }

    Column {
        objectName: "starterRows"
        visible: !root.planned && !root.planner.planning
        width: root.width
        spacing: 6

        // The rows stay as they are while the picks change (only their
        // number would make new ones), so a row ticked from the keyboard
        // keeps the keyboard and its ring.
        Repeater {
            model: root.flow.starterRows.length

            StarterRow {
                required property int index
                width: root.width
                row: root.flow.starterRows[index]
                colors: root.colors
                surfaces: root.surfaces
                onToggled: checked => root.flow.setStarterChecked(row.id, checked)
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
