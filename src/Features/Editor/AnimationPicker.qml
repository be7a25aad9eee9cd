import QtQuick
import Zorvik

// The exercise animation: a round preview that plays the resulting figure
// once (again whenever it changes) and a menu of automatic, the animations by
// kit, and none.
Row {
    id: root

    property alias choice: picker.choice
    property alias title: picker.title
    property ThemePalette colors: Theme.colors
    readonly property AnimationPickerPresentation presentation: picker
    signal chosen(var choice)

    spacing: 10

    AnimationPickerPresentation {
        id: picker
        onChosen: choice => root.chosen(choice)
    }

    // The figure plays on an accent-tinted disc; with no animation the disc
    // stays empty, a quiet outline instead of a solid black hole.
    Rectangle {
        objectName: "animationPreview"
        anchors.verticalCenter: parent.verticalCenter
        width: 36
        height: 36
        radius: 18
        color: picker.resulting !== "" ? root.colors.accentTint : "transparent"
        border.width: picker.resulting !== "" ? 0 : 1
        border.color: root.colors.isDark ? Qt.rgba(1, 1, 1, 0.18) : Qt.rgba(0, 0, 0, 0.18)
        SymbolIcon {
            objectName: "noAnimation"
            anchors.centerIn: parent
            visible: picker.resulting === ""
            name: "minus"
            pointSize: 14
            color: root.colors.textSecondary
        }
        ExerciseFigureItem {
            anchors.fill: parent
            anchors.margins: 6
            visible: picker.resulting !== ""
            animation: picker.resulting
            playbackMode: ExerciseFigureItem.Once
            startedAt: picker.playedAt
            reduceMotion: Appearance.reducesMotion
            firstColor: root.colors.accent
            lastColor: root.colors.accent
        }
    }

    Text {
        anchors.verticalCenter: parent.verticalCenter
        text: qsTr("Animation")
        font.pixelSize: 12
        color: root.colors.textSecondary
    }

    ThemeMenuButton {
        id: menuButton
        objectName: "animationMenuButton"
        anchors.verticalCenter: parent.verticalCenter
        text: picker.selectedText !== "" ? picker.selectedText : picker.rows[0].text
        colors: root.colors
        Accessible.name: qsTr("Animation")
        onClicked: menu.popup(menuButton, 0, menuButton.height)

        ThemeMenu {
            id: menu
            objectName: "animationMenu"
            colors: root.colors
            Instantiator {
                model: picker.rows
                delegate: ThemeMenuItem {
                    required property var modelData
                    required property int index
                    colors: root.colors
                    text: modelData.text
                    enabled: modelData.type !== "section" && modelData.type !== "divider"
                    isSection: modelData.type === "section"
                    isDivider: modelData.type === "divider"
                    height: modelData.type === "divider" ? 9 : implicitHeight
                    checkable: enabled
                    checked: index === picker.selectedRow
                    onTriggered: picker.choose(modelData.value)
                }
                onObjectAdded: (index, object) => menu.insertItem(index, object)
                onObjectRemoved: (index, object) => menu.removeItem(object)
            }
        }
    }
}
