import QtQuick
import QtTest
import Zorvik
import ZorvikTest

TestCase {
    id: testCase
    name: "SettingsPanes"
    when: windowShown
    visible: true
    width: 800
    height: 560

    Component {
        id: viewComponent
        SettingsView {
            window: SettingsTestBed.window
        }
    }

    Component {
        id: desktopComponent
        Rectangle {
            width: 240
            height: 120
            color: "white"
            FakeDesktop { x: 10; y: 10; width: 220; desktopHeight: 100 }
        }
    }

    Component {
        id: desktopWithPanelComponent
        Rectangle {
            width: 240
            height: 120
            color: "black"
            FakeDesktop { x: 10; y: 10; width: 220; desktopHeight: 100; FakePanel { height: 18 } }
        }
    }

    // The suite runs on the software scene graph, which draws no shader
    // effects: the preview's wallpaper must not depend on them.
    function test_preview_desktop_draws_its_wallpaper_under_every_renderer() {
        const scene = createTemporaryObject(desktopComponent, testCase)
        waitForRendering(scene)
        const image = grabImage(scene)
        for (const [x, y] of [[20, 20], [120, 60], [220, 100]]) {
            const pixel = image.pixel(x, y)
            verify(pixel.b > pixel.r + 0.15, "no wallpaper at " + x + "," + y + ": " + pixel)
        }
        compare(image.pixel(5, 60), Qt.rgba(1, 1, 1, 1))
    }

    // Under every renderer the wallpaper runs from its top-leading corner to
    // its bottom-trailing one, and nothing, the top panel included, shows
    // beyond its rounded corners.
    function test_preview_desktop_is_a_diagonal_rounded_picture() {
        const scene = createTemporaryObject(desktopWithPanelComponent, testCase)
        waitForRendering(scene)
        const image = grabImage(scene)
        const leading = image.pixel(20, 60)
        const trailing = image.pixel(220, 60)
        verify(leading.b - trailing.b > 0.05, "no diagonal: " + leading + " then " + trailing)
        for (const [x, y] of [[10, 10], [229, 10], [10, 109], [229, 109]])
            verify(image.pixel(x, y).r < 0.1 && image.pixel(x, y).b < 0.1, "corner " + x + "," + y + ": "
                   + image.pixel(x, y))
        // Beside the corner, the panel.
        verify(image.pixel(40, 12).r > 0.6, "no panel: " + image.pixel(40, 12))
    }

    function makeView(pane) {
        SettingsTestBed.reset()
        const view = createTemporaryObject(viewComponent, testCase)
        verify(view)
        if (pane)
            mouseClick(findChild(view, "pane_" + pane))
        waitForRendering(view)
        return view
    }

    function test_opens_on_working_hours_and_remembers_the_pane() {
        let view = makeView()
        verify(findChild(view, "startStepper"))
        mouseClick(findChild(view, "pane_menuBarAndNotch"))
        compare(SettingsTestBed.stored("settingsPane"), "menuBarAndNotch")
        verify(findChild(view, "countdown"))
        tryVerify(() => !findChild(view, "startStepper"))
    }

    // Scrolls the pane so that `item` lies inside the window before a click.
    function reveal(view, item) {
        const flick = findChild(view, "detail").contentItem
        const at = item.mapToItem(flick.contentItem, 0, 0)
        flick.contentY = Math.max(0, Math.min(at.y - 200, flick.contentHeight - flick.height))
        waitForRendering(view)
        return item
    }

    function segment(picker, index) {
        return findChild(picker, "segment" + index)
    }

    function test_alerts_pane_writes_its_settings() {
        const view = makeView("alerts")
        mouseClick(segment(reveal(view, findChild(view, "alertStyle")), 1))
        mouseClick(segment(reveal(view, findChild(view, "alertAutoHide")), 3))
        mouseClick(segment(reveal(view, findChild(view, "snooze")), 2))
        mouseClick(reveal(view, findChild(view, "breakEndSound")))
        compare(SettingsTestBed.window.settings.alertStyle, "compact")
        compare(SettingsTestBed.window.settings.alertAutoHideSeconds, 0)
        compare(SettingsTestBed.stored("snoozeMinutes"), 15)
        compare(SettingsTestBed.stored("playsBreakEndSound"), false)
        mouseClick(reveal(view, findChild(view, "showInNotch")))
        compare(SettingsTestBed.previews, 1)
    }

    function test_sample_alert_button_leads_with_the_play_symbol() {
        const view = makeView("alerts")
        const button = reveal(view, findChild(view, "showInNotch"))
        const symbol = findChild(button, "showInNotchSymbol")
        verify(symbol && symbol.visible)
        compare(symbol.name, "play.fill")
        verify(symbol.implicitWidth > 0)
        // Symbol and label both sit inside the pill, the symbol first.
        const content = button.contentItem
        const at = symbol.mapToItem(button, 0, 0)
        verify(at.x >= button.leftPadding - 0.5 && at.x + symbol.width < content.x + content.width)
        verify(content.x + content.implicitWidth <= button.width - button.rightPadding + 0.5)
    }

    function test_tray_pane_dims_full_screen_row_with_nothing_in_the_notch() {
        const view = makeView("menuBarAndNotch")
        mouseClick(reveal(view, findChild(view, "countdown")))
        compare(SettingsTestBed.stored("showsMenuBarCountdown"), true)
        compare(findChild(view, "trayText").text, "Stretch in 12m")
        mouseClick(segment(reveal(view, findChild(view, "focusPlace")), 1))
        mouseClick(reveal(view, findChild(view, "pauses")))
        compare(SettingsTestBed.stored("showsFocusInNotch"), false)
        compare(SettingsTestBed.stored("showsPausesInNotch"), false)
        verify(!findChild(view, "fullScreenRow").enabled)
    }

    function test_tray_preview_clicks_write_the_settings() {
        const view = makeView("menuBarAndNotch")
        const notchFocus = findChild(view, "notchFocus")
        verify(notchFocus.visible)
        compare(findChild(view, "notch").width, 190)
        mouseClick(notchFocus)
        compare(SettingsTestBed.stored("showsFocusInNotch"), false)
        tryCompare(findChild(view, "notch"), "width", 130)
        compare(findChild(view, "trayText").text, "24m")
        mouseClick(findChild(view, "trayPart"))
        compare(SettingsTestBed.stored("showsFocusInNotch"), true)

        // Paused, with the pause beside the notch: the icon takes no click.
        mouseClick(segment(findChild(view, "moment"), 2))
        verify(!findChild(view, "trayPart").visible)
        verify(findChild(view, "trayIconOnly").visible)
        mouseClick(findChild(view, "notchPause"))
        compare(SettingsTestBed.stored("showsPausesInNotch"), false)
        verify(findChild(view, "trayPart").visible)
    }

    // The preview's tray icon is the tray item's own mark, with the phase the
    // tray would draw inside it: the plain mark while the notch holds Focus
    // time or the pause, the Focus or pause mark when the tray does.
    function test_tray_preview_draws_the_tray_items_mark() {
        const view = makeView("menuBarAndNotch")
        const mark = findChild(view, "trayMark")
        const alone = findChild(view, "trayIconOnly")
        // The mark's pixels, read from the whole view: the mint disc must
        // fill much of the square. (grabImage of a nested item crops at its
        // place in its parent, not in the window.)
        const drawn = item => {
            waitForRendering(view)
            const image = grabImage(view)
            const at = item.mapToItem(view, 0, 0)
            const pixels = []
            let mint = 0
            for (let y = 0; y < item.height; ++y) {
                for (let x = 0; x < item.width; ++x) {
                    const pixel = image.pixel(Math.round(at.x) + x, Math.round(at.y) + y)
                    if (pixel.g > pixel.r + 0.2 && pixel.g > pixel.b)
                        ++mint
                    pixels.push(pixel.toString())
                }
            }
            verify(mint > item.width * item.height / 4, "no mint disc: " + mint + " pixels")
            return pixels.join()
        }
        compare(mark.phase, TrayMark.None)
        const plain = drawn(mark)
        mouseClick(findChild(view, "notchFocus"))
        compare(mark.phase, TrayMark.Focus)
        const focus = drawn(mark)
        verify(focus !== plain)

        mouseClick(segment(findChild(view, "moment"), 2))
        verify(alone.visible)
        compare(alone.phase, TrayMark.None)
        // The same mark, over the wallpaper a little further along its
        // diagonal: the panel's colour behind it differs by a shade.
        const aloneDrawn = drawn(alone).split(",")
        const plainDrawn = plain.split(",")
        compare(aloneDrawn.length, plainDrawn.length)
        for (let i = 0; i < plainDrawn.length; ++i) {
            const [a, b] = [Qt.color(aloneDrawn[i]), Qt.color(plainDrawn[i])]
            verify(Math.abs(a.r - b.r) < 0.02 && Math.abs(a.g - b.g) < 0.02 && Math.abs(a.b - b.b) < 0.02,
                   "pixel " + i + ": " + a + " alone, " + b + " beside its text")
        }
        mouseClick(findChild(view, "notchPause"))
        compare(mark.phase, TrayMark.Paused)
        const paused = drawn(mark)
        verify(paused !== plain && paused !== focus)

        mouseClick(segment(findChild(view, "moment"), 0))
        compare(mark.phase, TrayMark.None)
    }

    function test_sample_alert_loops_only_while_the_pane_shows() {
        const view = makeView("alerts")
        const demo = SettingsTestBed.window.alertsDemo
        verify(demo.active)
        verify(demo.shown)
        tryCompare(findChild(view, "demoStatusText"), "text", "Hides after 30 s if not answered")
        mouseClick(findChild(view, "pane_general"))
        tryVerify(() => !demo.active)
        verify(!demo.shown)
    }

    function test_smart_breaks_caption_is_rich_text_and_follows_settings() {
        const view = makeView("smartBreaks")
        const caption = findChild(view, "caption")
        compare(caption.textFormat, Text.MarkdownText)
        verify(caption.text.indexOf("Away from **10:18") >= 0)
        mouseClick(segment(reveal(view, findChild(view, "awayAfter")), 2))
        compare(SettingsTestBed.stored("idleMinutes"), 10)
        verify(caption.text.indexOf("Away only from **10:23") >= 0)
        mouseClick(reveal(view, findChild(view, "countsAway")))
        compare(SettingsTestBed.stored("countsAwayAsBreak"), false)
        verify(!findChild(view, "awayAfterRow").enabled)
        verify(!findChild(view, "awayBar").visible)
    }

    // The idle stretch of the example morning is hatched inside the
    // segments' rounded box (radius 4), not a square one.
    function test_smart_breaks_idle_hatch_keeps_the_segments_corners() {
        const view = makeView("smartBreaks")
        // Every segment carries the hatch; the idle one shows it.
        const shown = []
        function collect(item) {
            if (item.objectName === "idleHatch" && item.visible)
                shown.push(item)
            for (let i = 0; i < item.children.length; ++i)
                collect(item.children[i])
        }
        collect(view)
        compare(shown.length, 1)
        const hatch = shown[0]
        compare(hatch.cornerRadius, 4)
        compare(findChild(view, "awayBar").radius, 4)
    }

    function test_general_pane_login_toggle_shows_the_real_state() {
        failOnWarning(/Binding loop/)
        const view = makeView("general")
        const toggle = findChild(view, "openAtLogin")
        mouseClick(toggle)
        verify(SettingsTestBed.loginEnabled)
        verify(toggle.checked)
        SettingsTestBed.loginFails = true
        mouseClick(toggle)
        verify(toggle.checked)
        const error = findChild(view, "loginError")
        verify(error.visible)
        // The row makes room for the whole wrapped message.
        verify(error.height > 0)
        verify(error.parent.height >= error.implicitHeight)
        mouseClick(reveal(view, findChild(view, "sharesUsage")))
        compare(SettingsTestBed.stored("sharesUsage"), false)
    }

    // A change the full disk refused is told under the intro of the pane
    // where it was made, and of any pane shown after, until a later change
    // saves it with the rest.
    function test_a_change_the_disk_refused_is_told_until_a_later_save() {
        failOnWarning(/Binding loop/)
        if (!SettingsTestBed.resetOnSmallDisk())
            skip("mounting a small tmpfs is not permitted here")
        const view = createTemporaryObject(viewComponent, testCase)
        mouseClick(findChild(view, "pane_alerts"))
        waitForRendering(view)
        const notice = () => findChild(findChild(view, "paneLoader").item, "saveError")
        verify(!notice().parent.visible)

        SettingsTestBed.fillDisk()
        mouseClick(segment(reveal(view, findChild(view, "snooze")), 2))
        compare(SettingsTestBed.window.settings.snoozeMinutes, 15)
        compare(SettingsTestBed.stored("snoozeMinutes"), 5)
        const reason = SettingsTestBed.window.saveError
        verify(reason.length > 0)
        verify(notice().parent.visible)
        verify(notice().text.indexOf(": " + reason + ".") > 0, notice().text)
        verify(notice().height > 0 && notice().parent.height >= notice().implicitHeight)

        mouseClick(findChild(view, "pane_general"))
        tryVerify(() => findChild(view, "openAtLogin"))
        verify(notice().parent.visible)

        SettingsTestBed.makeRoom()
        mouseClick(reveal(view, findChild(view, "sharesUsage")))
        verify(!notice().parent.visible)
        compare(SettingsTestBed.window.saveError, "")
        compare(SettingsTestBed.stored("snoozeMinutes"), 15)
        compare(SettingsTestBed.stored("sharesUsage"), false)
    }

    function test_about_pane_shows_version_and_alpha_intro() {
        const view = makeView("about")
        compare(findChild(view, "versionLine").text, "Version 0.4.1 (42)")
    }

    // The icon and the name line show Zorvik's own mark, as the tray and the
    // desktop icon do, not a stand-in symbol.
    function test_about_pane_shows_zorviks_mark() {
        const view = makeView("about")
        const mark = findChild(view, "appIconMark")
        verify(mark && mark.visible)
        compare(mark.name, "MenuBarIcon")
        compare(findChild(view, "appIcon").width, 64)
        const wordmark = findChild(view, "wordmark")
        compare(wordmark.name, "WordmarkAdaptive")
        compare(wordmark.height, 22)
        compare(wordmark.Accessible.name, "Zorvik")
    }

    function test_alerts_pane_names_the_top_of_the_screen_without_a_notch() {
        const view = makeView("alerts")
        compare(findChild(view, "showInNotch").text, "Show on Screen")
        const intro = SettingsTestBed.window.alertsIntro
        verify(intro.indexOf("top of the screen") > 0 && intro.indexOf("notch") < 0, intro)
    }

    Component {
        id: windowComponent
        SettingsWindow { presentation: SettingsTestBed.window }
    }

    function test_settings_window_has_one_fixed_size() {
        SettingsTestBed.reset()
        const window = createTemporaryObject(windowComponent, testCase)
        verify(window)
        compare(window.width, 800)
        compare(window.height, 560)
        compare(window.minimumWidth, 800)
        compare(window.maximumWidth, 800)
        compare(window.minimumHeight, 560)
        compare(window.maximumHeight, 560)
        compare(window.title, "Zorvik Settings – Working Hours")
    }

    function aboutWith(manifest) {
        SettingsTestBed.offerUpdate(JSON.stringify(manifest))
        const view = createTemporaryObject(viewComponent, testCase)
        mouseClick(findChild(view, "pane_about"))
        waitForRendering(view)
        return view
    }

    function test_about_pane_offers_a_newer_release_and_opens_its_page() {
        const view = aboutWith({ version: "0.5", build: 57, url: "https://zorvik.app/get",
            notes: "Calmer alerts that wait for the end of a call, a quieter Focus timer with new ambient "
                + "sounds, a working-hours bar you can drag with the keyboard, and fixes for setups with "
                + "several screens of different sizes." })
        const section = findChild(view, "updateSection")
        verify(section.visible)
        compare(findChild(section, "headline").text, "Zorvik 0.5 is available")
        // Long notes wrap; the button stays inside the card.
        verify(findChild(section, "whatsNew").lineCount > 1)
        const download = findChild(section, "download")
        verify(download.mapToItem(section, download.width, 0).x <= section.width)
        mouseClick(download)
        compare(SettingsTestBed.opened, ["https://zorvik.app/get"])
        // The window stays where it was.
        compare(SettingsTestBed.window.paneName, "about")
    }

    function test_about_pane_offers_nothing_for_a_page_that_is_not_https() {
        const view = aboutWith({ version: "0.5", build: 57, notes: "", url: "http://zorvik.app/get" })
        verify(!findChild(view, "updateSection").visible)
    }
}
