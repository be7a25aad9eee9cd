import QtQuick
import QtQuick.Templates as T
import Zorvik

// The screen's content in one scrolling list: `above` (the tiles, sentence
// and charts), then the Habits heading and one row per habit of the range in
// a card, in the order the statistics give them. Only the rows on screen and
// a little beyond are made, and a row that scrolls away is reused for the one
// that scrolls in, so a thousand reminders cost no more to show than a
// screenful.
ListView {
    id: root

    // Rows with the roles of the statistics' habits model.
    property QtObject habits: null
    property Component above: null
    // Room left and right of the content, above it and below it.
    property real sideMargin: 0
    property real topMargin: 0
    property real bottomMargin: 0

    readonly property real innerWidth: Math.max(0, width - 2 * sideMargin)

    // The content above the rows grows and shrinks after the list is made
    // (the sentence comes in, a range without focus drops its chart), and the
    // list moves its origin then: a list at its top stays at its top.
    property real lastOriginY: 0
    onOriginYChanged: {
        if (contentY <= lastOriginY + 0.5)
            contentY = originY
        lastOriginY = originY
    }
    Component.onCompleted: lastOriginY = originY

    // The rows come once the list has its height. Given its rows as it was
    // made, inside a screen not laid out yet (the figures read ahead of the
    // screen), the list made some three hundred rows for a screenful.
    property bool laidOut: false
    onHeightChanged: if (height > 0) laidOut = true
    model: laidOut ? habits : null

    clip: true
    reuseItems: true
    boundsBehavior: Flickable.StopAtBounds
    T.ScrollBar.vertical: ThemeScrollBar { policy: T.ScrollBar.AsNeeded }

    header: Item {
        // Everything above the rows is made and laid out.
        readonly property bool complete: !aboveLoader.active || aboveLoader.status === Loader.Ready
        width: root.width
        height: column.height
        Column {
            id: column
            x: root.sideMargin
            width: root.innerWidth
            topPadding: root.topMargin
            bottomPadding: root.count > 0 ? 10 : 0
            spacing: 24

            Loader {
                id: aboveLoader
                width: parent.width
                active: root.above !== null
                sourceComponent: root.above
                visible: active
            }
            Column {
                width: parent.width
                spacing: 10
                SectionTitle { title: "Habits" }
                Text {
                    visible: root.count === 0
                    text: qsTr("No alerts in this range")
                    font.pixelSize: 13
                    color: Theme.colors.textSecondary
                }
            }
        }
    }
    footer: Item {
        width: root.width
        height: root.bottomMargin
    }

    // The card behind the rows covers only the part of them in view (and a
    // little more, so its rounded ends and shadow stay out of sight): a card
    // as tall as a thousand rows would make its shadow as tall.
    ThemeCard {
        id: card
        parent: root.contentItem
        readonly property real rowsTop: root.headerItem ? root.headerItem.y + root.headerItem.height : 0
        readonly property real rowsBottom: root.footerItem ? root.footerItem.y : rowsTop
        readonly property real shownTop: Math.max(rowsTop, root.contentY - 40)
        readonly property real shownBottom: Math.min(rowsBottom, root.contentY + root.height + 40)
        z: -1
        visible: root.count > 0 && shownBottom > shownTop
        x: root.sideMargin
        y: shownTop
        width: root.innerWidth
        height: Math.max(0, shownBottom - shownTop)
        cornerRadius: 14
    }

    delegate: Item {
        id: slot
        required property int index
        required property string title
        required property string badge
        required property bool deleted
        required property string symbol
        required property string countsText
        required property string missedText
        required property real rate
        required property string percentText

        width: root.width
        height: rowColumn.height

        Column {
            id: rowColumn
            x: root.sideMargin
            width: root.innerWidth
            Rectangle {
                visible: slot.index > 0
                x: 58
                width: parent.width - 58
                height: 1
                color: Theme.colors.track
            }
            HabitRow {
                width: parent.width
                height: implicitHeight
                title: slot.title
                badge: slot.badge
                deleted: slot.deleted
                symbol: slot.symbol
                countsText: slot.countsText
                missedText: slot.missedText
                rate: slot.rate
                percentText: slot.percentText
            }
        }
    }
}
