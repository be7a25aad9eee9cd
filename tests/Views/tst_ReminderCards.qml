import QtQuick
import QtTest
import Zorvik
import ZorvikTest

TestCase {
    id: testCase
    name: "ReminderCards"
    width: 820
    height: 600
    when: windowShown
    visible: true

    Component { id: ringComponent; CountdownRing {} }
    Component { id: cardComponent; ReminderCard { width: 300; height: 152 } }
    Component { id: gridComponent; RemindersGrid { width: 800 } }
    Component { id: headerComponent; Item { objectName: "gridHeader"; width: 10; height: 120 } }
    Component { id: timelineComponent; DayTimeline { width: 800 } }
    Component { id: emptyComponent; RemindersEmptyView { width: 600; height: 500 } }

    function find(item, name) {
        if (item.objectName === name)
            return item
        for (var i = 0; i < item.children.length; ++i) {
            var found = find(item.children[i], name)
            if (found)
                return found
        }
        return null
    }

    function findAll(item, name, into) {
        if (item.objectName === name)
            into.push(item)
        for (var i = 0; i < item.children.length; ++i)
            findAll(item.children[i], name, into)
        return into
    }

    function texts(item, into) {
        if (item.visible === false)
            return into
        if (item.text !== undefined && item.text !== "")
            into.push(item.text)
        for (var i = 0; i < item.children.length; ++i)
            texts(item.children[i], into)
        return into
    }

    function test_ringStates_data() {
        return [
            { tag: "absent", hasProgress: false, progress: 0, muted: false, disc: false, arc: false, symbol: "textTertiary" },
            { tag: "absentMuted", hasProgress: false, progress: 0, muted: true, disc: false, arc: false, symbol: "textTertiary" },
            { tag: "empty", hasProgress: true, progress: 0, muted: false, disc: true, arc: false, symbol: "accent" },
            { tag: "half", hasProgress: true, progress: 0.5, muted: false, disc: true, arc: true, symbol: "accent" },
            { tag: "mutedFull", hasProgress: true, progress: 1, muted: true, disc: true, arc: true, symbol: "textSecondary" },
        ]
    }

    function test_ringStates(data) {
        var ring = createTemporaryObject(ringComponent, testCase, { hasProgress: data.hasProgress,
            progress: data.progress, isMuted: data.muted, size: 40, lineWidth: 6 })
        tryCompare(ring, "shownProgress", data.hasProgress ? data.progress : 0, 10000)
        compare(find(ring, "disc").visible, data.disc)
        compare(find(ring, "arc").visible, data.arc)
        compare(find(ring, "track").visible, true)
        var symbol = find(ring, "symbol")
        compare(symbol.color, Theme.colors[data.symbol])
        // The symbol follows the size; the disc keeps its 4-point inset.
        compare(symbol.pointSize, 16.8)
        compare(find(ring, "disc").width, 32)
    }

    function test_cardShowsItsLines() {
        var p = ReminderViews.card("Stretch", true, 9, 30, ["done", "missed", "coming", "coming"])
        var card = createTemporaryObject(cardComponent, testCase, { presentation: p })
        var shown = texts(card, [])
        verify(shown.indexOf("Stretch") >= 0, shown)
        verify(shown.indexOf("1 of 2") >= 0, shown)
        verify(shown.indexOf("4 today") >= 0, shown)
        verify(shown.indexOf("Next 10:30 AM") >= 0, shown)
        verify(shown.indexOf("every 30 min") >= 0, shown)
        compare(card.Accessible.name, "Stretch, on, Next at 10:30 AM, 1 of 2 done so far")
    }

    // The note's tooltip, with room above and below the card: it opens
    // under the note, leaving the note and the card's title in sight.
    function test_noteTooltipLeavesTitleAndNoteInSight() {
        var p = ReminderViews.card("Stretch", true, 9, 30, [])
        var card = createTemporaryObject(cardComponent, testCase, { presentation: p, x: 40, y: 200 })
        waitForRendering(card)
        var note = find(card, "note")
        var lazy = null
        for (var i = 0; i < note.children.length; ++i)
            if (note.children[i].toolTip !== undefined)
                lazy = note.children[i]
        verify(lazy)
        mouseMove(note, 12, 4)
        tryVerify(function() { return lazy.toolTip !== null && lazy.toolTip.opened }, 3000)
        var tip = lazy.toolTip.background
        var tipTop = tip.mapToItem(null, 0, 0)
        var tipRect = Qt.rect(tipTop.x, tipTop.y, tip.width, tip.height)
        for (var name of ["title", "note"]) {
            var item = find(card, name)
            var at = item.mapToItem(null, 0, 0)
            var apart = tipRect.y >= at.y + item.height || tipRect.y + tipRect.height <= at.y
                || tipRect.x >= at.x + item.width || tipRect.x + tipRect.width <= at.x
            verify(apart, "the tooltip at " + tipRect + " covers the " + name + " at " + at)
        }
        verify(tipRect.y > note.mapToItem(null, 0, note.height).y, "the tooltip is under the note")
        mouseMove(testCase, 1, 1)
        tryVerify(function() { return !lazy.toolTip.visible })
    }

    function test_offCardDimsTextButNotRingOrSwitch() {
        var p = ReminderViews.card("Resting", false, 9, 30, ["coming"])
        var card = createTemporaryObject(cardComponent, testCase, { presentation: p })
        var shown = texts(card, [])
        verify(shown.indexOf("Off") >= 0, shown)
        compare(find(card, "title").parent.opacity, Theme.disabledOpacity)
        compare(find(card, "switch").opacity, 1)
        compare(find(card, "switch").checked, false)
    }

    function test_switchSavesAndClickElsewhereOpens() {
        var p = ReminderViews.card("Stretch", true, 9, 30, [])
        var card = createTemporaryObject(cardComponent, testCase, { presentation: p })
        var opened = createTemporaryObject(signalSpyComponent, testCase, { target: card, signalName: "openRequested" })
        var toggle = find(card, "switch")
        mouseClick(toggle)
        compare(p.isOn, false)
        compare(ReminderViews.storedIsOn(p.reminderId), false)
        compare(toggle.checked, false)
        compare(opened.count, 0)
        mouseClick(card, 150, 120)
        compare(opened.count, 1)
    }

    Component { id: signalSpyComponent; SignalSpy {} }

    function test_gridLaysOutCardsAndEndsWithTheTile() {
        var g = ReminderViews.grid(3)
        var grid = createTemporaryObject(gridComponent, testCase, { presentation: g })
        compare(g.columns, 3)
        var cards = findAll(grid, "title", [])
        compare(cards.length, 3)
        var tile = find(grid, "newTile")
        verify(tile !== null)
        var frames = createTemporaryObject(signalSpyComponent, testCase, { target: g, signalName: "frameReported" })
        grid.reportFrames()
        compare(frames.count, 4)
        var requested = createTemporaryObject(signalSpyComponent, testCase, { target: g, signalName: "newRequested" })
        mouseClick(tile)
        compare(requested.count, 1)
    }

    function test_gridMenuIsMadeOnTheFirstRightClickForThatCard() {
        var g = ReminderViews.grid(2)
        var grid = createTemporaryObject(gridComponent, testCase, { presentation: g })
        compare(findChild(grid, "cardMenu"), null)
        var cardItems = findAll(grid, "reminderCard", [])
        mouseClick(cardItems[1], 100, 60, Qt.RightButton)
        var menu = findChild(grid, "cardMenu")
        verify(menu !== null)
        tryCompare(menu, "opened", true)
        compare(menu.target, g.cards[1])
        menu.close()
    }

    function test_scrollingGridMakesOnlyTheRowsInView() {
        var g = ReminderViews.grid(60)
        var grid = createTemporaryObject(gridComponent, testCase,
                                         { presentation: g, scrolls: true, height: 400 })
        compare(g.columns, 3)
        var made = findAll(grid, "reminderCard", []).length
        verify(made > 0 && made < 30, "made " + made + " of 60 cards")
    }

    // The header (the today header with its timeline) scrolls with the
    // cards; out of view it hides, so that nothing in it is drawn while the
    // cards pass, and it shows again as it scrolls back in.
    function test_scrolledAwayHeaderHidesUntilItComesBack() {
        var g = ReminderViews.grid(60)
        var grid = createTemporaryObject(gridComponent, testCase,
                                         { presentation: g, scrolls: true, height: 400, header: headerComponent })
        var rows = find(grid, "gridRows")
        var header = find(grid, "gridHeader")
        verify(header !== null)
        verify(header.visible)
        rows.contentY = rows.originY + 119
        verify(header.visible, "a row of the header still shows")
        rows.contentY = rows.originY + 121
        verify(!header.visible)
        rows.contentY = rows.originY + 2000
        verify(!header.visible)
        rows.contentY = rows.originY + 60
        verify(header.visible)
    }

    function test_gridHidesTheEditedCardAndKeepsItsPlace() {
        var g = ReminderViews.grid(2)
        var grid = createTemporaryObject(gridComponent, testCase, { presentation: g, width: 400 })
        compare(g.columns, 1)
        var tile = find(grid, "newTile")
        var tileY = tile.y
        ReminderViews.hide(g, g.cards[0].reminderId)
        var hidden = g.cards[0]
        compare(hidden.hidden, true)
        compare(g.cards[1].hidden, false)
        // The hidden card leaves its gap: the tile does not move up.
        compare(tile.y, tileY)
        var cardItems = findAll(grid, "reminderCard", [])
        compare(cardItems[0].opacity, 0)
        compare(cardItems[1].opacity, 1)
    }

    function test_timelineDrawsLabelsDotsAndNow() {
        var t = ReminderViews.timeline()
        var timeline = createTemporaryObject(timelineComponent, testCase, { presentation: t })
        compare(timeline.height, 56)
        var labels = findAll(timeline, "hourLabel", []).map(function(l) { return l.text })
        compare(labels, ["9:00 AM", "11:00 AM", "1:00 PM", "3:00 PM", "5:00 PM"])
        compare(t.dotCount, 4)
        verify(find(timeline, "timelineCanvas").visible)
        var marker = find(timeline, "nowMarker")
        verify(marker.visible)
        fuzzyCompare(marker.x + marker.width / 2, 350, 0.5)
        compare(timeline.Accessible.name, "Today: 2 of 4 done, 1 still to come")
    }

    // The dots are painted in one item, which finds the dot under the
    // pointer: hovering one shows its reminders as a tooltip, clicking one
    // opens the list; between the dots neither shows.
    function test_timelineDotsShowTheirTooltipAndDetails() {
        var t = ReminderViews.timeline()
        var timeline = createTemporaryObject(timelineComponent, testCase, { presentation: t, y: 100 })
        waitForRendering(timeline)
        var canvas = find(timeline, "timelineCanvas")
        // 9:00 to 17:00 on 800 points; the 10:00 dot is at 100, 11:00 at 200.
        mouseMove(timeline, 103, 32)
        compare(canvas.hasHovered, true)
        var tip = find(timeline, "dotTip").item.resources[0]
        tryCompare(tip, "visible", true)
        compare(tip.text, "Drink water \u00B7 10:00 AM \u00B7 Done\nStretch \u00B7 10:00 AM \u00B7 Missed")
        var anchor = find(timeline, "hoveredDot")
        compare(anchor.x + anchor.width / 2, 100)

        mouseMove(timeline, 150, 30)
        compare(canvas.hasHovered, false)
        tryCompare(tip, "visible", false)

        mouseClick(timeline, 150, 30)
        compare(canvas.showsDetails, false, "a click between the dots opens nothing")
        mouseClick(timeline, 198, 31)
        var details = findChild(timeline, "dotDetails")
        verify(details)
        tryCompare(details, "opened", true)
        compare(findChild(details.contentItem, "detailsTime").text, "11:00 AM")
        var rows = findAll(details.contentItem, "detailsRow", [])
        compare(rows.length, 1)
        compare(texts(rows[0], []).slice(-2), ["Stretch", "Missed"]) // after the state symbol
        mouseMove(timeline, 200, 30)
        compare(canvas.hasHovered, true)
        verify(!tip.visible, "no tooltip over the open list")

        // A click elsewhere dismisses it.
        mouseClick(testCase, 400, 500)
        tryCompare(details, "visible", false)
        compare(canvas.showsDetails, false)
    }

    function test_emptyStateOffersLibraryCreateAndPopular() {
        var e = ReminderViews.empty(true)
        var empty = createTemporaryObject(emptyComponent, testCase, { presentation: e })
        var shown = texts(empty, [])
        verify(shown.indexOf("No private reminders yet") >= 0, shown)
        verify(shown.indexOf("Browse Library") >= 0, shown)
        verify(shown.indexOf("Create Your Own") >= 0, shown)
        compare(findAll(empty, "popularRow", []).length, 3)
        var before = ReminderViews.storedCount(true)
        mouseClick(findAll(empty, "add", [])[0])
        compare(ReminderViews.storedCount(true), before + 1)
    }
}
