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
        compare(start.timeText, "00:00")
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
