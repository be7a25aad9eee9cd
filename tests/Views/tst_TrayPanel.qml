import QtQuick
import QtTest
import Zorvik
import ZorvikTest

TestCase {
    id: testCase
    name: "TrayPanel"
    width: 320
    height: 420
    when: windowShown
    visible: true

    Component { id: panelComponent; TrayPanelView { model: TrayViews.panel } }

    SignalSpy { id: closeSpy; target: TrayViews.panel; signalName: "closeRequested" }
    SignalSpy { id: quitSpy; target: TrayViews.panel; signalName: "quitRequested" }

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
        mouseClick(find(view, "nextReminderCard"))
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
}
