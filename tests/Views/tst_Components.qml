import QtQuick
import QtTest
import Zorvik

TestCase {
    id: testCase
    name: "Components"
    when: windowShown
    visible: true
    width: 600
    height: 600

    Component { id: buttonComponent; CapsuleButton { text: "Start" } }
    Component { id: badgeComponent; AlphaBadge {} }
    Component { id: rowsComponent; ThinkingRows { width: 320; reducesMotion: true } }
    Component { id: barComponent; Item { width: 250; height: 20; property alias bar: bar; ThinkingBar { id: bar; barHeight: 8 } } }
    Component { id: heroComponent; HeroPanel { width: 400; Rectangle { width: 10; height: 20 } } }
    Component { id: glowComponent; ThinkingGlow { width: 100; height: 40 } }
    Component { id: shadowComponent; SoftwareShadow { width: 100; height: 50 } }
    Component { id: cardComponent; ThemeCard { Rectangle { width: 120; height: 60; color: "transparent" } } }
    Component {
        id: cardOnWindowComponent
        Rectangle {
            property alias card: card
            width: 200
            height: 120
            color: Theme.colors.windowBackground
            ThemeCard { id: card; x: 40; y: 20; cornerRadius: 12; Rectangle { width: 120; height: 60; color: "transparent" } }
        }
    }
    Component {
        id: gradientSymbolComponent
        Rectangle {
            property alias icon: icon
            width: 80
            height: 80
            color: "white"
            SymbolIcon {
                id: icon
                anchors.centerIn: parent
                name: "bell"
                pointSize: 48
                gradient: Gradient {
                    GradientStop { position: 0; color: "red" }
                    GradientStop { position: 1; color: "blue" }
                }
            }
        }
    }
    Component {
        id: glowOnWindowComponent
        Rectangle {
            property alias glow: glow
            width: 140
            height: 80
            color: "white"
            ThinkingGlow { id: glow; x: 20; y: 20; width: 100; height: 40; active: true; reducesMotion: false }
        }
    }
    Component {
        id: barOnBlackComponent
        Rectangle {
            property alias bar: bar
            width: 240
            height: 20
            color: "black"
            ThinkingBar { id: bar; x: 20; y: 6; barWidth: 200; barHeight: 8; reducesMotion: false }
        }
    }
    Component { id: headerComponent; ScreenHeader { width: 400; title: "Library"; subtitleText: "28 reminders" } }
    Component { id: sectionComponent; SectionTitle { title: "Sounds" } }
    Component { id: labelComponent; ThinkingLabel { title: "Planning" } }

    SignalSpy { id: clickSpy; signalName: "clicked" }

    function test_capsule_button_clicks_when_enabled() {
        const button = createTemporaryObject(buttonComponent, testCase, { capsuleHeight: 34 })
        clickSpy.clear()
        clickSpy.target = button
        waitForRendering(button)
        compare(button.height, 34)
        compare(button.opacity, 1)
        mouseClick(button)
        compare(clickSpy.count, 1)
    }

    function test_disabled_capsule_button_is_dimmed_and_ignores_clicks() {
        const button = createTemporaryObject(buttonComponent, testCase, { enabled: false })
        clickSpy.clear()
        clickSpy.target = button
        waitForRendering(button)
        mouseClick(button)
        compare(clickSpy.count, 0)
        verify(button.opacity < 1)
    }

    function test_capsule_button_grows_to_its_label() {
        const button = createTemporaryObject(buttonComponent, testCase,
                                             { text: "A rather long label that does not fit" })
        verify(button.implicitWidth > button.contentItem.implicitWidth + 35)
        compare(button.contentItem.implicitWidth, button.contentItem.width)
    }

    function test_capsule_button_text_colour_by_kind_data() {
        return [
            { tag: "prominent", kind: CapsuleButton.Prominent, colour: Theme.colors.onAccent },
            { tag: "plain", kind: CapsuleButton.Plain, colour: Theme.colors.textPrimary },
            { tag: "destructive", kind: CapsuleButton.Destructive, colour: Theme.colors.now },
        ]
    }

    function test_capsule_button_text_colour_by_kind(data) {
        const button = createTemporaryObject(buttonComponent, testCase, { kind: data.kind })
        compare(button.textColor, data.colour)
    }

    function test_alpha_badge_data() {
        return [
            { tag: "0.9.3", version: "0.9.3", shown: true },
            { tag: "1.0", version: "1.0", shown: false },
            { tag: "10.2", version: "10.2", shown: false },
            { tag: "unknown", version: "?", shown: false },
            { tag: "0 without dot", version: "0", shown: false },
        ]
    }

    function test_alpha_badge(data) {
        const badge = createTemporaryObject(badgeComponent, testCase, { shortVersion: data.version })
        compare(badge.visible, data.shown)
        compare(badge.width > 0, data.shown)
    }

    function rowsOf(list) {
        const rows = []
        for (let i = 0; i < list.children.length; ++i)
            if (list.children[i].radius !== undefined)
                rows.push(list.children[i])
        return rows
    }

    function test_thinking_rows_fade_and_reuse_widths() {
        const list = createTemporaryObject(rowsComponent, testCase, { count: 6, widths: [0.55, 0.42, 0.62, 0.48] })
        const rows = rowsOf(list)
        compare(rows.length, 6)
        fuzzyCompare(rows[5].opacity, 0.10, 0.0001)
        compare(rows[4].fraction, 0.55)
        compare(rows[5].fraction, 0.42)
        compare(list.Accessible.name, "Planning")
    }

    function test_thinking_rows_without_widths_or_rows_data() {
        return [
            { tag: "no widths", count: 3, widths: [], rows: 3 },
            { tag: "no rows", count: 0, widths: [0.5], rows: 0 },
            { tag: "negative count", count: -4, widths: [0.5], rows: 0 },
            { tag: "nonsense widths", count: 2, widths: ["x", NaN], rows: 2 },
        ]
    }

    function test_thinking_rows_without_widths_or_rows(data) {
        const list = createTemporaryObject(rowsComponent, testCase, { count: data.count, widths: data.widths })
        const rows = rowsOf(list)
        compare(rows.length, data.rows)
        for (const row of rows) {
            verify(isFinite(row.fraction))
            verify(row.fraction >= 0 && row.fraction <= 1)
        }
        compare(list.Accessible.name, "Planning")
    }

    function test_thinking_bar_width() {
        const holder = createTemporaryObject(barComponent, testCase)
        compare(holder.bar.width, 250)
        compare(holder.bar.x, 0)
        holder.bar.barWidth = 220
        compare(holder.bar.width, 220)
    }

    function test_inactive_glow_draws_nothing_and_still_glow_with_reduced_motion() {
        const glow = createTemporaryObject(glowComponent, testCase, { active: false })
        compare(glow.visible, false)
        glow.reducesMotion = true
        glow.active = true
        compare(glow.turning, false)
        tryCompare(glow, "opacity", 1)
        verify(glow.visible)
        compare(glow.enabled, false)
        glow.active = false
        tryCompare(glow, "visible", false)
    }

    function test_hero_panel_height_and_content_offset() {
        const panel = createTemporaryObject(heroComponent, testCase, { topInset: 52, minHeight: 130 })
        compare(panel.height, 182)
        const content = panel.content[0]
        compare(content.mapToItem(panel, 0, 0).y, 70)
        compare(panel.colors, Theme.dark)
        compare(panel.windowColorScheme, Appearance.isDark ? "dark" : "light")
    }

    // Its texts are the dark palette's light ones in either appearance, so the
    // band itself must come out dark under every renderer, the software one
    // (no shader effects) included.
    function test_hero_panel_band_is_dark_behind_its_texts() {
        const panel = createTemporaryObject(heroComponent, testCase, { minHeight: 160 })
        waitForRendering(panel)
        const image = grabImage(panel)
        const text = panel.colors.textPrimary
        for (const [x, y] of [[4, 4], [200, 80], [396, 4], [4, 156], [396, 156]]) {
            const pixel = image.pixel(x, y)
            const luminance = 0.2126 * pixel.r + 0.7152 * pixel.g + 0.0722 * pixel.b
            verify(luminance < 0.3, "band at " + x + "," + y + " is light: " + pixel)
            verify(0.2126 * text.r + 0.7152 * text.g + 0.0722 * text.b - luminance > 0.5,
                   "text does not stand out at " + x + "," + y)
        }
    }

    function test_theme_card_keeps_content_size_and_hover_edge() {
        const card = createTemporaryObject(cardComponent, testCase, { isHovered: true })
        compare(card.width, 120)
        compare(card.height, 60)
        const edge = card.children[card.children.length - 1]
        compare(edge.border.width, 1)
        compare(edge.border.color, Theme.colors.accent)
    }

    // The stand-in shadow's layers are made only under the renderer that
    // draws them: an OpenGL window of cards makes none.
    function test_software_shadow_makes_its_layers_only_where_drawn() {
        const loose = createTemporaryObject(shadowComponent, null)
        compare(loose.drawn, false)
        compare(loose.children.length, 1, "only its repeater")
        const shown = createTemporaryObject(shadowComponent, testCase)
        tryCompare(shown, "drawn", true)
        compare(shown.children.length, 1 + shown.layers)
    }

    function near(a, b) {
        return Math.abs(a.r - b.r) < 0.02 && Math.abs(a.g - b.g) < 0.02 && Math.abs(a.b - b.b) < 0.02
    }

    // The suite runs on the software scene graph, which draws no shader
    // effects: the card's fill and shadow must not depend on them.
    function test_theme_card_draws_its_fill_and_shadow_under_every_renderer() {
        const scene = createTemporaryObject(cardOnWindowComponent, testCase)
        waitForRendering(scene)
        const image = grabImage(scene)
        const background = Theme.colors.windowBackground
        verify(!near(Theme.colors.card, background))
        for (const [x, y] of [[100, 50], [45, 25 + 6], [155, 75], [60, 70]]) {
            const pixel = image.pixel(x, y)
            verify(near(pixel, Theme.colors.card), "no card fill at " + x + "," + y + ": " + pixel)
        }
        // Just below the bottom edge the shadow darkens the window a little;
        // far away the window is untouched.
        const below = image.pixel(100, 82)
        verify(!near(below, background) && below.r < background.r, "no shadow below the card: " + below)
        verify(near(image.pixel(100, 115), background))
    }

    function test_gradient_symbol_is_drawn_in_its_gradient_colours() {
        const scene = createTemporaryObject(gradientSymbolComponent, testCase)
        waitForRendering(scene)
        const image = grabImage(scene)
        const glyphTop = scene.icon.mapToItem(scene, 0, 0).y
        const glyphHeight = scene.icon.height
        let redTop = 0
        let blueBottom = 0
        let blueTop = 0
        let redBottom = 0
        for (let y = 0; y < scene.height; ++y) {
            for (let x = 0; x < scene.width; ++x) {
                const pixel = image.pixel(x, y)
                if (near(pixel, Qt.rgba(1, 1, 1, 1)))
                    continue
                const upper = y < glyphTop + glyphHeight / 2
                if (pixel.r > pixel.b + 0.3)
                    upper ? ++redTop : ++redBottom
                else if (pixel.b > pixel.r + 0.3)
                    upper ? ++blueTop : ++blueBottom
            }
        }
        verify(redTop > 20, "no red at the top: " + redTop)
        verify(blueBottom > 20, "no blue at the bottom: " + blueBottom)
        verify(redTop > 4 * redBottom && blueBottom > 4 * blueTop,
               "colours out of order: " + [redTop, redBottom, blueTop, blueBottom])
    }

    function test_turning_glow_draws_its_border_under_every_renderer() {
        const scene = createTemporaryObject(glowOnWindowComponent, testCase)
        verify(scene.glow.turning)
        tryCompare(scene.glow, "opacity", 1)
        waitForRendering(scene)
        const image = grabImage(scene)
        let drawn = 0
        for (let x = 30; x < 110; ++x)
            for (const y of [20, 21, 58, 59])
                if (!near(image.pixel(x, y), Qt.rgba(1, 1, 1, 1)))
                    ++drawn
        verify(drawn > 80, "border pixels drawn: " + drawn)
        // Inside the border the box stays the caller's.
        verify(near(image.pixel(70, 40), Qt.rgba(1, 1, 1, 1)))
    }

    // Type sizes are in the same units as every length around them, whatever
    // the screen's DPI: a 13 button label in a 24 high capsule stays 13 high.
    function test_type_sizes_data() {
        return [
            { tag: "header title", make: () => createTemporaryObject(headerComponent, testCase),
              text: item => item.children[0], size: 24, weight: Font.Bold },
            { tag: "header subtitle", make: () => createTemporaryObject(headerComponent, testCase),
              text: item => item.children[1].children[0], size: 13, weight: Font.Normal },
            { tag: "section title", make: () => createTemporaryObject(sectionComponent, testCase),
              text: item => item, size: 15, weight: Font.DemiBold },
            { tag: "alpha badge", make: () => createTemporaryObject(badgeComponent, testCase, { shortVersion: "0.9.3" }),
              text: item => item.children[1], size: 10, weight: Font.DemiBold },
            { tag: "capsule label", make: () => createTemporaryObject(buttonComponent, testCase),
              text: item => item.contentItem, size: 13, weight: Font.DemiBold },
        ]
    }

    function test_type_sizes(data) {
        const text = data.text(data.make())
        compare(text.fontInfo.pixelSize, data.size)
        compare(text.font.weight, data.weight)
    }

    function test_capsule_hover_eases_shadow_and_fill_data() {
        return [
            { tag: "plain shadow", kind: CapsuleButton.Plain, property: "shadowOpacity", from: 0.08, to: 0.14 },
            { tag: "prominent fill", kind: CapsuleButton.Prominent, property: "fillOpacity", from: 1, to: 0.88 },
        ]
    }

    function test_capsule_hover_eases_shadow_and_fill(data) {
        const button = createTemporaryObject(buttonComponent, testCase, { kind: data.kind })
        waitForRendering(button)
        mouseMove(button, button.width / 2, button.height / 2)
        verify(button.hovered)
        // The change starts from the resting look instead of jumping.
        fuzzyCompare(button[data.property], data.from, 0.02)
        tryVerify(() => Math.abs(button[data.property] - data.to) < 0.0001, 10000)
        mouseMove(testCase, testCase.width - 1, testCase.height - 1)
        verify(!button.hovered)
        fuzzyCompare(button[data.property], data.to, 0.02)
        tryVerify(() => Math.abs(button[data.property] - data.from) < 0.0001, 10000)
    }

    // Steps the press spring as Qt does (every 16 ms) from rest to a new value,
    // and checks it behaves like a spring that answers in 0.2 s with a damping
    // ratio of 0.6: a quick rise, an overshoot of about 9 % at about 0.13 s,
    // settled within 0.3 s.
    function test_capsule_press_spring_answers_in_a_fifth_of_a_second() {
        const button = createTemporaryObject(buttonComponent, testCase)
        const spring = button.pressSpring.spring
        const damping = button.pressSpring.damping
        let x = 0, v = 0, peak = 0, peakTime = 0, settledBy300 = true
        for (let step = 1; step <= 40; ++step) {
            v = v + spring * (1 - x) - damping * v
            x += v * 0.016
            if (x > peak) {
                peak = x
                peakTime = step * 0.016
            }
            if (step * 0.016 >= 0.3 && Math.abs(1 - x) > 0.02)
                settledBy300 = false
        }
        verify(peak > 1.05 && peak < 1.14, "overshoot " + peak)
        verify(peakTime > 0.09 && peakTime < 0.17, "peak at " + peakTime)
        verify(settledBy300)
    }

    // The turning border is brightest, in the full accent, a quarter turn on
    // from its angle (clockwise from the top), the turn counted as if the box
    // were square; both renderers draw it the same way.
    function test_turning_glow_is_brightest_a_quarter_turn_on() {
        const scene = createTemporaryObject(glowOnWindowComponent, testCase, { color: "black" })
        verify(scene.glow.turning)
        tryCompare(scene.glow, "opacity", 1)
        waitForRendering(scene)
        const image = grabImage(scene)
        const angle = ThinkingGeometry.glowAngle(scene.glow.seconds)
        // The border's outer pixels (the glow lies at 20,20, 100 by 40): the
        // one nearest the full accent over black.
        const accent = Theme.colors.accent
        const distance = pixel => Math.abs(pixel.r - accent.r) + Math.abs(pixel.g - accent.g)
                         + Math.abs(pixel.b - accent.b)
        let brightest = null
        const look = (x, y) => {
            const pixel = image.pixel(x, y)
            if (!brightest || distance(pixel) < distance(brightest.pixel))
                brightest = { x: x, y: y, pixel: pixel }
        }
        for (let x = 20; x < 120; ++x) {
            look(x, 20)
            look(x, 59)
        }
        for (let y = 20; y < 60; ++y) {
            look(20, y)
            look(119, y)
        }
        const p = brightest.pixel
        verify(Math.abs(p.r - accent.r) < 0.1 && Math.abs(p.g - accent.g) < 0.1 && Math.abs(p.b - accent.b) < 0.1,
               "brightest " + p + ", the accent is " + accent)
        const square = Math.atan2((brightest.y + 0.5 - 40) / 20, (brightest.x + 0.5 - 70) / 50) * 180 / Math.PI
        const off = ((square - angle) % 360 + 540) % 360 - 180
        verify(Math.abs(off) < 30, "brightest at " + square.toFixed(0) + " degrees, " + off.toFixed(0)
               + " from the sweep's quarter turn at " + angle.toFixed(0))
    }

    // The shimmer's band shows through the bar as the bar shows: a faint
    // capsule gets a faint band, not a solid accent one.
    function test_shimmer_band_is_as_faint_as_its_bar() {
        const scene = createTemporaryObject(barOnBlackComponent, testCase)
        const shimmer = scene.bar.children[1]
        verify(shimmer.running)
        const band = ThinkingGeometry.shimmerBand(200)
        // Once the band lies wholly on the bar.
        tryVerify(() => {
            const offset = ThinkingGeometry.shimmerOffset(shimmer.seconds, 200)
            return offset > 0 && offset + band < 200
        }, 5000)
        const image = grabImage(scene)
        const capsule = scene.bar.children[0].color
        const accent = Theme.colors.accent
        // Over black: the bar's grey, then at most nine tenths of the accent, both at the bar's alpha.
        const most = capsule.a * (Math.max(capsule.r, capsule.g, capsule.b) + 0.9 * Math.max(accent.r, accent.g, accent.b))
        let brightest = 0
        for (let x = 24; x < 216; ++x) {
            const pixel = image.pixel(x, 10)
            brightest = Math.max(brightest, pixel.r, pixel.g, pixel.b)
        }
        verify(brightest > capsule.a * Math.max(capsule.r, capsule.g, capsule.b) + 0.02, "no band: " + brightest)
        verify(brightest <= most + 0.03, "band at " + brightest.toFixed(2) + ", at most " + most.toFixed(2))
    }

    function test_thinking_label_with_reduced_motion_keeps_its_pulse_only() {
        const label = createTemporaryObject(labelComponent, testCase, { reducesMotion: true })
        const icon = label.children[0]
        const shimmer = label.children[1].children[1]
        verify(icon.pulsing)
        compare(shimmer.running, false)
        compare(shimmer.visible, false)
    }
}
