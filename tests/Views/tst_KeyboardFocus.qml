import QtQuick
import QtTest
import Zorvik
import ZorvikTest

// Tab reaches the controls of a screen in reading order, and the control it
// reaches shows the theme's focus ring.
TestCase {
    id: testCase
    name: "KeyboardFocus"
    width: 1000
    height: 760
    when: windowShown
    visible: true

    Component { id: screenComponent; RemindersScreen { anchors.fill: parent } }
    Component { id: settingsComponent; SettingsView { anchors.fill: parent; window: SettingsTestBed.window } }
    Component { id: libraryComponent; LibraryScreen { anchors.fill: parent } }
    Component { id: focusRigComponent; FocusScreenRig {} }
    Component { id: focusComponent; FocusScreen { anchors.fill: parent } }
    Component { id: trayComponent; TrayPanelView { model: TrayViews.panel } }
    Component { id: welcomeComponent; WelcomeView { anchors.fill: parent; flow: WelcomeViews.flow } }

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

    function focused() {
        return testCase.Window.window.activeFocusItem
    }

    function ringOf(item) {
        var ring = find(item, "keyFocusRing")
        return ring && ring.visible && ring.width > 0 ? ring : null
    }

    function within(item, ancestor) {
        for (var i = item; i; i = i.parent)
            if (i === ancestor)
                return true
        return false
    }

    // Tabs `count` times, checks that each Tab lands inside `within` on a
    // control that shows its ring, and lists the controls in order.
    function tabThrough(count, inside) {
        var visited = []
        for (var i = 0; i < count; ++i) {
            keyClick(Qt.Key_Tab)
            var item = focused()
            verify(item, "Tab " + (i + 1) + " focused nothing")
            verify(within(item, inside), "Tab " + (i + 1) + " left for " + item)
            verify(ringOf(item), "Tab " + (i + 1) + " focused " + item + " (" + item.objectName
                   + ", " + (item.Accessible.name || item.text || "") + ") without a ring")
            visited.push(item)
        }
        return visited
    }

    // Focus is active only in the active window, and only then does a
    // control show that it has it.
    function init() {
        testCase.Window.window.requestActivate()
        tryVerify(function() { return testCase.Window.window.active })
    }

    function makeScreen(count) {
        var screen = createTemporaryObject(screenComponent, testCase,
                                           { presentation: RemindersScreens.screen(false, count) })
        verify(screen)
        waitForRendering(screen)
        return screen
    }

    function test_tabShowsARingOnEveryControlOfTheRemindersScreen() {
        var screen = makeScreen(2)
        var before = grabImage(screen)
        var visited = tabThrough(12, screen)
        var distinct = visited.filter(function(item, index) { return visited.indexOf(item) === index })
        verify(distinct.length >= 4, "Tab reaches " + distinct.length + " controls")
        waitForRendering(screen)
        verify(!grabImage(screen).equals(before), "Tab changed no pixel")
    }

    function test_tabFollowsReadingOrderAndComesRound() {
        var screen = makeScreen(2)
        var visited = tabThrough(30, screen)
        var first = visited[0]
        var round = visited.indexOf(first, 1)
        verify(round > 1, "Tab never comes back to the first control")
        for (var i = 1; i < round; ++i) {
            var a = visited[i - 1].mapToItem(screen, 0, 0)
            var b = visited[i].mapToItem(screen, 0, 0)
            var sameRow = Math.abs(a.y - b.y) < 24
            verify(sameRow ? b.x > a.x : b.y > a.y,
                   "Tab went back from " + visited[i - 1] + " at " + a + " to " + visited[i] + " at " + b)
        }
    }

    function test_tabShowsARingOnEveryControlOfTheEditor() {
        var screen = makeScreen(2)
        screen.presentation.openNew()
        tryVerify(function() { return find(screen, "nameField") !== null })
        tryCompare(find(screen, "editorFrame").parent, "progress", 1, 10000)
        tabThrough(24, find(screen, "editorFrame"))
        // A click gives focus without a ring: the ring is for the keyboard.
        var save = find(screen, "cancelButton")
        mousePress(save)
        verify(!ringOf(save))
        mouseRelease(save, -50, -50)
    }

    function test_tabShowsARingInEverySettingsPane() {
        SettingsTestBed.reset()
        var view = createTemporaryObject(settingsComponent, testCase)
        verify(view)
        for (var pane = 0; pane < SettingsTestBed.window.paneNames.length; ++pane) {
            SettingsTestBed.window.paneIndex = pane
            waitForRendering(view)
            // From the pane's row in the sidebar on into the pane.
            find(view, "pane_" + SettingsTestBed.window.paneNames[pane]).forceActiveFocus(Qt.TabFocusReason)
            tabThrough(10, view)
        }
    }

    // Every other screen: each Tab stop shows its ring, and Tab reaches
    // more than a token few of the screen's controls.
    function checkScreen(screen, tabs, least) {
        verify(screen)
        waitForRendering(screen)
        var visited = tabThrough(tabs, screen)
        var distinct = visited.filter(function(item, index) { return visited.indexOf(item) === index })
        verify(distinct.length >= least, "Tab reaches " + distinct.length + " controls")
    }

    function test_tabShowsARingOnTheLibrary() {
        checkScreen(createTemporaryObject(libraryComponent, testCase, { presentation: LibraryViews.screen(true) }), 12, 8)
    }

    function test_tabShowsARingOnTheFocusScreen() {
        // The screen goes before the rig that feeds it.
        var rig = focusRigComponent.createObject(testCase)
        var screen = focusComponent.createObject(testCase, { presentation: rig.screen })
        checkScreen(screen, 20, 15)
        screen.destroy()
        wait(0)
        rig.destroy()
    }

    function test_tabShowsARingOnTheTrayPanel() {
        checkScreen(createTemporaryObject(trayComponent, testCase), 8, 6)
    }

    function test_tabShowsARingInTheWelcomeFlow() {
        WelcomeViews.reset()
        var view = createTemporaryObject(welcomeComponent, testCase)
        // The working-hours step: handles, steppers, days, then Back and
        // Continue.
        WelcomeViews.flow.primaryAction()
        checkScreen(view, 10, 6)
        var visited = tabThrough(24, view)
        verify(visited.indexOf(find(view, "backButton")) >= 0, "Tab reaches Back")
        verify(visited.indexOf(find(view, "primaryButton")) >= 0, "Tab reaches Continue")
    }
}
