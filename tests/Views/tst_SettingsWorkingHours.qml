import QtQuick
import QtTest
import Zorvik
import ZorvikTest
import "DayBarLabelChecks.js" as DayBarLabelChecks

TestCase {
    id: testCase
    name: "SettingsWorkingHours"
    when: windowShown
    visible: true
    width: 620
    height: 560

    Component {
        id: paneComponent
        WorkingHoursPane {
            width: 620
            hours: SettingsTestBed.window.workingHours
        }
    }

    Component {
        id: hatchComponent
        Hatch { width: 60; height: 10 }
    }

    Component {
        id: roundedHatchComponent
        Hatch { width: 60; height: 24 }
    }

    // Every Canvas that draws the hatch: Hatch items by their properties.
    function hatches(item, into) {
        if (item.cornerRadius !== undefined && item.lineColor !== undefined && item.requestPaint !== undefined)
            into.push(item)
        for (let i = 0; i < item.children.length; ++i)
            hatches(item.children[i], into)
        return into
    }

    function near(a, b, tolerance) {
        return Math.abs(a.r - b.r) <= tolerance && Math.abs(a.g - b.g) <= tolerance
            && Math.abs(a.b - b.b) <= tolerance
    }

    function makePane() {
        SettingsTestBed.reset()
        const pane = createTemporaryObject(paneComponent, testCase)
        verify(pane)
        waitForRendering(pane)
        return pane
    }

    function hoursStored() {
        return SettingsTestBed.stored("workingHours")
    }

    property string localeBefore: ""

    function cleanup() {
        if (localeBefore !== "") {
            DefaultLocale.name = localeBefore
            localeBefore = ""
        }
    }

    function test_close_handles_keep_both_times_readable_data() {
        const rows = []
        for (const locale of ["en_US", "de_DE"]) {
            for (const [start, end] of [[[9, 0], [11, 0]], [[9, 0], [9, 15]], [[0, 0], [0, 15]],
                                        [[23, 30], [23, 45]], [[0, 0], [23, 45]], [[9, 0], [17, 0]]])
                rows.push({ tag: locale + " " + start.join(":") + "-" + end.join(":"), locale: locale,
                            start: start, end: end })
        }
        return rows
    }

    function test_close_handles_keep_both_times_readable(data) {
        localeBefore = DefaultLocale.name
        DefaultLocale.name = data.locale
        const pane = makePane()
        const hours = SettingsTestBed.window.workingHours
        verify(hours.setStart(data.start[0], data.start[1]))
        verify(hours.setEnd(data.end[0], data.end[1]))
        waitForRendering(pane)
        verify(findChild(pane, "startHandle").visible)
        const twelveHour = /[AP]M/.test(findChild(findChild(pane, "endHandle"), "handleTime").text)
        compare(twelveHour, data.locale === "en_US", "the times are in the locale's form")
        DayBarLabelChecks.verifyReadable(testCase, pane, true, data.tag)
    }

    function test_drag_handles_stop_at_each_other_and_the_edges() {
        const pane = makePane()
        const bar = findChild(pane, "bar")
        const start = findChild(pane, "startHandle")
        const end = findChild(pane, "endHandle")
        // Start dragged past the end stops 15 minutes before it.
        mousePress(start, 5, 17)
        mouseMove(bar, bar.width * 0.95, 12)
        mouseRelease(bar, bar.width * 0.95, 12)
        compare(hoursStored(), "16:45-17:00 2,3,4,5,6")
        // End dragged beyond the right edge gives 23:45.
        mousePress(end, 5, 17)
        mouseMove(bar, bar.width + 40, 12)
        mouseRelease(bar, bar.width + 40, 12)
        compare(hoursStored(), "16:45-23:45 2,3,4,5,6")
        // Start dragged beyond the left edge gives 00:00.
        mousePress(start, 5, 17)
        mouseMove(bar, -40, 12)
        mouseRelease(bar, -40, 12)
        compare(hoursStored(), "00:00-23:45 2,3,4,5,6")
        // In the locale's time format, whichever an earlier suite left.
        verify(["00:00", "12:00 AM", "12:00\u202fAM"].indexOf(start.timeText) >= 0, start.timeText)
    }

    function test_arrow_keys_clamp_instead_of_wrapping() {
        const pane = makePane()
        const start = findChild(pane, "startHandle")
        const end = findChild(pane, "endHandle")
        start.forceActiveFocus()
        keyClick(Qt.Key_Left)
        compare(hoursStored(), "08:45-17:00 2,3,4,5,6")
        for (let i = 0; i < 40; ++i)
            keyClick(Qt.Key_Left)
        compare(hoursStored(), "00:00-17:00 2,3,4,5,6")
        end.forceActiveFocus()
        for (let i = 0; i < 40; ++i)
            keyClick(Qt.Key_Right)
        compare(hoursStored(), "00:00-23:45 2,3,4,5,6")
    }

    function test_steppers_store_the_time_unchanged_and_wrap() {
        const pane = makePane()
        const summary = findChild(pane, "summary")
        const startStepper = findChild(pane, "startStepper")
        const endStepper = findChild(pane, "endStepper")

        // Typed: an end before the start is stored as it is, and warned about.
        const endField = findChild(endStepper, "timeField")
        endField.forceActiveFocus()
        endField.selectAll()
        for (const key of [Qt.Key_0, Qt.Key_7, Qt.Key_Colon, Qt.Key_1, Qt.Key_0])
            keyClick(key)
        keyClick(Qt.Key_Return)
        compare(hoursStored(), "09:00-07:10 2,3,4,5,6")
        compare(endField.text, endStepper.text)
        compare(summary.text, "End must be after start, or work reminders won't fire.")
        verify(!findChild(pane, "startHandle").visible)
        verify(!findChild(pane, "span").visible)

        // Stepped: a quarter hour from the exact time, no snapping; the end
        // walks back past the start without being stopped or swapped.
        mouseClick(findChild(endStepper, "later"))
        compare(hoursStored(), "09:00-07:25 2,3,4,5,6")

        // Past midnight either way.
        const startField = findChild(startStepper, "timeField")
        startField.forceActiveFocus()
        startField.selectAll()
        for (const key of [Qt.Key_2, Qt.Key_3, Qt.Key_Colon, Qt.Key_5, Qt.Key_0])
            keyClick(key)
        keyClick(Qt.Key_Return)
        compare(hoursStored(), "23:50-07:25 2,3,4,5,6")
        mouseClick(findChild(startStepper, "later"))
        compare(hoursStored(), "00:05-07:25 2,3,4,5,6")
        compare(summary.text, "<b>7 h 20 min a day</b>, 5 days a week")
        mouseClick(findChild(startStepper, "earlier"))
        compare(hoursStored(), "23:50-07:25 2,3,4,5,6")

        // Text that is no time changes nothing and the field shows the time again.
        startField.forceActiveFocus()
        startField.selectAll()
        keyClick(Qt.Key_X)
        keyClick(Qt.Key_Return)
        compare(hoursStored(), "23:50-07:25 2,3,4,5,6")
        compare(startField.text, startStepper.text)
    }

    function test_workdays_are_lettered_discs_named_in_full() {
        const pane = makePane()
        const row = findChild(pane, "workdays")
        const legend = findChild(pane, "legendWorkdays")
        const monday = findChild(row, "weekday2")
        const sunday = findChild(row, "weekday1")
        compare(monday.width, 22)
        compare(monday.height, 22)
        compare(monday.background.radius, 11)
        compare(findChild(legend, "weekday2").width, 20)
        compare(monday.text, "M")
        compare(monday.contentItem.font.pixelSize, Math.round(22 * 0.48))
        compare(monday.help, "Monday")
        compare(monday.Accessible.name, "Monday")
        compare(monday.Accessible.description, "Workday")
        compare(sunday.Accessible.description, "Day off")
        verify(monday.checked && !sunday.checked)

        // A click beside the disc, in its square's corner, is no click on it.
        mouseClick(monday, 1, 1)
        compare(hoursStored(), "09:00-17:00 2,3,4,5,6")
        mouseClick(monday)
        compare(hoursStored(), "09:00-17:00 3,4,5,6")
        compare(monday.Accessible.description, "Day off")
        verify(!findChild(legend, "weekday2").checked, "both rows show the one setting")
    }

    function test_hatch_lines_are_six_apart_and_two_wide_in_the_track_colour() {
        const hatch = createTemporaryObject(hatchComponent, testCase)
        waitForRendering(hatch)
        let image = null
        tryVerify(() => {
            image = grabImage(hatch)
            return image.pixel(6, 5).a > 0
        }, 2000, "the canvas has painted")
        // Through the middle of row 5 the lines (rising from x = -10, -4,
        // 2, ...) pass at x = 0.5, 6.5, 12.5 ...: inked there, clear half
        // way between.
        const track = Theme.colors.track
        for (const x of [0, 6, 12, 42]) {
            const ink = image.pixel(x, 5)
            verify(Math.abs(ink.r - track.r) < 0.08 && Math.abs(ink.g - track.g) < 0.08
                   && Math.abs(ink.b - track.b) < 0.08 && ink.a > 0.5, "line at " + x + ": " + ink)
        }
        // The frame stands on the test window's white.
        for (const x of [3, 9, 15, 45])
            verify(image.pixel(x, 5).r > 0.97 && image.pixel(x, 5).b > 0.97, "gap at " + x + ": " + image.pixel(x, 5))
    }

    // Square, the hatch inks its corner pixels; rounded, it leaves every
    // pixel outside the rounded corners clear.
    function test_hatch_stays_inside_its_rounded_corners() {
        for (const radius of [0, 6]) {
            const hatch = createTemporaryObject(roundedHatchComponent, testCase,
                                                { cornerRadius: radius, x: 20 + 20 * radius, y: 20 })
            let image = null
            tryVerify(() => {
                image = grabImage(hatch)
                return image.pixel(41, 12).r < 0.97
            }, 2000, "the canvas has painted")
            // The lines rising from x = -24 and x = 0 pass through the top
            // left and the bottom left corner pixels.
            const corners = [[0, 0], [1, 0], [0, 1], [0, 23], [1, 23], [0, 22]]
            let inked = 0
            for (const [x, y] of corners)
                if (image.pixel(x, y).r < 0.97)
                    ++inked
            if (radius === 0)
                verify(inked >= 2, "a square hatch inks its corners")
            else
                compare(inked, 0, "no stripe beyond the rounded corners")
        }
    }

    // The bar's hatched day and the legend's swatch keep their boxes' corners
    // (radius 6 and 3); at the bar's corners the card shows through.
    function test_bar_and_legend_hatches_follow_their_rounded_boxes() {
        const pane = makePane()
        const all = hatches(pane, [])
        verify(all.length >= 2, all.length + " hatches")
        for (const hatch of all)
            compare(hatch.cornerRadius, hatch.parent.radius)
        const track = findChild(pane, "track")
        compare(track.radius, 6)
        let image = null
        const at = track.mapToItem(pane, 0, 0)
        tryVerify(() => {
            image = grabImage(pane)
            return image.pixel(at.x + track.width / 2, at.y + 12).a > 0
        })
        const card = image.pixel(at.x - 3, at.y + 12)
        for (const [x, y] of [[0, 0], [1, 0], [0, 1], [0, 23], [1, 23], [0, 22]]) {
            const pixel = image.pixel(at.x + x, at.y + y)
            verify(near(pixel, card, 0.03), "corner pixel " + x + "," + y + ": " + pixel + " on " + card)
        }
    }

    // A handle lifts off the bar on a small shadow, thickens its edge to
    // 2.5 while it has the focus, and tells the pointer how to move it.
    function test_handle_has_shadow_focus_edge_and_help() {
        const pane = makePane()
        const start = findChild(pane, "startHandle")
        const end = findChild(pane, "endHandle")
        const startBody = findChild(start, "body")
        compare(startBody.border.width, 1.5)
        start.forceActiveFocus(Qt.TabFocusReason)
        compare(startBody.border.width, 2.5)
        end.forceActiveFocus(Qt.TabFocusReason)
        compare(startBody.border.width, 1.5)
        compare(findChild(end, "body").border.width, 2.5)

        // Right under the end handle the shadow darkens the card; a little
        // to the side it does not reach.
        waitForRendering(pane)
        const image = grabImage(pane)
        const foot = end.mapToItem(pane, end.width / 2, end.height)
        const under = image.pixel(foot.x, foot.y)
        const beside = image.pixel(foot.x + 14, foot.y)
        verify(under.r < beside.r - 0.04, "under the handle " + under + ", beside it " + beside)

        const tip = findChild(start, "handleTip")
        compare(tip.text, "Drag, or use the arrow keys")
        mouseMove(start, 5, 17)
        tryVerify(() => tip.opened, 3000)
        const tipTop = tip.background.mapToItem(start, 0, 0).y
        verify(tipTop >= start.height, "the tooltip opens under the handle, not over it or its time")
        mouseMove(pane, 2, 2)
        tryVerify(() => !tip.visible)
    }

    function test_steppers_and_workdays_write_the_hours() {
        const pane = makePane()
        const endStepper = findChild(pane, "endStepper")
        mouseClick(findChild(endStepper, "later"))
        compare(hoursStored(), "09:00-17:15 2,3,4,5,6")
        const startStepper = findChild(pane, "startStepper")
        mouseClick(findChild(startStepper, "earlier"))
        compare(hoursStored(), "08:45-17:15 2,3,4,5,6")
        const summary = findChild(pane, "summary")
        compare(summary.text, "<b>8½ h a day</b>, 5 days a week")

        const workdays = findChild(pane, "workdays")
        for (let i = 2; i <= 6; ++i)
            mouseClick(findChild(workdays, "weekday" + i))
        compare(hoursStored(), "08:45-17:15 ")
        compare(summary.text, "<b>No workdays</b>: only Private reminders fire")
        verify(!findChild(pane, "startHandle").visible)
        verify(!findChild(pane, "span").visible)
    }
}
