import QtQuick
import QtTest
import Zorvik
import ZorvikTest

TestCase {
    id: testCase
    name: "Library"
    width: 1000
    height: 900
    when: windowShown
    visible: true

    Component {
        id: cardComponent
        LibraryCard {
            width: 340
            title: "Look away"
            details: "Look at something about 6 m (20 ft) away."
            symbol: "eye"
            summary: "Every 20 min · 20s break"
        }
    }
    Component { id: screenComponent; LibraryScreen { width: 967; height: 900 } }
    Component { id: spyComponent; SignalSpy {} }

    function find(item, name) {
        if (item.objectName === name)
            return item
        for (var i = 0; i < item.children.length; ++i) {
            var found = find(item.children[i], name)
            if (found)
                return found
        }
        if (item.contentItem && item.contentItem !== item && item.contentItem.parent !== item) {
            var inContent = find(item.contentItem, name)
            if (inContent)
                return inContent
        }
        return null
    }

    function visibleCount(item, prefix) {
        var count = item.visible && item.objectName.indexOf(prefix) === 0 ? 1 : 0
        if (!item.visible)
            return 0
        for (var i = 0; i < item.children.length; ++i)
            count += visibleCount(item.children[i], prefix)
        return count
    }

    function test_cardAddsAKindUntilItIsOn() {
        var card = createTemporaryObject(cardComponent, testCase, { privateAdded: true })
        var spy = createTemporaryObject(spyComponent, testCase, { target: card, signalName: "addRequested" })
        waitForRendering(card)
        compare(card.height, 140)
        verify(find(card, "workAdd"))
        verify(find(card, "privateMarker"))
        verify(!find(card, "privateAdd"))

        mouseClick(find(card, "workAdd"))
        compare(spy.count, 1)
        compare(spy.signalArguments[0][0], "work")
        mouseClick(find(card, "privateMarker"))
        compare(spy.count, 1)
    }

    function test_cardSummaryAndLongDetailsKeepTheHeight() {
        var card = createTemporaryObject(cardComponent, testCase, {
            details: "A very long description that goes on and on about looking far away, "
                     + "resting the eyes and doing it again and again, well past two lines."
        })
        waitForRendering(card)
        compare(find(card, "cardSummary").text, "Every 20 min · 20s break")
        verify(find(card, "cardDetails").lineCount <= 2)
        compare(card.height, 140)
    }

    function test_searchNarrowsTheSectionsAndShowsNoResults() {
        var presentation = LibraryViews.screen(false)
        var screen = createTemporaryObject(screenComponent, testCase, { presentation: presentation })
        waitForRendering(screen)
        verify(!find(screen, "plannerSection").visible)
        var all = visibleCount(screen, "card_")
        verify(all > 20)

        var field = find(screen, "librarySearch")
        field.forceActiveFocus()
        keyClick(Qt.Key_E)
        keyClick(Qt.Key_Y)
        keyClick(Qt.Key_E)
        compare(presentation.searchText, "eye")
        tryVerify(function() { return visibleCount(screen, "card_") < all })
        verify(visibleCount(screen, "card_") > 0)
        verify(!find(screen, "noResults").visible)

        field.text = "juggling"
        tryVerify(function() { return find(screen, "noResults").visible })
        compare(visibleCount(screen, "card_"), 0)
        verify(find(screen, "noResults").height >= 300)

        // Still no results: the title keeps up with every key.
        field.forceActiveFocus()
        field.cursorPosition = field.text.length
        keyClick(Qt.Key_Q)
        compare(find(screen, "noResultsTitle").text, "No Results for \u201Cjugglingq\u201D")
        keyClick(Qt.Key_Q)
        compare(find(screen, "noResultsTitle").text, "No Results for \u201Cjugglingqq\u201D")
    }

    function test_cardAddTurnsIntoAMarker() {
        var presentation = LibraryViews.screen(false)
        var screen = createTemporaryObject(screenComponent, testCase, { presentation: presentation })
        waitForRendering(screen)
        var card = find(screen, "card_look-away")
        verify(card)
        mouseClick(find(card, "workAdd"))
        compare(LibraryViews.storedCount(), 1)
        tryVerify(function() { return find(find(screen, "card_look-away"), "workMarker") !== null })
        verify(find(find(screen, "card_look-away"), "privateAdd"))
    }

    function test_plannerChecklistAddsTheTickedItems() {
        var presentation = LibraryViews.screen(true)
        var screen = createTemporaryObject(screenComponent, testCase, { presentation: presentation })
        waitForRendering(screen)
        var section = find(screen, "plannerSection")
        verify(section.visible)
        var planButton = find(section, "planButton")
        verify(!planButton.enabled)

        var field = find(section, "plannerRequest")
        field.forceActiveFocus()
        field.text = "water, plants and a little dancing"
        compare(presentation.planner.request, "water, plants and a little dancing")
        verify(presentation.planner.canPlan)
        verify(planButton.enabled)
        keyClick(Qt.Key_Return)
        compare(LibraryViews.planRequests(), 1)
        verify(find(section, "plannerPlaceholders").visible)
        verify(!planButton.enabled)

        verify(LibraryViews.answerPlan())
        var checklist = find(section, "planChecklist")
        tryVerify(function() { return checklist.visible })
        var add = find(section, "planAdd")
        compare(add.text, "Add 3 Reminders")
        var second = find(checklist, "planRow_1")
        verify(find(second, "customTag").visible)
        mouseClick(second)
        compare(add.text, "Add 2 Reminders")
        mouseClick(second)
        mouseClick(second)
        compare(add.text, "Add 2 Reminders")

        mouseClick(add)
        compare(LibraryViews.storedCount(), 2)
        tryVerify(function() { return !checklist.visible })
        compare(field.text, "water, plants and a little dancing")
    }

    // Pasting 700 emoji keeps 500 of them, as many as go to the model: the
    // field counts user-perceived characters, not UTF-16 units.
    function test_plannerFieldCutsByCharacters() {
        var presentation = LibraryViews.screen(true)
        var screen = createTemporaryObject(screenComponent, testCase, { presentation: presentation })
        waitForRendering(screen)
        var field = find(find(screen, "plannerSection"), "plannerRequest")
        field.forceActiveFocus()
        var thumb = "\uD83D\uDC4D\uD83C\uDFFD"
        field.insert(0, thumb.repeat(700))
        compare(presentation.planner.request, thumb.repeat(500))
        compare(field.text, thumb.repeat(500))

        // At the length a typed letter is cut at once, and the field keeps
        // following the model's words.
        field.cursorPosition = field.length
        keyClick(Qt.Key_A)
        compare(field.text, thumb.repeat(500))
        compare(presentation.planner.request, thumb.repeat(500))
        presentation.planner.request = "water"
        compare(field.text, "water")
    }
}
