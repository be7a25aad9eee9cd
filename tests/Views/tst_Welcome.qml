import QtQuick
import QtTest
import Zorvik
import ZorvikTest
import "DayBarLabelChecks.js" as DayBarLabelChecks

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

    // The least distance between a focus ring's inner edge and the outline
    // of `shape`, a rounded box of corner radius `radius`. Both are convex,
    // so the least distance lies at an end of a straight side or on a
    // corner's arc: the arcs are sampled, their ends included.
    function ringGap(ring, shape, radius) {
        // A rectangle draws no corner rounder than half its shorter side.
        radius = Math.min(radius, shape.width / 2, shape.height / 2)
        const line = ring.border.width
        const half = { x: ring.width / 2 - line, y: ring.height / 2 - line }
        const inner = Math.min(ring.radius, ring.width / 2, ring.height / 2) - line
        const centre = { x: ring.width / 2, y: ring.height / 2 }
        // How far inside the ring's inner edge a point in the ring's frame is.
        const inside = p => {
            const qx = Math.abs(p.x - centre.x) - (half.x - inner)
            const qy = Math.abs(p.y - centre.y) - (half.y - inner)
            const outside = Math.hypot(Math.max(qx, 0), Math.max(qy, 0)) + Math.min(Math.max(qx, qy), 0)
            return inner - outside
        }
        let least = Infinity
        const corners = [[radius, radius, Math.PI], [shape.width - radius, radius, 1.5 * Math.PI],
                         [shape.width - radius, shape.height - radius, 0], [radius, shape.height - radius, 0.5 * Math.PI]]
        for (const [cx, cy, from] of corners) {
            for (let step = 0; step <= 16; ++step) {
                const angle = from + step / 16 * Math.PI / 2
                const p = shape.mapToItem(ring, cx + radius * Math.cos(angle), cy + radius * Math.sin(angle))
                least = Math.min(least, inside(p))
            }
        }
        return least
    }

    // The ring of "Also remind me outside working hours" keeps from the box
    // the gap that the other rings keep from their controls.
    function test_private_check_box_ring_keeps_the_gap_of_the_other_rings() {
        activateWindow()
        const view = makeView()
        WelcomeViews.flow.go(2)
        waitForRendering(view)

        const row = findChild(view, "starter-look-away")
        row.forceActiveFocus(Qt.TabFocusReason)
        const rowRing = findChild(row, "keyFocusRing")
        verify(rowRing.visible)
        const rowGap = ringGap(rowRing, row.background, row.background.radius)
        const primary = findChild(view, "primaryButton")
        primary.forceActiveFocus(Qt.TabFocusReason)
        const capsuleRing = findChild(primary, "keyFocusRing")
        verify(capsuleRing.visible)
        const capsuleGap = ringGap(capsuleRing, capsuleRing.parent, capsuleRing.parent.height / 2)
        verify(rowGap >= 1.5, "starter row ring " + rowGap.toFixed(2))
        verify(Math.abs(capsuleGap - rowGap) <= 0.25,
               "starter row ring " + rowGap.toFixed(2) + ", button ring " + capsuleGap.toFixed(2))

        const box = findChild(view, "includesPrivate")
        box.forceActiveFocus(Qt.TabFocusReason)
        const ring = findChild(box, "keyFocusRing")
        verify(ring.visible)
        const gap = ringGap(ring, box.indicator, box.indicator.radius)
        verify(Math.abs(gap - rowGap) <= 0.25,
               "the ring stands " + gap.toFixed(2) + " from the box, the other rings " + rowGap.toFixed(2))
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

    property string localeBefore: ""

    function cleanup() {
        if (localeBefore !== "") {
            DefaultLocale.name = localeBefore
            localeBefore = ""
        }
    }

    // The handles stay here whatever the hours: at one time, with the end
    // before the start, or a quarter hour apart at either end of the day.
    function test_both_handle_times_stay_readable_data() {
        const rows = []
        for (const locale of ["en_US", "de_DE"]) {
            for (const [start, end] of [[[9, 0], [7, 0]], [[9, 0], [11, 0]], [[9, 0], [9, 0]],
                                        [[9, 0], [8, 45]], [[0, 0], [0, 0]], [[23, 45], [23, 30]],
                                        [[23, 59], [23, 59]]])
                rows.push({ tag: locale + " " + start.join(":") + "-" + end.join(":"), locale: locale,
                            start: start, end: end })
        }
        return rows
    }

    function test_both_handle_times_stay_readable(data) {
        localeBefore = DefaultLocale.name
        DefaultLocale.name = data.locale
        const view = makeView()
        const flow = WelcomeViews.flow
        flow.go(1)
        waitForRendering(view)
        verify(flow.hours.setStart(data.start[0], data.start[1]))
        verify(flow.hours.setEnd(data.end[0], data.end[1]))
        waitForRendering(view)
        verify(findChild(view, "startHandle").visible)
        verify(findChild(view, "endHandle").visible)
        const startFirst = data.start[0] * 60 + data.start[1] <= data.end[0] * 60 + data.end[1]
        DayBarLabelChecks.verifyReadable(testCase, view, startFirst, data.tag)
    }

    // A time field reached by Tab or by a click takes the keyboard with its
    // time selected: what is typed replaces the time. A second click in the
    // field then places the cursor, as in any text field.
    function test_time_field_is_retyped_whole_data() {
        return [{ tag: "tab" }, { tag: "click" }]
    }

    function test_time_field_is_retyped_whole(data) {
        activateWindow()
        const view = makeView()
        const flow = WelcomeViews.flow
        flow.go(1)
        waitForRendering(view)
        const stepper = findChild(view, "startStepper")
        const field = findChild(stepper, "timeField")
        if (data.tag === "tab") {
            findChild(stepper, "earlier").forceActiveFocus(Qt.TabFocusReason)
            keyClick(Qt.Key_Tab)
        } else {
            mouseClick(field)
        }
        compare(focused(), field)
        compare(field.selectedText, field.text, "the shown time is selected")
        for (const key of ["1", "0", "3", "0"])
            keyClick(key)
        compare(field.text, "1030")
        keyClick(Qt.Key_Tab)
        compare(flow.hours.startMinutes, 10 * 60 + 30)
        compare(flow.stepName, "workingHours")

        mouseClick(field)
        compare(field.selectedText, field.text)
        mouseClick(field, 2, field.height / 2)
        compare(field.selectedText, "", "a click in the field with the keyboard places the cursor")
        keyClick(Qt.Key_Tab)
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
