import QtQuick
import Zorvik

// A handle of the day bar, centred on its time, with the time above it. It
// reports presses and drags as the pointer's x on the bar, and the arrow keys
// and accessibility steps as 15-minute steps; the owner applies the rules.
Item {
    id: root

    property string label
    property string timeText
    property ThemePalette colors: Theme.colors

    signal draggedTo(real barX)
    signal stepped(int delta)

    width: 10
    height: 34
    activeFocusOnTab: true
    scale: hover.hovered ? 1.1 : 1.0

    Accessible.role: Accessible.Slider
    Accessible.name: label
    Accessible.description: qsTr("Drag, or use the arrow keys")
    Accessible.onIncreaseAction: root.stepped(15)
    Accessible.onDecreaseAction: root.stepped(-15)

    Keys.onLeftPressed: event => { root.stepped(-15); event.accepted = true }
    Keys.onRightPressed: event => { root.stepped(15); event.accepted = true }

    Rectangle {
        anchors.fill: parent
        radius: 4
        color: root.colors.card
        border.width: 1.5
        border.color: root.colors.accent
        FocusOutline { shown: root.activeFocus; cornerRadius: 4 }
    }

    Text {
        anchors.horizontalCenter: parent.horizontalCenter
        y: -20
        text: root.timeText
        textFormat: Text.PlainText
        font.pixelSize: 11
        font.weight: Font.Bold
        color: root.colors.textPrimary
    }

    HoverHandler {
        id: hover
        cursorShape: Qt.SizeHorCursor
    }

    MouseArea {
        objectName: "dragArea"
        anchors.fill: parent
        anchors.margins: -6
        preventStealing: true
        onPressed: mouse => {
            root.forceActiveFocus()
            root.draggedTo(mapToItem(root.parent, mouse.x, mouse.y).x)
        }
        onPositionChanged: mouse => root.draggedTo(mapToItem(root.parent, mouse.x, mouse.y).x)
    }
}
