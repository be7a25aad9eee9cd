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

    function make() {
        var rig = rigComponent.createObject(testCase)
        rigs.push(rig)
        var screen = createTemporaryObject(screenComponent, testCase, { presentation: rig.screen })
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
        verify(find(s.screen, "stepperRow").visible)
        var stepper = find(s.screen, "focusStepper")
        var values = find(stepper, "stepperValue")
        compare(values.text, "30 min")
        stepper.longer()
        compare(values.text, "35 min")
        compare(find(s.screen, "ringTime").text, "35:00")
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
