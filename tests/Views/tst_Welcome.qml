import QtQuick
import QtTest
import Zorvik
import ZorvikTest

TestCase {
    id: testCase
    name: "Welcome"
    when: windowShown
    visible: true
    width: 560
    height: 600

    Component {
        id: viewComponent
        WelcomeView {
            width: 560
            height: 600
            flow: WelcomeViews.flow
            focus: true
        }
    }

    function makeView() {
        WelcomeViews.reset()
        const view = createTemporaryObject(viewComponent, testCase)
        verify(view)
        view.forceActiveFocus()
        waitForRendering(view)
        return view
    }

    function test_return_moves_on_and_escape_goes_back() {
        const view = makeView()
        const flow = WelcomeViews.flow
        keyClick(Qt.Key_Escape)
        compare(flow.stepName, "intro")
        keyClick(Qt.Key_Return)
        compare(flow.stepName, "workingHours")
        keyClick(Qt.Key_Enter)
        compare(flow.stepName, "starters")
        keyClick(Qt.Key_Escape)
        compare(flow.stepName, "workingHours")
        keyClick(Qt.Key_Return)
        keyClick(Qt.Key_Return)
        keyClick(Qt.Key_Return)
        compare(flow.stepName, "ready")
        compare(WelcomeViews.storedReminders(), 0)
        keyClick(Qt.Key_Return)
        compare(WelcomeViews.storedReminders(), 3)
        verify(WelcomeViews.setupDone())
    }

    function focused() {
        return testCase.Window.window.activeFocusItem
    }

    // Tab goes through every button in reading order; Return is the default
    // action wherever the focus rests, and Space presses the focused button.
    function test_tab_reaches_every_button_and_return_stays_the_default() {
        testCase.Window.window.requestActivate()
        tryVerify(() => testCase.Window.window.active)
        const view = makeView()
        const flow = WelcomeViews.flow
        keyClick(Qt.Key_Tab)
        compare(focused(), findChild(view, "skipButton"))
        keyClick(Qt.Key_Tab)
        compare(focused(), findChild(view, "primaryButton"))
        keyClick(Qt.Key_Tab)
        compare(focused(), findChild(view, "skipButton"), "Tab comes round")
        // On "Skip setup" Return still moves on; nothing is skipped.
        keyClick(Qt.Key_Return)
        compare(flow.stepName, "workingHours")
        verify(!WelcomeViews.setupDone())

        flow.go(2)
        waitForRendering(view)
        compare(flow.stepName, "alerts")
        const showMe = findChild(view, "showMe")
        showMe.forceActiveFocus(Qt.TabFocusReason)
        keyClick(Qt.Key_Tab)
        compare(focused(), findChild(view, "backButton"))
        keyClick(Qt.Key_Tab)
        compare(focused(), findChild(view, "primaryButton"))
        keyClick(Qt.Key_Tab)
        compare(focused(), showMe)
        keyClick(Qt.Key_Space)
        compare(WelcomeViews.samples, 1)
        keyClick(Qt.Key_Return)
        compare(flow.stepName, "ready")
        compare(WelcomeViews.samples, 1, "Return moved on instead of showing the sample again")

        // Space on Back goes back; Return then moves on again.
        const back = findChild(view, "backButton")
        back.forceActiveFocus(Qt.TabFocusReason)
        keyClick(Qt.Key_Space)
        compare(flow.stepName, "alerts")
        keyClick(Qt.Key_Return)
        compare(flow.stepName, "ready")
    }

    // Space on the focused "Skip setup" skips, as a click does.
    function test_space_on_skip_setup_skips() {
        testCase.Window.window.requestActivate()
        tryVerify(() => testCase.Window.window.active)
        const view = makeView()
        keyClick(Qt.Key_Tab)
        compare(focused(), findChild(view, "skipButton"))
        keyClick(Qt.Key_Space)
        verify(WelcomeViews.setupDone())
        compare(WelcomeViews.storedReminders(), 0)
    }

    // Back pressed with the keyboard on the hours step leaves the intro,
    // where Back is gone, still answering Return.
    function test_return_moves_on_after_the_focused_back_button_goes() {
        testCase.Window.window.requestActivate()
        tryVerify(() => testCase.Window.window.active)
        const view = makeView()
        const flow = WelcomeViews.flow
        flow.go(1)
        waitForRendering(view)
        findChild(view, "backButton").forceActiveFocus(Qt.TabFocusReason)
        keyClick(Qt.Key_Space)
        compare(flow.stepName, "intro")
        keyClick(Qt.Key_Return)
        compare(flow.stepName, "workingHours")
    }

    function test_hours_steppers_wrap_and_the_warning_shows() {
        const view = makeView()
        const flow = WelcomeViews.flow
        flow.go(1)
        waitForRendering(view)
        const warning = findChild(view, "hoursWarning")
        const start = findChild(view, "startStepper")
        const end = findChild(view, "endStepper")
        verify(!warning.visible)
        // 09:00 to 17:00: 33 quarter hours earlier puts the end at 08:45,
        // before the start. The stepper stores it and the flow warns.
        for (let i = 0; i < 33; ++i)
            mouseClick(findChild(end, "earlier"))
        compare(flow.hours.endMinutes, 8 * 60 + 45)
        compare(flow.hours.startMinutes, 9 * 60)
        tryVerify(() => warning.visible)
        // The start wraps past midnight rather than stopping at it.
        for (let i = 0; i < 37; ++i)
            mouseClick(findChild(start, "earlier"))
        compare(flow.hours.startMinutes, 23 * 60 + 45)
        mouseClick(findChild(start, "later"))
        mouseClick(findChild(start, "later"))
        compare(flow.hours.startMinutes, 15)
        tryVerify(() => !warning.visible)
    }

    function test_clicked_starter_row_changes_the_picks() {
        const view = makeView()
        const flow = WelcomeViews.flow
        flow.go(2)
        waitForRendering(view)
        compare(flow.newReminderCount, 3)
        const posture = findChild(view, "starter-posture-check")
        verify(posture)
        verify(!posture.checked)
        mouseClick(posture)
        compare(flow.newReminderCount, 4)
        verify(findChild(view, "starter-posture-check").checked)
        mouseClick(findChild(view, "includesPrivate"))
        verify(flow.includesPrivate)
        compare(flow.newReminderCount, 8)
    }

    function test_buttons_skip_show_the_sample_and_go_back() {
        const view = makeView()
        const flow = WelcomeViews.flow
        mouseClick(findChild(view, "primaryButton"))
        mouseClick(findChild(view, "primaryButton"))
        mouseClick(findChild(view, "primaryButton"))
        compare(flow.stepName, "alerts")
        waitForRendering(view)
        mouseClick(findChild(view, "showMe"))
        compare(WelcomeViews.samples, 1)
        mouseClick(findChild(view, "backButton"))
        compare(flow.stepName, "starters")
        flow.go(-2)
        waitForRendering(view)
        mouseClick(findChild(view, "skipButton"))
        verify(WelcomeViews.setupDone())
        compare(WelcomeViews.storedReminders(), 0)
        compare(WelcomeViews.windowRequests(), 1)
    }
}
