import QtQuick
import Zorvik

// A handle of the day bar, centred on its time, with the time above it where
// the bar puts it (`labelX`, on the bar). It reports presses and drags as the
// pointer's x on the bar, and the arrow keys and accessibility steps as
// 15-minute steps; the owner applies the rules.
// A small shadow lifts it off the bar; with the keyboard on it its accent
// edge thickens from 1.5 to 2.5, and the pointer resting on it tells how to
// move it.
Item {
    id: root

    property string label
    property string timeText
    // The time label's left edge on the bar; centred on the handle unless set.
    property real labelX: x + (width - labelWidth) / 2
    readonly property real labelWidth: time.implicitWidth
    property ThemePalette colors: Theme.colors
    readonly property string help: qsTr("Drag, or use the arrow keys")

    signal draggedTo(real barX)
    signal stepped(int delta)

    width: 10
    height: 34
    activeFocusOnTab: true
    scale: hover.hovered ? 1.1 : 1.0

    Accessible.role: Accessible.Slider
    Accessible.name: label
    Accessible.description: help
    Accessible.onIncreaseAction: root.stepped(15)
    Accessible.onDecreaseAction: root.stepped(-15)

    Keys.onLeftPressed: event => { root.stepped(-15); event.accepted = true }
    Keys.onRightPressed: event => { root.stepped(15); event.accepted = true }

    // Black at 0.2, 1.5 of blur, 1 down: by whichever of the two shadows the
    // renderer can draw.
    CardShadow {
        anchors.fill: parent
        visible: root.GraphicsInfo.api !== GraphicsInfo.Software
        cornerRadius: 4
        verticalOffset: 1
        blur: 1.5
        color: Qt.rgba(0, 0, 0, 0.2)
    }
    SoftwareShadow {
        anchors.fill: parent
        cornerRadius: 4
        verticalOffset: 1
        blur: 1.5
        color: Qt.rgba(0, 0, 0, 0.2)
    }

    Rectangle {
        objectName: "body"
        anchors.fill: parent
        radius: 4
        color: root.colors.card
        border.width: root.activeFocus ? 2.5 : 1.5
        border.color: root.colors.accent
        FocusOutline { shown: root.activeFocus; cornerRadius: 4; colors: root.colors }
    }

    Text {
        id: time
        objectName: "handleTime"
        x: root.labelX - root.x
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

    ThemeToolTip {
        objectName: "handleTip"
        visible: hover.hovered && !dragArea.pressed
        text: root.help
        delay: 500
        colors: root.colors
    }

    MouseArea {
        id: dragArea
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
