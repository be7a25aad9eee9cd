import QtQuick
import QtTest
import Zorvik
import ZorvikTest

TestCase {
    id: testCase
    name: "TrayPanel"
    width: 360
    height: 420
    when: windowShown
    visible: true

    Component { id: panelComponent; TrayPanelView { model: TrayViews.panel } }
    Component { id: updatePanelComponent; TrayPanelView { model: TrayViews.panelWithUpdate } }

    SignalSpy { id: closeSpy; target: TrayViews.panel; signalName: "closeRequested" }
    SignalSpy { id: quitSpy; target: TrayViews.panel; signalName: "quitRequested" }
    SignalSpy { id: updateCloseSpy; target: TrayViews.panelWithUpdate; signalName: "closeRequested" }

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

    function init() {
        closeSpy.clear()
        quitSpy.clear()
        updateCloseSpy.clear()
        if (TrayViews.isPaused())
            TrayViews.panel.resume()
    }

    function test_pauseMenuPausesForTheChosenLengthAndClosesThePanel() {
        var view = createTemporaryObject(panelComponent, testCase)
        var button = find(view, "pauseButton")
        compare(button.help, "Pause Reminders")
        mouseClick(button)
        var menu = view.pauseMenu
        tryVerify(function() { return menu.opened })
        compare(menu.count, 4)
        compare(menu.itemAt(1).text, "Pause for 1 Hour")
        menu.itemAt(1).triggered()
        verify(TrayViews.isPaused())
        compare(TrayViews.pauseMinutesLeft(), 60)
        compare(closeSpy.count, 1)
        compare(button.help, "Resume Reminders")
        compare(button.symbol, "play.fill")
    }

    function test_resumeKeepsThePanelOpen() {
        var view = createTemporaryObject(panelComponent, testCase)
        TrayViews.panel.pauseFor(0)
        closeSpy.clear()
        var button = find(view, "pauseButton")
        mouseClick(button)
        verify(!TrayViews.isPaused())
        compare(closeSpy.count, 0)
        compare(button.symbol, "pause.fill")
    }

    function test_dismissingThePauseMenuChangesNothing() {
        var view = createTemporaryObject(panelComponent, testCase)
        mouseClick(find(view, "pauseButton"))
        tryVerify(function() { return view.pauseMenu.opened })
        view.pauseMenu.close()
        verify(!TrayViews.isPaused())
        compare(closeSpy.count, 0)
    }

    function test_pauseHelpStaysOffItsOwnMenu() {
        var view = createTemporaryObject(panelComponent, testCase)
        var button = find(view, "pauseButton")
        mouseMove(button, button.width / 2, button.height / 2)
        tryVerify(function() { return button.helpShown }, 10000, "the help shows on hover")
        mouseClick(button)
        tryVerify(function() { return view.pauseMenu.opened })
        verify(button.hovered)
        verify(!button.helpShown, "no help over the menu's first item")
        view.pauseMenu.close()
        tryVerify(function() { return !view.pauseMenu.visible })
        verify(button.showsHelp)
    }

    function test_openRowAsksForTheMainWindowOnce() {
        var view = createTemporaryObject(panelComponent, testCase)
        var before = TrayViews.windowRequests()
        mouseClick(find(view, "openRow"))
        compare(TrayViews.windowRequests(), before + 1)
        compare(TrayViews.requestedItem(), "")
        compare(closeSpy.count, 1)
    }

    function test_nextReminderCardShowsTheReminderAndOpensItsScreen() {
        var view = createTemporaryObject(panelComponent, testCase)
        compare(TrayViews.panel.cardKind, "next")
        compare(TrayViews.panel.cardTitle, "Look away")
        var before = TrayViews.windowRequests()
        mouseClick(find(view, "cardTop"))
        compare(TrayViews.windowRequests(), before + 1)
        compare(TrayViews.requestedItem(), "Work Reminders")
    }

    function test_focusCardStartsAndStopsASession() {
        var view = createTemporaryObject(panelComponent, testCase)
        verify(find(view, "focusCard").visible)
        compare(TrayViews.panel.focusForm, "idle")
        TrayViews.panel.focusStart()
        verify(TrayViews.focusRuns())
        compare(TrayViews.panel.focusForm, "running")
        compare(TrayViews.panel.focusTitle, "Focus")
        TrayViews.panel.focusStop()
        verify(!TrayViews.focusRuns())
    }

    function test_quitRowQuitsWithoutClosingFirst() {
        var view = createTemporaryObject(panelComponent, testCase)
        mouseClick(find(view, "quitRow"))
        compare(quitSpy.count, 1)
        compare(closeSpy.count, 0)
    }

    function test_todayBlockShowsTheDayAndOpensStats() {
        TrayViews.answer(9, 10, true)
        var view = createTemporaryObject(panelComponent, testCase)
        verify(TrayViews.panel.shown)
        var block = find(view, "todayBlock")
        // The answer's save reaches the panel on the next turn of the loop.
        tryVerify(function() { return find(view, "todayDone").text.startsWith("Today 1 of ") })
        verify(block.visible)
        verify(find(view, "todayDivider").visible)
        compare(find(view, "todayBeads").beads[0], "done")
        var before = TrayViews.windowRequests()
        mouseClick(block)
        compare(TrayViews.windowRequests(), before + 1)
        compare(TrayViews.requestedItem(), "Stats")
        compare(closeSpy.count, 1)
    }

    // Each card's title and detail keep to one line and show whole: the
    // pause's end beside Resume, the time left above the day's divider, the
    // Focus round with its end beside three buttons.
    function test_cardTextsKeepToOneLine() {
        var view = createTemporaryObject(panelComponent, testCase)
        TrayViews.answer(9, 10, true)
        TrayViews.panel.pauseFor(0)
        TrayViews.panel.focusStart()
        waitForRendering(view)
        verify(find(view, "cardResume").visible)
        verify(find(view, "focusStop").visible)
        var names = ["cardTitle", "cardSubtitle", "focusTitle", "focusSubtitle"]
        for (var i = 0; i < names.length; ++i) {
            var text = find(view, names[i])
            verify(text.text.length > 0, names[i])
            compare(text.lineCount, 1, names[i] + ": " + text.text)
            verify(!text.truncated, names[i] + " is cut: " + text.text)
            verify(text.contentWidth <= text.width + 0.5, names[i] + " runs past its place: " + text.text)
        }
        var subtitle = find(view, "cardSubtitle")
        var divider = find(view, "todayDivider")
        verify(divider.visible)
        var subtitleBottom = subtitle.mapToItem(view, 0, subtitle.height).y
        var cardTop = find(view, "cardTop")
        verify(subtitleBottom <= cardTop.mapToItem(view, 0, cardTop.height).y,
               "the time left stands below its row")
        verify(subtitleBottom < divider.mapToItem(view, 0, 0).y)
        TrayViews.panel.focusStop()
    }

    function test_runningFocusCardCountsDownInItsRing() {
        var view = createTemporaryObject(panelComponent, testCase)
        var ring = find(view, "focusRing")
        verify(!ring.visible)
        TrayViews.panel.focusStart()
        verify(ring.visible)
        compare(find(ring, "ringTime").text, "30:00")
        TrayViews.advanceSeconds(2)
        compare(find(ring, "ringTime").text, "29:58")
        verify(ring.progress < 1 && ring.progress > 0.99)
        compare(find(view, "focusSkip").help, "Skip to Break")

        // The buttons take their places once the card has laid out again.
        var pauseButton = find(view, "focusPauseResume")
        var card = find(view, "focusCard")
        tryVerify(function() { return pauseButton.mapToItem(card, pauseButton.width, 0).x < card.width })
        mouseClick(pauseButton)
        compare(find(view, "focusTitle").text, "Paused")
        compare(find(view, "focusPauseResume").help, "Resume Focus")
        TrayViews.advanceSeconds(5)
        compare(find(ring, "ringTime").text, "29:58")

        mouseClick(find(view, "focusStop"))
        verify(!TrayViews.focusRuns())
        verify(!ring.visible)
        verify(find(view, "focusStart").visible)
    }

    function test_updateRowSitsBeforeQuitAndDownloadClosesThePanel() {
        var plain = createTemporaryObject(panelComponent, testCase)
        verify(!find(plain, "updateRow").visible)

        var view = createTemporaryObject(updatePanelComponent, testCase)
        var row = find(view, "updateRow")
        verify(row.visible)
        compare(find(row, "headline").text, "Zorvik 9.9 is available")
        var quit = find(view, "quitRow")
        verify(row.mapToItem(view, 0, 0).y < quit.mapToItem(view, 0, 0).y)
        verify(row.mapToItem(view, 0, 0).y > find(view, "aboutRow").mapToItem(view, 0, 0).y)
        mouseClick(find(row, "download"))
        compare(updateCloseSpy.count, 1)
    }
}
