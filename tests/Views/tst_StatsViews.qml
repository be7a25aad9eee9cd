import QtQuick
import QtTest
import Zorvik

TestCase {
    id: testCase
    name: "StatsViews"
    when: windowShown
    visible: true
    width: 700
    height: 400

    Component { id: habitsComponent; HabitsList { width: 600; height: 380 } }
    Component { id: rowsComponent; ListModel {} }
    Component { id: ringComponent; DoneRing {} }
    Component { id: segmentedComponent; StatsSegmented { labels: ["Today", "Week", "Month"] } }
    // The card as the charts hold it: its width bound to its column's.
    Component {
        id: chartCardComponent
        Column {
            id: column
            width: 600
            property alias card: card
            StatsChartCard {
                id: card
                width: column.width
                title: "Focus"
                legend: [{ "title": "Minutes", "color": "steelblue", "isDot": false }]
                Item { anchors.fill: parent }
            }
        }
    }

    SignalSpy { id: pickedSpy; signalName: "picked" }

    function habit(title, extra) {
        const h = { title: title, badge: "Work", deleted: false, symbol: "drop", countsText: "3 done · 1 missed",
                    missedText: "", rate: 0.75, percentText: "75%" }
        for (const key in extra)
            h[key] = extra[key]
        return h
    }

    // The rows as the statistics' habits model gives them.
    function habitRows(list) {
        const model = createTemporaryObject(rowsComponent, testCase)
        for (const h of list)
            model.append(h)
        return model
    }

    function find(item, predicate) {
        if (predicate(item))
            return item
        for (let i = 0; i < item.children.length; ++i) {
            const found = find(item.children[i], predicate)
            if (found)
                return found
        }
        return null
    }

    function findAll(item, predicate, result) {
        result = result || []
        if (predicate(item))
            result.push(item)
        for (let i = 0; i < item.children.length; ++i)
            findAll(item.children[i], predicate, result)
        return result
    }

    function test_emptyHabitsShowTheSentenceAndNoCard() {
        const list = createTemporaryObject(habitsComponent, testCase, { habits: habitRows([]) })
        waitForRendering(list)
        verify(find(list, i => i.text === "No alerts in this range" && i.visible))
        const card = find(list, i => i instanceof ThemeCard)
        verify(card && !card.visible)
    }

    function test_dividersSitBetweenRows() {
        const list = createTemporaryObject(habitsComponent, testCase,
                                           { habits: habitRows([habit("A"), habit("B"), habit("C")]) })
        waitForRendering(list)
        const rows = findAll(list, i => i instanceof HabitRow)
        compare(rows.length, 3)
        const dividers = findAll(list, i => i.height === 1 && i.x === 58 && i.visible)
        compare(dividers.length, 2)
        const bar = find(rows[0], i => i.objectName === "rateBar")
        compare(bar.children[1].width, 110 * 0.75)
    }

    function test_deletedAndMostlyMissedRows() {
        const list = createTemporaryObject(habitsComponent, testCase, { habits: habitRows([
            habit("Gone", { badge: "Deleted", deleted: true }),
            habit("Late", { missedText: "Mostly missed 9 PM–11 PM" }) ]) })
        waitForRendering(list)
        const rows = findAll(list, i => i instanceof HabitRow)
        compare(rows[0].opacity, 0.7)
        compare(rows[1].opacity, 1)
        const window = find(rows[1], i => i.text === "Mostly missed 9 PM–11 PM")
        verify(window && window.visible)
        // The counts move to the right side, so they show once.
        compare(findAll(rows[1], i => i.text === "3 done · 1 missed" && i.visible).length, 1)
    }

    // A thousand habits make about a screenful of rows; the card behind them
    // covers the rows in view, and the last row shows at the end.
    function test_longListMakesOnlyTheRowsInView() {
        const many = []
        for (let i = 0; i < 1000; ++i)
            many.push(habit("Habit " + (i + 1)))
        const list = createTemporaryObject(habitsComponent, testCase, { habits: habitRows(many) })
        waitForRendering(list)
        const made = findAll(list, i => i instanceof HabitRow && i.visible)
        verify(made.length > 3 && made.length < 30, "rows made: " + made.length)
        const card = find(list, i => i instanceof ThemeCard)
        verify(card.visible)
        verify(card.height < 2 * list.height)

        list.positionViewAtEnd()
        waitForRendering(list)
        const last = findAll(list, i => i instanceof HabitRow && i.visible && i.title === "Habit 1000")
        compare(last.length, 1)
        const bottom = last[0].mapToItem(list, 0, last[0].height).y
        verify(bottom <= list.height && bottom > list.height - 60, "last row ends at " + bottom)
        // The card ends with the last row.
        const cardBottom = card.mapToItem(list, 0, card.height).y
        compare(cardBottom, bottom)
        verify(findAll(list, i => i instanceof HabitRow && i.visible).length < 30)
    }

    function test_ringWithoutAlertsHasNoText() {
        const ring = createTemporaryObject(ringComponent, testCase, { rate: -1, rateText: "0%" })
        waitForRendering(ring)
        verify(!find(ring, i => i instanceof Text && i.text !== ""))
        ring.rate = 0.5
        ring.rateText = "50%"
        verify(find(ring, i => i instanceof Text && i.text === "50%"))
    }

    function test_segmentsReportTheirIndex() {
        const picker = createTemporaryObject(segmentedComponent, testCase, { currentIndex: 1 })
        pickedSpy.target = picker
        pickedSpy.clear()
        waitForRendering(picker)
        const month = find(picker, i => i.modelData === "Month")
        mouseClick(month)
        compare(pickedSpy.count, 1)
        compare(pickedSpy.signalArguments[0][0], 2)
    }

    function test_chartCardTakesItsWidthFromOutside() {
        failOnWarning(/Binding loop/)
        const column = createTemporaryObject(chartCardComponent, testCase)
        verify(column)
        const card = column.card
        compare(card.width, 600)
        verify(card.implicitWidth > 32 && card.implicitWidth < 600)
    }
}
