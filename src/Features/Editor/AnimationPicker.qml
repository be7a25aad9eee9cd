import QtQuick
import QtQuick.Controls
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

    Rectangle {
        objectName: "animationPreview"
        anchors.verticalCenter: parent.verticalCenter
        width: 36
        height: 36
        radius: 18
        color: "black"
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

    Button {
        id: menuButton
        objectName: "animationMenuButton"
        anchors.verticalCenter: parent.verticalCenter
        text: picker.selectedText !== "" ? picker.selectedText : picker.rows[0].text
        Accessible.name: qsTr("Animation")
        onClicked: menu.popup(menuButton, 0, menuButton.height)

        Menu {
            id: menu
            objectName: "animationMenu"
            Instantiator {
                model: picker.rows
                delegate: MenuItem {
                    required property var modelData
                    required property int index
                    text: modelData.text
                    enabled: modelData.type !== "section" && modelData.type !== "divider"
                    font.bold: modelData.type === "section"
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
