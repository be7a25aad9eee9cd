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

    function activateWindow() {
        testCase.Window.window.requestActivate()
        tryVerify(() => testCase.Window.window.active)
    }

    // Every item below `item` (itself included) named `name`.
    function allNamed(item, name) {
        let found = item.objectName === name ? [item] : []
        for (let i = 0; i < item.children.length; ++i)
            found = found.concat(allNamed(item.children[i], name))
        return found
    }

    function luminance(color) {
        const channel = v => v <= 0.03928 ? v / 12.92 : Math.pow((v + 0.055) / 1.055, 2.4)
        return 0.2126 * channel(color.r) + 0.7152 * channel(color.g) + 0.0722 * channel(color.b)
    }

    function contrast(a, b) {
        const la = luminance(a)
        const lb = luminance(b)
        return (Math.max(la, lb) + 0.05) / (Math.min(la, lb) + 0.05)
    }

    // The welcome window is dark whatever the system uses; its focus rings
    // keep a control outline's 3:1 against both of its surfaces on every
    // step, in either system appearance.
    function test_focus_rings_read_on_the_welcome_surfaces_data() {
        return [{ tag: "light system", dark: false }, { tag: "dark system", dark: true }]
    }

    function test_focus_rings_read_on_the_welcome_surfaces(data) {
        WelcomeViews.setDark(data.dark)
        const view = makeView()
        const flow = WelcomeViews.flow
        for (let step = 0; step < flow.stepCount; ++step) {
            if (step > 0)
                flow.go(1)
            waitForRendering(view)
            const rings = allNamed(view, "keyFocusRing")
            verify(rings.length >= 2, "rings on step " + step)
            for (const ring of rings) {
                const owner = ring.parent.objectName || ring.parent.toString()
                for (const surface of [view.surfaces.background, view.surfaces.card])
                    verify(contrast(ring.border.color, surface) >= 3,
                           "step " + step + ", ring of " + owner + ": "
                           + contrast(ring.border.color, surface).toFixed(2) + ":1")
            }
        }
        WelcomeViews.setDark(false)
    }

    // Space ticks and unticks the focused starter again and again; the ring
    // stays on it and Tab goes on to the next row.
    function test_space_on_a_starter_row_keeps_the_focus_there() {
        activateWindow()
        const view = makeView()
        const flow = WelcomeViews.flow
        flow.go(2)
        waitForRendering(view)
        keyClick(Qt.Key_Tab)
        compare(focused(), findChild(view, "starter-look-away"))
        keyClick(Qt.Key_Space)
        compare(flow.newReminderCount, 2)
        const row = findChild(view, "starter-look-away")
        compare(focused(), row)
        verify(!row.checked)
        verify(findChild(row, "keyFocusRing").visible)
        keyClick(Qt.Key_Space)
        compare(flow.newReminderCount, 3)
        verify(findChild(view, "starter-look-away").checked)
        keyClick(Qt.Key_Tab)
        compare(focused(), findChild(view, "starter-stand-up-stretch"))
        verify(findChild(focused(), "keyFocusRing").visible)
    }

    // The ring stands outside the row's edge; the step's area leaves it room.
    function test_starter_row_ring_is_not_cut_by_the_step_area() {
        activateWindow()
        const view = makeView()
        WelcomeViews.flow.go(2)
        waitForRendering(view)
        keyClick(Qt.Key_Tab)
        const ring = findChild(focused(), "keyFocusRing")
        verify(ring.visible)
        const stage = findChild(view, "stage")
        verify(stage.clip)
        const left = ring.mapToItem(stage, 0, 0).x
        verify(left >= 0, "ring starts at " + left)
        verify(left + ring.width <= stage.width, "ring ends at " + (left + ring.width) + " of " + stage.width)
    }

    // Return is the default action whatever control has the keyboard: it
    // moves on and leaves the focused button, check box or handle alone. A
    // time typed in a field is kept.
    function test_return_moves_on_from_any_focused_control() {
        activateWindow()
        const view = makeView()
        const flow = WelcomeViews.flow
        flow.go(1)
        waitForRendering(view)
        const later = findChild(findChild(view, "endStepper"), "later")
        later.forceActiveFocus(Qt.TabFocusReason)
        keyClick(Qt.Key_Return)
        compare(flow.hours.endMinutes, 17 * 60)
        compare(flow.stepName, "starters")

        waitForRendering(view)
        const row = findChild(view, "starter-look-away")
        row.forceActiveFocus(Qt.TabFocusReason)
        keyClick(Qt.Key_Return)
        compare(flow.stepName, "alerts")
        verify(flow.starterRows[0].isChecked)
        compare(flow.newReminderCount, 3)

        flow.go(-2)
        waitForRendering(view)
        findChild(view, "endHandle").forceActiveFocus(Qt.TabFocusReason)
        keyClick(Qt.Key_Enter)
        compare(flow.hours.endMinutes, 17 * 60)
        compare(flow.stepName, "starters")

        flow.go(-1)
        waitForRendering(view)
        const field = findChild(findChild(view, "endStepper"), "timeField")
        field.forceActiveFocus(Qt.TabFocusReason)
        field.selectAll()
        for (const key of ["1", "8", ":", "3", "0"])
            keyClick(key)
        keyClick(Qt.Key_Return)
        compare(flow.hours.endMinutes, 18 * 60 + 30)
        compare(flow.stepName, "starters")
    }

    // With the end typed before the start, the handles stay on the bar with
    // their times, and a drag puts the hours right again.
    function test_handles_stay_while_the_end_is_before_the_start() {
        const view = makeView()
        const flow = WelcomeViews.flow
        flow.go(1)
        waitForRendering(view)
        flow.hours.setEnd(8, 0)
        verify(flow.hoursWarning)
        const start = findChild(view, "startHandle")
        const end = findChild(view, "endHandle")
        verify(start.visible)
        verify(end.visible)
        verify(findChild(start, "handleTime").visible)
        verify(findChild(end, "handleTime").visible)
        verify(!findChild(view, "span").visible)

        const bar = findChild(view, "bar")
        const grip = findChild(end, "dragArea")
        mousePress(grip, grip.width / 2, grip.height / 2)
        mouseMove(bar, bar.width * 18 / 24, bar.height / 2)
        mouseRelease(bar, bar.width * 18 / 24, bar.height / 2)
        compare(flow.hours.endMinutes, 18 * 60)
        verify(!flow.hoursWarning)
        tryVerify(() => findChild(view, "span").visible)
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
