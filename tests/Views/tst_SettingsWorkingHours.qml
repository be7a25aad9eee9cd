import QtQuick
import QtTest
import Zorvik
import ZorvikTest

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
