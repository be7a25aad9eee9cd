import QtQuick
import QtQuick.Controls
import QtTest
import Zorvik
import ZorvikTest

TestCase {
    id: testCase
    name: "FocusScreen"
    width: 720
    height: 1100
    when: windowShown
    visible: true

    Component { id: rigComponent; FocusScreenRig {} }
    Component { id: screenComponent; FocusScreen { width: 720; height: 1100 } }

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

    function buttonTitled(item, title) {
        if (item.visible !== false && item.text === title && item.clicked !== undefined)
            return item
        for (var i = 0; i < item.children.length; ++i) {
            var found = buttonTitled(item.children[i], title)
            if (found)
                return found
        }
        return null
    }

    // Rigs outlive the screens made on them: a screen never sees its
    // presentation vanish under it.
    property var rigs: []
    function cleanupTestCase() {
        for (var i = 0; i < rigs.length; ++i)
            rigs[i].destroy()
    }

    function press(screen, title) {
        waitForRendering(screen)
        var button = buttonTitled(screen, title)
        verify(button, title)
        mouseClick(button)
    }

    function make(still) {
        var rig = rigComponent.createObject(testCase)
        rigs.push(rig)
        var screen = createTemporaryObject(screenComponent, testCase,
                                           { presentation: rig.screen, reducesMotion: still === true })
        verify(screen)
        waitForRendering(screen)
        return { rig: rig, screen: screen }
    }

    function test_startPauseAndCountDownOnTheManualClock() {
        var s = make()
        var time = find(s.screen, "ringTime")
        compare(time.text, "30:00")
        compare(find(s.screen, "todaySummary").text, "No focus blocks yet today")
        verify(!find(s.screen, "nextSessionNote").visible)

        press(s.screen, "Start Focus")
        compare(time.text, "30:00")
        verify(find(s.screen, "nextSessionNote").visible)

        s.rig.advance(1000)
        compare(time.text, "29:59")
        s.rig.advance(60000)
        compare(time.text, "28:59")

        press(s.screen, "Pause")
        compare(find(s.screen, "ringLabel").text, "PAUSED")
        waitForRendering(s.screen)
        verify(buttonTitled(s.screen, "Resume"))
        s.rig.advance(120000)
        compare(time.text, "28:59")

        press(s.screen, "Resume")
        press(s.screen, "Skip to Break")
        compare(find(s.screen, "ringLabel").text, "BREAK")
        compare(time.text, "5:00")
        waitForRendering(s.screen)
        verify(buttonTitled(s.screen, "End Break"))
    }

    // The length tiles share the row evenly and never overlap, whether the
    // screen starts at its final width or is resized later (the main window
    // lays a new screen out at no width first). 624 is the screen's width in
    // the narrowest main window, 967 in the window's default size.
    function test_lengthTilesShareTheRow_data() {
        return [
            { tag: "narrowest window", widths: [624] },
            { tag: "default window", widths: [967] },
            { tag: "grown from nothing", widths: [0, 967] },
            { tag: "grown from narrowest", widths: [624, 967] },
            { tag: "shrunk to narrowest", widths: [967, 624] },
        ]
    }

    function test_lengthTilesShareTheRow(data) {
        var s = make()
        for (var w = 0; w < data.widths.length; ++w) {
            s.screen.width = data.widths[w]
            waitForRendering(s.screen)
        }
        var tiles = []
        for (var i = 0; i < 4; ++i)
            tiles.push(find(s.screen, "presetTile" + i))
        tiles.push(find(s.screen, "customTile"))
        var rowWidth = data.widths[data.widths.length - 1] - 56
        var expected = (rowWidth - 4 * 8) / 5
        for (var t = 0; t < tiles.length; ++t) {
            verify(tiles[t], "tile " + t)
            fuzzyCompare(tiles[t].width, expected, 1, "width of tile " + t)
            if (t > 0)
                verify(tiles[t].x >= tiles[t - 1].x + tiles[t - 1].width,
                       "tile " + t + " overlaps the one before")
        }
        verify(tiles[4].x + tiles[4].width <= rowWidth + 0.5, "the custom tile runs past the row")
    }

    function test_customStepperChangesTheIdleRing() {
        var s = make()
        mouseClick(find(s.screen, "customTile"))
        tryVerify(function() { return find(s.screen, "stepperRow").visible })
        var stepper = find(s.screen, "focusStepper")
        var values = find(stepper, "stepperValue")
        compare(values.text, "30 min")
        stepper.longer()
        compare(values.text, "35 min")
        compare(find(s.screen, "ringTime").text, "35:00")
    }

    // Characters of the ring's time that are rolling over right now.
    function rolling(item) {
        var count = 0
        if (item.roll !== undefined && item.roll > 0)
            ++count
        for (var i = 0; i < item.children.length; ++i)
            count += rolling(item.children[i])
        return count
    }

    function test_motionsPlayAndSettle() {
        var s = make(false)
        var controls = find(s.screen, "controls")
        press(s.screen, "Start Focus")
        // The new buttons fade in and the row re-centres on its spring.
        var pause = buttonTitled(s.screen, "Pause")
        verify(pause)
        tryVerify(function() { return pause.opacity < 1 }, 10000, "the new button fades in")
        tryCompare(pause, "opacity", 1, 10000)
        tryVerify(function() { return Math.abs(controls.x - (controls.parent.width - controls.width) / 2) < 0.5 })

        // The ring's digits roll as the time counts.
        var time = find(s.screen, "ringTime")
        s.rig.advance(1000)
        compare(time.text, "29:59")
        verify(rolling(time) > 0, "changed digits roll")
        tryVerify(function() { return rolling(time) === 0 }, 10000)

        // The stepper row moves in from the top edge while it fades in.
        mouseClick(find(s.screen, "customTile"))
        var holder = find(s.screen, "stepperHolder")
        var row = find(s.screen, "stepperRow")
        verify(holder.shown < 1)
        tryVerify(function() { return holder.shown > 0 && holder.shown < 1 })
        verify(row.y < 0 && row.opacity < 1, "still coming: " + row.y + " " + row.opacity)
        tryCompare(holder, "shown", 1, 10000)
        compare(row.y, 0)
        compare(holder.height, row.implicitHeight)

        // A preset tile switches on on its spring.
        var tile = find(s.screen, "presetTile0")
        mouseClick(tile)
        verify(tile.lit < 1)
        tryCompare(tile, "lit", 1, 10000)
        tryCompare(holder, "shown", 0, 10000)
        verify(!row.visible)

        // Hovering an unchosen tile eases its card's hover look in.
        var other = find(s.screen, "presetTile2")
        mouseMove(other, other.width / 2, other.height / 2)
        verify(other.hovered)
        verify(other.background.hoverAmount < 1)
        tryCompare(other.background, "hoverAmount", 1, 10000)
    }

    function test_reducedMotionChangesAtOnce() {
        var s = make(true)
        press(s.screen, "Start Focus")
        compare(buttonTitled(s.screen, "Pause").opacity, 1)
        var time = find(s.screen, "ringTime")
        s.rig.advance(1000)
        compare(time.text, "29:59")
        compare(rolling(time), 0, "digits just change")

        mouseClick(find(s.screen, "customTile"))
        var holder = find(s.screen, "stepperHolder")
        compare(holder.shown, 1)
        compare(find(s.screen, "stepperRow").y, 0)
        var stepper = find(s.screen, "focusStepper")
        stepper.longer()
        compare(find(stepper, "stepperValue").text, "35 min")
        compare(rolling(find(stepper, "stepperValue")), 0)
        var tile = find(s.screen, "presetTile0")
        mouseClick(tile)
        compare(tile.lit, 1)
        var other = find(s.screen, "presetTile2")
        mouseMove(other, other.width / 2, other.height / 2)
        compare(other.background.hoverAmount, 1)
        var rain = find(find(s.screen, "breakRow"), "soundTile5")
        mouseClick(find(rain, "soundToggle"))
        compare(rain.lit, 1)
    }

    function test_mixerTileSwitchesASoundOn() {
        var s = make()
        var row = find(s.screen, "breakRow")
        var rain = find(row, "soundTile5")
        verify(!rain.isOn)
        var slider = find(rain, "levelSlider")
        compare(slider.opacity, 0)
        mouseClick(find(rain, "soundToggle"))
        verify(rain.isOn)
        compare(slider.value, 0.6)
        verify(slider.enabled)
    }
}
