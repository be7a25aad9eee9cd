import QtQuick
import Zorvik

// One row per habit of the range, in the order the statistics give them.
// Given the `viewport` it scrolls in, only the rows within a screenful of the
// view are made (a row not made keeps the height it had, or a usual one), so
// a thousand reminders do not make a thousand rows; without one every row
// is made.
Column {
    id: root

    // Maps as the statistics presentation makes them.
    property var habits: []
    property Flickable viewport: null
    // The view's top in the rows' coordinates.
    property real viewTop: 0

    function place() {
        if (viewport)
            viewTop = viewport.contentItem.mapToItem(rows, 0, viewport.contentY).y
    }
    Connections {
        target: root.viewport
        function onContentYChanged() { root.place() }
        function onHeightChanged() { root.place() }
    }
    onYChanged: place()
    Component.onCompleted: place()

    spacing: 10

    SectionTitle { title: "Habits" }

    Text {
        visible: root.habits.length === 0
        text: qsTr("No alerts in this range")
        font.pixelSize: 13
        color: Theme.colors.textSecondary
    }

    ThemeCard {
        visible: root.habits.length > 0
        width: root.width
        cornerRadius: 14

        Column {
            id: rows
            width: root.width
            Repeater {
                model: root.habits
                Column {
                    id: slot
                    required property int index
                    required property var modelData
                    property real knownHeight: 50
                    readonly property bool near: !root.viewport
                        || (y + height >= root.viewTop - root.viewport.height
                            && y <= root.viewTop + 2 * root.viewport.height)
                    width: root.width
                    Rectangle {
                        visible: slot.index > 0
                        x: 58
                        width: parent.width - 58
                        height: 1
                        color: Theme.colors.track
                    }
                    Loader {
                        width: parent.width
                        height: item ? item.implicitHeight : slot.knownHeight
                        active: slot.near
                        onLoaded: slot.knownHeight = item.implicitHeight
                        sourceComponent: HabitRow {
                            habit: slot.modelData
                        }
                    }
                }
            }
        }
    }
}
