import QtQuick
import QtTest
import Zorvik
import ZorvikTest

TestCase {
    id: testCase
    name: "RemindersScreen"
    width: 1000
    height: 760
    when: windowShown
    visible: true

    // A scroll of the 300-card grid takes over 7 s to come to rest in a
    // sanitizer build; the wait ends as soon as it does.
    readonly property int restTimeout: 30000

    Component { id: screenComponent; RemindersScreen { anchors.fill: parent } }
    // Counts the places a grid reports while its rows move.
    Component {
        id: movingReportsComponent
        Connections {
            property Item rows
            property int count: 0
            function onFrameReported() {
                if (rows.moving)
                    ++count
            }
        }
    }
    // The screen as the main window holds it: Escape that nothing inside
    // takes closes the window.
    Component {
        id: windowComponent
        FocusScope {
            id: holder
            required property RemindersScreenPresentation presentation
            property alias screen: inner
            property int closes: 0
            anchors.fill: parent
            focus: true
            Keys.onEscapePressed: closes++
            RemindersScreen { id: inner; anchors.fill: parent; presentation: holder.presentation }
        }
    }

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

    // The first item of that name that is on screen: the empty state and the
    // grid each have a header, and only one of them shows.
    function findShown(item, name) {
        if (item.visible === false)
            return null
        if (item.objectName === name)
            return item
        for (var i = 0; i < item.children.length; ++i) {
            var found = findShown(item.children[i], name)
            if (found)
                return found
        }
        return null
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

    function makeScreen(isPrivate, count) {
        var presentation = RemindersScreens.screen(isPrivate, count)
        var screen = createTemporaryObject(screenComponent, testCase, { presentation: presentation })
        verify(screen)
        waitForRendering(screen)
        return screen
    }

    function overlay(screen) {
        return find(screen, "editorFrame").parent
    }

    // Opens the editor and waits until it has grown in.
    function opened(screen, open) {
        open()
        tryVerify(function() { return find(screen, "nameField") !== null })
        tryCompare(overlay(screen), "progress", 1, 10000)
        return find(screen, "nameField")
    }

    function type(text) {
        for (var i = 0; i < text.length; ++i)
            keyClick(text[i])
    }

    function test_emptyKindOpensANewReminderOfItsKind() {
        var screen = makeScreen(true, 0)
        var shown = texts(screen, [])
        verify(shown.indexOf("PRIVATE REMINDERS") >= 0, shown)
        verify(shown.indexOf("Good morning, Ada") >= 0, shown)
        compare(screen.presentation.hasReminders, false)
        var name = opened(screen, function() { keyClick(Qt.Key_N, Qt.ControlModifier) })
        compare(screen.presentation.editor.isNew, true)
        compare(screen.presentation.editor.draft.isPrivate, true)
        verify(name.activeFocus, "the name field takes the keys")
        compare(find(screen, "deleteButton").visible, false)
        compare(overlay(screen).motion, "scale", "no tile frame on the empty state: " + screen.presentation.source)
    }

    function test_escapeDropsTypedChangesAtOnce() {
        var screen = makeScreen(false, 2)
        opened(screen, function() { screen.presentation.openNew() })
        type("Walk")
        compare(screen.presentation.editor.draft.title, "Walk")
        compare(RemindersScreens.guard.isDirty, true)
        keyClick(Qt.Key_Escape)
        compare(screen.presentation.isConfirmingDiscard, false)
        compare(screen.presentation.editorOpen, false)
        compare(RemindersScreens.guard.isDirty, false)
        compare(RemindersScreens.storedCount(), 2)
        tryCompare(overlay(screen), "visible", false, 10000)
    }

    function test_escapeClosesTheWindowOnlyWhereTheEditorDoesNotTakeIt() {
        var holder = createTemporaryObject(windowComponent, testCase,
                                           { presentation: RemindersScreens.screen(false, 2) })
        verify(holder)
        waitForRendering(holder)
        holder.forceActiveFocus()
        opened(holder.screen, function() { holder.screen.presentation.openNew() })
        keyClick(Qt.Key_Escape)
        compare(holder.screen.presentation.editorOpen, false)
        compare(holder.closes, 0, "the editor took the key")
        tryCompare(overlay(holder.screen), "visible", false, 10000)
        keyClick(Qt.Key_Escape)
        compare(holder.closes, 1, "with the editor gone Escape reaches the window")
    }

    function test_dimLayerAsksBeforeChangesGo() {
        var screen = makeScreen(false, 2)
        opened(screen, function() { screen.presentation.openNew() })
        mouseClick(screen, 20, screen.height - 20)
        compare(screen.presentation.editorOpen, false, "a clean draft closes at once")

        opened(screen, function() { screen.presentation.openNew() })
        type("Walk")
        mouseClick(screen, 20, screen.height - 20)
        compare(screen.presentation.isConfirmingDiscard, true)
        tryCompare(findChild(screen, "discardDialog"), "opened", true)
        screen.presentation.keepEditing()
        tryCompare(findChild(screen, "discardDialog"), "visible", false)
        compare(screen.presentation.editorOpen, true)
        compare(screen.presentation.editor.draft.title, "Walk")

        mouseClick(screen, 20, screen.height - 20)
        tryCompare(findChild(screen, "discardDialog"), "opened", true)
        screen.presentation.discardChanges()
        compare(screen.presentation.editorOpen, false)
        compare(RemindersScreens.guard.isDirty, false)
    }

    function test_headerButtonsCarryTheirHelp() {
        var screen = makeScreen(false, 2)
        var change = findShown(screen, "changeWorkingHours")
        verify(change)
        mouseMove(change, change.width / 2, change.height / 2)
        tryVerify(function() { return change.helpShown })
        compare(change.help, "Change working hours in Settings")
        compare(change.Accessible.name, "Change working hours")

        screen.presentation.saveGoal("Ship it")
        tryVerify(function() {
            var shown = texts(screen, [])
            return shown.indexOf("Ship it") >= 0
        })
        // The edit and clear buttons come with the pointer over the goal.
        var today = null
        function collect(item) {
            if (item.visible === false)
                return
            if (item.text === "Ship it")
                today = item
            for (var i = 0; i < item.children.length; ++i)
                collect(item.children[i])
        }
        collect(screen)
        verify(today.visible)
        verify(today)
        mouseMove(today, 4, today.height / 2)
        tryVerify(function() { return findShown(screen, "editGoal") !== null })
        var edit = findShown(screen, "editGoal")
        var clear = findShown(screen, "clearGoal")
        // The row places the buttons after the goal once it lays out again.
        tryVerify(function() { return edit.x > 0 && clear.x > edit.x })
        mouseMove(edit, edit.width / 2, edit.height / 2)
        tryVerify(function() { return edit.helpShown })
        compare(edit.help, "Edit the goal")
        mouseMove(clear, clear.width / 2, clear.height / 2)
        tryVerify(function() { return clear.helpShown })
        compare(clear.help, "Clear the goal")
        screen.presentation.clearGoal()
    }

    // "Set today's goal" and the edit button open the goal's field with the
    // keys in it: Return keeps what was typed, Escape leaves the goal as it
    // was.
    function test_goalIsWrittenAndEditedInTheHeader() {
        var screen = makeScreen(false, 2)
        compare(findShown(screen, "goalField"), null)
        mouseClick(findShown(screen, "setGoal"))
        var field = findShown(screen, "goalField")
        verify(field)
        verify(field.activeFocus, "the field takes the keys")
        compare(field.text, "")
        type("Ship it")
        keyClick(Qt.Key_Return)
        compare(screen.presentation.goalText, "Ship it")
        compare(findShown(screen, "goalField"), null)

        var goal = null
        function collect(item) {
            if (item.visible === false)
                return
            if (item.text === "Ship it")
                goal = item
            for (var i = 0; i < item.children.length; ++i)
                collect(item.children[i])
        }
        collect(screen)
        verify(goal)
        mouseMove(goal, 4, goal.height / 2)
        tryVerify(function() { return findShown(screen, "editGoal") !== null })
        var edit = findShown(screen, "editGoal")
        tryVerify(function() { return edit.x > 0 })
        mouseClick(edit)
        field = findShown(screen, "goalField")
        verify(field)
        compare(field.text, "Ship it")
        verify(field.activeFocus)
        type(" now")
        keyClick(Qt.Key_Escape)
        compare(findShown(screen, "goalField"), null)
        compare(screen.presentation.goalText, "Ship it")
        screen.presentation.clearGoal()
    }

    // Rows below the view are made ahead of scrolling once the screen has
    // been drawn.
    function test_gridMakesRowsBelowTheViewOnceDrawn() {
        var screen = makeScreen(false, 30)
        var rows = find(screen, "gridRows")
        verify(rows)
        tryVerify(function() {
            var made = rows.contentItem.children
            for (var i = 0; i < made.length; ++i) {
                if (made[i].isCardRow && made[i].visible && made[i].y >= rows.contentY + rows.height)
                    return true
            }
            return false
        })
    }

    // Before the grid first moves, it makes the rows a scroll will show:
    // scrolling on reuses them and makes no row between two frames.
    function test_gridScrollsOnRowsMadeBeforeItMoved() {
        var screen = makeScreen(false, 300)
        var rows = find(screen, "gridRows")
        verify(rows)
        function madeRows() {
            var list = []
            var made = rows.contentItem.children
            for (var i = 0; i < made.length; ++i) {
                if (made[i].isCardRow)
                    list.push(made[i])
            }
            return list
        }
        // Made, each in its place: a row still being made has none yet.
        tryVerify(function() {
            var list = madeRows()
            var places = {}
            var reach = rows.contentY
            for (var i = 0; i < list.length; ++i) {
                places[list[i].y] = true
                reach = Math.max(reach, list[i].y + list[i].height)
            }
            return Object.keys(places).length === list.length
                && reach >= rows.contentY + rows.height + rows.headerItem.height + 2 * 320
        }, 5000, "rows made ahead")
        var before = madeRows()

        for (var step = 0; step < 60 && rows.contentY < 3 * rows.height; ++step) {
            mouseWheel(rows, rows.width / 2, rows.height / 2, 0, -120)
            wait(0)
        }
        tryVerify(function() { return !rows.moving }, restTimeout)
        verify(rows.contentY > 2 * rows.height, "scrolled " + rows.contentY)
        var after = madeRows()
        for (var j = 0; j < after.length; ++j)
            verify(before.indexOf(after[j]) >= 0, "a row made while scrolling, at " + after[j].y)
    }

    // A scroll reports no card's place at its steps, only once the grid
    // comes to rest: a card opened then grows the editor from where it is,
    // where it was not before the scroll.
    function test_cardOpenedAfterAScrollGrowsFromWhereItIs() {
        var screen = makeScreen(false, 300)
        var rows = find(screen, "gridRows")
        verify(rows)
        var whileMoving = createTemporaryObject(movingReportsComponent, testCase,
                                                { target: screen.presentation.grid, rows: rows })
        for (var step = 0; step < 20; ++step) {
            mouseWheel(rows, rows.width / 2, rows.height / 2, 0, -120)
            wait(0)
        }
        tryVerify(function() { return !rows.moving }, restTimeout)
        compare(whileMoving.count, 0, "places reported while scrolling")
        verify(rows.contentY > rows.height, "scrolled " + rows.contentY)

        // A card wholly in view.
        var card = null
        var cards = findAll(rows, "reminderCard", [])
        for (var i = 0; i < cards.length && !card; ++i) {
            var box = cards[i].mapToItem(rows, 0, 0, cards[i].width, cards[i].height)
            if (cards[i].visible && box.y >= 0 && box.y + box.height <= rows.height)
                card = cards[i]
        }
        verify(card, "a card in view")
        var frame = card.mapToItem(screen, 0, 0, card.width, card.height)
        opened(screen, function() { mouseClick(card, card.width / 2, card.height - 10) })
        var source = screen.presentation.source
        fuzzyCompare(source.x, frame.x, 0.5)
        fuzzyCompare(source.y, frame.y, 0.5)
        fuzzyCompare(source.width, frame.width, 0.5)
        fuzzyCompare(source.height, frame.height, 0.5)
    }

    // A click that waits behind the scroll's last step is taken in the
    // turn the grid comes to rest: the card's place must be known by then.
    function test_cardClickedAsTheGridComesToRestGrowsFromWhereItIs() {
        var screen = makeScreen(false, 300)
        var rows = find(screen, "gridRows")
        verify(rows)
        var frame = null
        function clickACardInView() {
            rows.movementEnded.disconnect(clickACardInView)
            var cards = findAll(rows, "reminderCard", [])
            for (var i = 0; i < cards.length && !frame; ++i) {
                var box = cards[i].mapToItem(rows, 0, 0, cards[i].width, cards[i].height)
                if (cards[i].visible && box.y >= 0 && box.y + box.height <= rows.height) {
                    frame = cards[i].mapToItem(screen, 0, 0, cards[i].width, cards[i].height)
                    mouseClick(cards[i], cards[i].width / 2, cards[i].height - 10)
                }
            }
        }
        rows.movementEnded.connect(clickACardInView)
        for (var step = 0; step < 20; ++step) {
            mouseWheel(rows, rows.width / 2, rows.height / 2, 0, -120)
            wait(0)
        }
        tryVerify(function() { return frame !== null }, restTimeout, "a card clicked at rest")
        verify(rows.contentY > rows.height, "scrolled " + rows.contentY)
        opened(screen, function() {})
        var source = screen.presentation.source
        fuzzyCompare(source.x, frame.x, 0.5)
        fuzzyCompare(source.y, frame.y, 0.5)
        fuzzyCompare(source.width, frame.width, 0.5)
        fuzzyCompare(source.height, frame.height, 0.5)
    }

    function test_cardSwallowsClicksOnItsEmptySpace() {
        var screen = makeScreen(false, 2)
        opened(screen, function() { screen.presentation.openNew() })
        type("Walk")
        var frame = find(screen, "editorFrame")
        var divider = find(screen, "dayPreview")
        // The card's margin at its top left, its right edge beside the
        // rows, and the gap below the day preview.
        var points = [Qt.point(8, 8), Qt.point(frame.width - 8, frame.height / 2),
                      Qt.point(frame.width / 2, divider.mapToItem(frame, 0, divider.height + 6).y)]
        for (var i = 0; i < points.length; ++i) {
            mouseClick(frame, points[i].x, points[i].y)
            compare(screen.presentation.isConfirmingDiscard, false, "click " + i + " stays in the card")
            compare(screen.presentation.editorOpen, true)
        }
        compare(screen.presentation.editor.draft.title, "Walk")

        mouseClick(screen, 20, screen.height - 20)
        compare(screen.presentation.isConfirmingDiscard, true, "the dim layer around it still asks")
        screen.presentation.keepEditing()
    }

    function test_ctrlReturnSavesAndTheCardAppears() {
        var screen = makeScreen(false, 2)
        opened(screen, function() { screen.presentation.openNew() })
        keyClick(Qt.Key_Return, Qt.ControlModifier)
        compare(screen.presentation.editorOpen, true, "no name, no save")
        type("Walk")
        keyClick(Qt.Key_Return, Qt.ControlModifier)
        compare(screen.presentation.editorOpen, false)
        compare(RemindersScreens.guard.isDirty, false)
        compare(RemindersScreens.storedCount(), 3)
        compare(screen.presentation.grid.cards.length, 3)
    }

    function test_refusedSaveKeepsTheEditorAndSaysWhy() {
        var screen = makeScreen(false, 2)
        RemindersScreens.refuseSaves()
        opened(screen, function() { screen.presentation.openNew() })
        type("Walk")
        mouseClick(find(screen, "saveButton"))
        compare(screen.presentation.editorOpen, true)
        var error = find(screen, "editorError")
        verify(error.visible)
        verify(error.text.indexOf("full") >= 0, error.text)
        compare(RemindersScreens.guard.isDirty, true)
        compare(RemindersScreens.storedCount(), 2)
    }

    function test_cardGrowsIntoTheEditorAndDeleteAsksFirst() {
        var screen = makeScreen(false, 2)
        var id = screen.presentation.grid.cards[0].reminderId
        verify(screen.presentation.source.width === 0)
        opened(screen, function() { screen.presentation.open(id) })
        compare(overlay(screen).motion, "grow")
        compare(screen.presentation.editor.draft.title, "Drink water")
        mouseClick(find(screen, "deleteButton"))
        compare(screen.presentation.isConfirmingDelete, true)
        compare(screen.presentation.pendingDeletionTitle, "Drink water")
        tryCompare(findChild(screen, "deleteDialog"), "opened", true)
        verify(screen.presentation.confirmDelete())
        compare(screen.presentation.editorOpen, false)
        compare(overlay(screen).motion, "scale", "nothing to shrink into")
        compare(RemindersScreens.storedCount(), 1)
        tryCompare(overlay(screen), "visible", false, 10000)
    }

    function test_refusedDeleteKeepsTheEditor() {
        var screen = makeScreen(false, 2)
        RemindersScreens.refuseDeletes()
        var id = screen.presentation.grid.cards[0].reminderId
        opened(screen, function() { screen.presentation.open(id) })
        mouseClick(find(screen, "deleteButton"))
        verify(!screen.presentation.confirmDelete())
        compare(screen.presentation.editorOpen, true)
        verify(find(screen, "editorError").visible)
        compare(RemindersScreens.storedCount(), 2)
        compare(screen.presentation.grid.cards.length, 2)
    }

    // The software scene graph draws no blur: the screen behind the editor
    // must still show, under a frosted veil, instead of coming out blank.
    function test_screenBehindTheEditorShowsUnderTheSoftwareRenderer() {
        var screen = makeScreen(false, 2)
        var title = find(find(screen, "reminderCard"), "title")
        var box = title.mapToItem(screen, 0, 0)
        opened(screen, function() { screen.presentation.openNew() })
        verify(find(screen, "frostStandIn").visible)
        var right = Math.min(box.x + title.width, find(screen, "editorFrame").mapToItem(screen, 0, 0).x - 4)
        verify(right - box.x > 20, "the card's title lies beside the editor")
        waitForRendering(screen)
        var image = grabImage(screen)
        // Ink: clearly darker than the veiled card around the text.
        var paper = image.pixel(box.x - 4, box.y + title.height / 2).r
        var inked = 0
        for (var x = box.x; x < right; x += 1)
            for (var y = box.y; y < box.y + title.height; y += 1)
                if (image.pixel(x, y).r < paper - 0.1)
                    ++inked
        verify(inked > 10, "the card's title behind the editor is not drawn")
    }

    // Thirty reminders due at 11:00: the summary names them all, wrapped
    // between words inside the header, which grows to keep the timeline
    // under it.
    function test_summaryOfManyAtOneTimeWrapsBetweenWords() {
        var presentation = RemindersScreens.sharedTimeScreen(30)
        var screen = createTemporaryObject(screenComponent, testCase, { presentation: presentation })
        waitForRendering(screen)
        var summary = findShown(screen, "summary")
        verify(summary)
        var plain = presentation.summaryRest
        verify(plain.indexOf("Bulk reminder 30 at 11:00") > 0, plain)
        verify(summary.lineCount > 2, "the names run over " + summary.lineCount + " line(s)")
        verify(summary.contentWidth <= summary.width, summary.contentWidth + " wide in " + summary.width)
        verify(!summary.truncated)
        // Lines break between words: the text wraps at word boundaries
        // wherever a word fits on a line, and every word here does.
        compare(summary.wrapMode, Text.Wrap)
        var metrics = Qt.createQmlObject("import QtQuick; TextMetrics {}", summary)
        metrics.font = summary.font
        for (var word of plain.split(" ")) {
            metrics.text = word
            verify(metrics.advanceWidth < summary.width, word)
        }
        // The panel holds the summary with its bottom inset and the day
        // timeline (or its place) below it.
        var header = summary.parent.parent
        var bottom = summary.mapToItem(header, 0, summary.height).y
        verify(bottom + 10 + 18 <= header.height, "summary ends at " + bottom + " of " + header.height)
        compare(header.mapToItem(screen, 0, 0).y, 0)
        // A narrower window wraps the names over more lines: the header grows
        // while shown, and the list still shows it from its top.
        var before = header.height
        screen.anchors.fill = undefined
        screen.width = 560
        screen.height = testCase.height
        tryVerify(function() { return header.height > before }, 5000, "the header grows")
        waitForRendering(screen)
        compare(header.mapToItem(screen, 0, 0).y, 0)
    }

    // --- Contrast on the dark header -----------------------------------------

    function shownHeader(item) {
        if (item.visible === false)
            return null
        if (item.showsSummary !== undefined && item.presentation !== undefined)
            return item
        for (var i = 0; i < item.children.length; ++i) {
            var found = shownHeader(item.children[i])
            if (found)
                return found
        }
        return null
    }

    function shownTexts(item, into) {
        if (item.visible === false || item.opacity === 0)
            return into
        if (item.text !== undefined && item.text !== "" && item.contentWidth !== undefined)
            into.push(item)
        for (var i = 0; i < item.children.length; ++i)
            shownTexts(item.children[i], into)
        return into
    }

    // The part of a text's box its lines take, in `space`.
    function inkBox(text, space) {
        var w = Math.min(text.contentWidth, text.width)
        var h = Math.min(text.contentHeight, text.height)
        var x = (text.horizontalAlignment & Text.AlignRight) ? text.width - w
              : (text.horizontalAlignment & Text.AlignHCenter) ? (text.width - w) / 2 : 0
        var y = (text.verticalAlignment & Text.AlignBottom) ? text.height - h
              : (text.verticalAlignment & Text.AlignVCenter) ? (text.height - h) / 2 : 0
        return text.mapToItem(space, x, y, w, h)
    }

    // Every text of the header and of its day timeline reads at 4.5:1 at
    // least on the pixels it stands on (the band with its glows, the chip,
    // the now marker's fill), and the timeline's dots and elapsed track, like
    // the symbols, at the 3:1 a graphic needs, in either appearance of the
    // window. The Private day's timeline reaches the band's bottom corner,
    // where a glow lightens it.
    function test_headerReadsOnWhatItStandsOn_data() {
        return [
            { tag: "work light", isPrivate: false, dark: false },
            { tag: "private light", isPrivate: true, dark: false },
            { tag: "work dark", isPrivate: false, dark: true },
            { tag: "private dark", isPrivate: true, dark: true }
        ]
    }

    // A check that stops half-way leaves the window's appearance as it was.
    function cleanup() {
        RemindersScreens.setDark(false)
    }

    function test_headerReadsOnWhatItStandsOn(data) {
        RemindersScreens.setDark(data.dark)
        var screen = makeScreen(data.isPrivate, 4)
        var header = shownHeader(screen)
        verify(header)
        var timeline = find(header, "dayTimeline")
        verify(timeline && timeline.visible)
        var canvas = find(timeline, "timelineCanvas")
        var texts = shownTexts(header, [])
        var labels = texts.filter(function(t) { return t.objectName === "hourLabel" })
        verify(labels.length >= 4, "hour labels: " + labels.length)
        verify(texts.some(function(t) { return t.text === timeline.presentation.nowText }), "the now marker")

        var textMarks = texts.map(function(t) {
            // A symbol is a graphic: 3:1.
            var symbol = t.parent && t.parent.pointSize !== undefined && t.parent.name !== undefined
            return { text: t.text, color: t.color, box: inkBox(t, header), least: symbol ? 3 : 4.5 }
        })
        // The dots stand on the band along the track, the now marker aside.
        var strip = timeline.mapToItem(header, 0, 22, timeline.width, 16)
        var dotMarks = [canvas.comingColor, canvas.missedEdgeColor, canvas.doneColor, canvas.elapsedColor]
            .map(function(c) { return { text: "dot " + c, color: c, box: strip, least: 3 } })

        var backdrop = null
        for (var k = 0; k < header.children.length && !backdrop; ++k)
            if (header.children[k].topColor !== undefined)
                backdrop = header.children[k]
        verify(backdrop, "the band behind the header")
        var band = { top: backdrop.topColor, bottom: backdrop.bottomColor,
                     rect: backdrop.mapToItem(header, 0, 0, backdrop.width, backdrop.height) }

        var failures = []
        // The surfaces alone: the texts and the timeline's drawing hidden,
        // then the now marker too.
        var hidden = texts.concat([canvas])
        for (var round of [{ marks: textMarks, more: [] }, { marks: dotMarks, more: [find(timeline, "nowMarker")] }]) {
            var gone = hidden.concat(round.more)
            for (var i = 0; i < gone.length; ++i)
                gone[i].opacity = 0
            waitForRendering(header)
            verify(RemindersScreens.grabSurfaces(header))
            for (i = 0; i < gone.length; ++i)
                gone[i].opacity = 1
            for (i = 0; i < round.marks.length; ++i) {
                var mark = round.marks[i]
                var ratio = RemindersScreens.leastContrast(mark.box, mark.color, band)
                if (ratio < mark.least)
                    failures.push(mark.text + " " + ratio.toFixed(2) + ":1")
            }
        }
        compare(failures, [])
    }
}
