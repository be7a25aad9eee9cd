import QtQuick
import Zorvik

// The cards of one kind in an adaptive grid (columns of 250 to 360 with 12
// between them), ending in the dashed New Reminder tile. Each card has a
// context menu to edit, duplicate, switch and delete; deleting only asks the
// screen, which confirms first. The frames of the cards and the tile are
// reported in `coordinateSpace` (the screen's item the editor grows in)
// whenever they move; a screen that scrolls calls reportFrames() as well.
Item {
    id: root

    required property RemindersGridPresentation presentation
    property Item coordinateSpace: root
    property ThemePalette colors: Theme.colors

    implicitWidth: 512
    implicitHeight: grid.implicitHeight

    Binding { target: root.presentation; property: "width"; value: root.width }
    Binding { target: root.presentation; property: "active"; value: root.visible }
    onVisibleChanged: reportFrames()

    function frameOf(item) {
        return item.mapToItem(root.coordinateSpace, 0, 0, item.width, item.height)
    }

    // A hidden grid (the empty state shows instead) has no frames to grow
    // from; nor has one whose screen is still being made.
    property bool completed: false
    Component.onCompleted: completed = true

    function reportFrames() {
        if (!root.visible || !root.completed)
            return
        for (var i = 0; i < cards.count; ++i) {
            var card = cards.itemAt(i)
            if (card)
                root.presentation.reportCardFrame(card.presentation.reminderId, frameOf(card))
        }
        root.presentation.reportNewTileFrame(frameOf(tile))
    }

    Grid {
        id: grid
        width: root.width
        columns: root.presentation.columns
        columnSpacing: 12
        rowSpacing: 12
        onPositioningComplete: root.reportFrames()

        Repeater {
            id: cards
            model: root.presentation.cards
            ReminderCard {
                id: cardDelegate
                required property var modelData
                presentation: modelData
                colors: root.colors
                width: root.presentation.columnWidth
                height: 152
                onOpenRequested: root.presentation.open(presentation.reminderId)
                onHoverReported: (entered) => root.presentation.hover(presentation.reminderId, entered)
                onMenuRequested: (x, y) => {
                    menu.target = presentation
                    menu.popup(cardDelegate, x, y)
                }
            }
        }

        Item {
            id: tile
            objectName: "newTile"
            width: Math.max(root.presentation.columnWidth, 0)
            height: 152

            HoverHandler { id: tileHover }
            TapHandler { onTapped: root.presentation.newReminder() }
            Accessible.role: Accessible.Button
            Accessible.name: qsTr("New Reminder")
            Accessible.onPressAction: root.presentation.newReminder()
            activeFocusOnTab: true
            Keys.onSpacePressed: root.presentation.newReminder()
            Keys.onReturnPressed: root.presentation.newReminder()
            Keys.onEnterPressed: root.presentation.newReminder()
            FocusOutline { shown: tile.activeFocus; cornerRadius: 14 }

            property color tint: tileHover.hovered ? root.colors.accent
                                                            : Qt.rgba(root.colors.textTertiary.r,
                                                                      root.colors.textTertiary.g,
                                                                      root.colors.textTertiary.b, 0.7)
            Behavior on tint { ColorAnimation { duration: 150; easing.type: Easing.OutQuad } }

            DashedRoundRect {
                anchors.fill: parent
                radius: 14
                lineWidth: 1.5
                dash: 5
                gap: 4
                color: tile.tint
            }

            Row {
                anchors.centerIn: parent
                spacing: 5
                SymbolIcon {
                    anchors.verticalCenter: parent.verticalCenter
                    name: "plus"
                    pointSize: 12.5
                    weight: Font.Medium
                    color: tileHover.hovered ? root.colors.accent : root.colors.textTertiary
                }
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: qsTr("New Reminder")
                    font.pixelSize: 13
                    font.weight: Font.Medium
                    color: tileHover.hovered ? root.colors.accent : root.colors.textTertiary
                }
            }
        }
    }

    ThemeMenu {
        id: menu
        objectName: "cardMenu"
        property ReminderCardPresentation target: null

        ThemeMenuItem {
            text: qsTr("Edit")
            onTriggered: root.presentation.open(menu.target.reminderId)
        }
        ThemeMenuItem {
            text: qsTr("Duplicate")
            onTriggered: root.presentation.duplicate(menu.target.reminderId)
        }
        ThemeMenuItem {
            text: menu.target && menu.target.isOn ? qsTr("Turn Off") : qsTr("Turn On")
            onTriggered: root.presentation.toggle(menu.target.reminderId)
        }
        ThemeMenuSeparator {}
        ThemeMenuItem {
            text: qsTr("Delete\u2026")
            onTriggered: root.presentation.requestDelete(menu.target.reminderId)
        }
    }

    // A quick edit the store refused: the card already shows what is stored.
    Rectangle {
        objectName: "saveError"
        visible: root.presentation.saveError !== ""
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        width: Math.min(parent.width, errorText.implicitWidth + 24)
        height: errorText.implicitHeight + 12
        radius: 8
        color: root.colors.card
        border.color: root.colors.now
        Text {
            id: errorText
            anchors.centerIn: parent
            width: Math.min(implicitWidth, root.width - 24)
            wrapMode: Text.Wrap
            text: qsTr("The change could not be saved: %1").arg(root.presentation.saveError)
            font.pixelSize: 12
            color: root.colors.textPrimary
        }
        TapHandler { onTapped: root.presentation.clearSaveError() }
    }
}
