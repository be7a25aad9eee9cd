import QtQuick
import QtQuick.Templates as T
import Zorvik

// The cards of one kind in an adaptive grid (columns of 250 to 360 with 12
// between them), ending in the dashed New Reminder tile. Each card has a
// context menu to edit, duplicate, switch and delete; deleting only asks the
// screen, which confirms first. The frames of the cards and the tile are
// reported in `coordinateSpace` (the screen's item the editor grows in)
// whenever they move.
//
// A grid that `scrolls` (its screen gives it a height) scrolls by itself,
// with `header` above the cards. Only the rows on screen and a little beyond
// are made, and a row that scrolls away is reused for the one that scrolls
// in, so a thousand reminders cost no more to show than a screenful. A grid
// that does not scroll is as tall as all its rows and makes them all.
Item {
    id: root

    required property RemindersGridPresentation presentation
    property Item coordinateSpace: root
    property ThemePalette colors: Theme.colors
    // Scrolls above the cards, as wide as the grid.
    property Component header: null
    // Room left and right of the cards, above the first row and below the
    // last.
    property real sideMargin: 0
    property real topMargin: 0
    property real bottomMargin: 0

    // Whether the grid is given its height and scrolls within it; its
    // natural height is then none, so that no layout pass ever asks it for
    // every row.
    property bool scrolls: false

    readonly property int columns: Math.max(1, presentation.columns)
    // The cards and the tile after them.
    readonly property int rowCount: Math.ceil((presentation.count + 1) / columns)

    implicitWidth: 512
    implicitHeight: scrolls ? 0 : (rows.headerItem ? rows.headerItem.height : 0) + topMargin
                                  + rowCount * (cardHeight + spacing) - spacing + bottomMargin

    readonly property real cardHeight: 152
    readonly property real spacing: 12

    Binding { target: root.presentation; property: "width"; value: Math.max(0, root.width - 2 * root.sideMargin) }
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
        const made = rows.contentItem.children
        for (let r = 0; r < made.length; ++r) {
            const row = made[r]
            if (!row.isCardRow || !row.visible)
                continue
            const cells = row.cells
            for (let c = 0; c < cells.length; ++c) {
                const cell = cells[c]
                if (!cell.item)
                    continue
                if (cell.card)
                    root.presentation.reportCardFrame(cell.card.reminderId, frameOf(cell.item))
                else if (cell.isTile)
                    root.presentation.reportNewTileFrame(frameOf(cell.item))
            }
        }
    }
    // Rows move and are made in bursts while scrolling: one report after.
    // While the grid moves nothing is reported, only once it comes to rest:
    // a report at every step of a scroll cost each frame script work, and
    // its garbage a collection now and then that held a frame for
    // milliseconds. No card opens while the grid moves: a press stops it.
    function reportFramesLater() {
        if (!rows.moving)
            Qt.callLater(root.reportFrames)
    }

    // Rows beyond the view are made ahead of scrolling, but only once the
    // window has drawn its first frame: before it, they would only delay it.
    property bool buildsAhead: false
    // Until the grid first moves, it makes ahead, while nothing else
    // happens, as many rows as a scroll keeps at once: the view's, the
    // buffer's either side of it and one cut by each edge, and more for the
    // room the header takes. A scroll would otherwise make each new row
    // between two frames, a row of cards at a time. The first move hands
    // the rows beyond the buffer to the reuse pool, and scrolling then only
    // reuses rows.
    property bool warmsAhead: true
    readonly property real rowBuffer: 320
    Connections {
        target: root.Window.window
        enabled: !root.buildsAhead
        function onAfterAnimating() { Qt.callLater(() => root.buildsAhead = true) }
    }

    // The New Reminder tile's symbol and label, in the tile's tint.
    component TileLabel: Row {
        property color tint: root.colors.textTertiary
        spacing: 5
        SymbolIcon {
            anchors.verticalCenter: parent.verticalCenter
            name: "plus"
            pointSize: 12.5
            weight: Font.Medium
            color: parent.tint
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: qsTr("New Reminder")
            font.pixelSize: 13
            font.weight: Font.Medium
            color: parent.tint
        }
    }

    // The tile is the only place in the grid with its text's weight and its
    // symbol's size. Its label is made once, hidden, while the screen sits
    // idle after its first frame, which loads those fonts: the row that
    // brings the tile into a long scroll then does not load them between
    // two frames.
    Loader {
        active: root.buildsAhead
        asynchronous: true
        visible: false
        sourceComponent: TileLabel {}
    }

    ListView {
        id: rows
        objectName: "gridRows"
        anchors.fill: parent
        clip: true
        interactive: root.scrolls
        reuseItems: true
        // Qt's own default once the first frame is out and the grid has
        // moved.
        cacheBuffer: !root.buildsAhead ? 0
                   : root.warmsAhead ? 2 * (root.rowBuffer + root.cardHeight + root.spacing)
                                       + (rows.headerItem ? rows.headerItem.height : 0)
                   : root.rowBuffer
        onMovementStarted: root.warmsAhead = false
        // At once, not on the next turn: the places are final now, and a
        // click already queued behind the last step must find them.
        onMovementEnded: root.reportFrames()
        // No rows while the grid is still being made: its width (and so its
        // columns) is not yet the laid-out one, and rows made for it would
        // be made again.
        model: root.completed && root.width > 0 ? root.rowCount : 0
        spacing: root.spacing
        T.ScrollBar.vertical: ThemeScrollBar { policy: T.ScrollBar.AsNeeded }
        onContentYChanged: {
            repaint.update()
            root.reportFramesLater()
        }
        onWidthChanged: root.reportFramesLater()

        header: Column {
            // The list keeps its place when the header's height changes, so
            // a header that grows while its top shows (a summary wrapping
            // over more lines) would have its top cut: it stays in view.
            property real placedHeight: 0
            width: rows.width
            // Hidden once scrolled out of view: its timeline then paints
            // nothing as cards pass under the pointer and highlight their
            // dots.
            visible: y + height > rows.contentY && y < rows.contentY + rows.height
            onHeightChanged: {
                if (Math.abs(rows.contentY + placedHeight) < 1)
                    rows.contentY = -height
                placedHeight = height
            }
            Loader {
                width: parent.width
                sourceComponent: root.header
            }
            Item {
                width: 1
                height: root.topMargin
            }
        }
        footer: Item {
            width: 1
            height: root.bottomMargin
        }

        delegate: Item {
            id: row
            required property int index
            readonly property bool isCardRow: true
            readonly property alias cells: cellRow.children

            width: rows.width
            height: root.cardHeight
            // Set while the row waits to be reused: it then takes other
            // reminders, which its cards show at once, without easing.
            property bool pooled: false
            Component.onCompleted: root.reportFramesLater()
            ListView.onPooled: pooled = true
            ListView.onReused: {
                pooled = false
                root.reportFramesLater()
            }

            Row {
                id: cellRow
                x: root.sideMargin
                spacing: root.spacing

                Repeater {
                    model: root.columns
                    Loader {
                        id: cell
                        required property int index
                        readonly property int place: row.index * root.columns + index
                        readonly property ReminderCardPresentation card:
                            place < root.presentation.count ? root.presentation.cardAt(place) : null
                        readonly property bool isTile: place === root.presentation.count
                        width: Math.max(root.presentation.columnWidth, 0)
                        height: root.cardHeight
                        sourceComponent: card ? cardShape : isTile ? tileShape : null

                        Component {
                            id: cardShape
                            ReminderCard {
                                id: cardDelegate
                                presentation: cell.card
                                animates: !row.pooled
                                colors: root.colors
                                width: cell.width
                                height: root.cardHeight
                                onOpenRequested: root.presentation.open(presentation.reminderId)
                                onHoverReported: (entered) => root.presentation.hover(presentation.reminderId, entered)
                                onMenuRequested: (x, y) => {
                                    menuHolder.active = true
                                    const menu = menuHolder.item.menu
                                    menu.target = presentation
                                    menu.popup(cardDelegate, x, y)
                                }
                            }
                        }

                        Component {
                            id: tileShape
                            Item {
                                id: tile
                                objectName: "newTile"
                                width: cell.width
                                height: root.cardHeight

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

                                TileLabel {
                                    anchors.centerIn: parent
                                    tint: tileHover.hovered ? root.colors.accent : root.colors.textTertiary
                                }
                            }
                        }
                    }
                }
            }
        }
    }

    // Everything in view moves at each step of a scroll: repainted as one.
    RepaintArea {
        id: repaint
        anchors.fill: rows
        visible: root.scrolls
    }

    // Made with the first right click: most visits open no menu.
    Loader {
        id: menuHolder
        active: false
        sourceComponent: Item {
            readonly property alias menu: menu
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
