import QtQuick
import QtQuick.Controls
import QtTest
import Zorvik
import ZorvikTest

TestCase {
    id: testCase
    name: "NotchAlertViews"
    width: 480
    height: 240
    when: windowShown
    visible: true

    Component { id: cardComponent; NotchAlertCard {} }
    Component { id: stripComponent; CompactAlertStrip {} }
    Component { id: badgeComponent; QueueBadge {} }
    Component { id: alertBadgeComponent; AlertBadge {} }
    Component { id: breakTextComponent; BreakText { width: 200 } }
    Component { id: plainTextComponent; Text { font.pixelSize: 13; textFormat: Text.PlainText } }

    // An alert presentation on the fixture's manual clock; a break's end is
    // given as `breakEndsIn` seconds from now.
    function alert(fields) {
        return AlertFixture.alert(fields)
    }

    function texts(item, into) {
        if (item.visible === false)
            return into
        if (item.text !== undefined && item.text !== "")
            into.push(item.text)
        for (var i = 0; i < item.children.length; ++i)
            texts(item.children[i], into)
        return into
    }

    function test_cardOffersStartSnoozeAndHadBreak() {
        var card = createTemporaryObject(cardComponent, testCase, { alert: alert({ durationSeconds: 20 }) })
        var shown = texts(card, [])
        verify(shown.indexOf("Start 20s") >= 0, shown)
        verify(shown.indexOf("Snooze 10m") >= 0, shown)
        verify(shown.indexOf("I had a break") >= 0, shown)
        verify(shown.indexOf("Skip all") < 0, shown)
    }

    function test_cardWithWaitingAlertsOffersSkipAll() {
        var card = createTemporaryObject(cardComponent, testCase, { alert: alert({ queuedCount: 2 }) })
        var shown = texts(card, [])
        verify(shown.indexOf("Skip all") >= 0, shown)
        verify(shown.indexOf("+2") >= 0, shown)
    }

    function test_focusAlertNeverOffersHadBreak() {
        var card = createTemporaryObject(cardComponent, testCase, { alert: alert({ style: 1 }) })
        var shown = texts(card, [])
        verify(shown.indexOf("I had a break") < 0, shown)
        verify(shown.indexOf("Skip Break") >= 0, shown)
    }

    function test_completionReplacesTheColumn() {
        var card = createTemporaryObject(cardComponent, testCase,
                                         { alert: alert({}), showsCompletion: true,
                                           completionMessage: "Got it · break counted" })
        var shown = texts(card, [])
        verify(shown.indexOf("Got it · break counted") >= 0, shown)
        verify(shown.indexOf("Done") < 0, shown)
    }

    function test_answersReachTheHost() {
        var card = createTemporaryObject(cardComponent, testCase, { alert: alert({}) })
        var spy = createTemporaryObject(signalSpyComponent, testCase, { target: card, signalName: "answered" })
        waitForRendering(card)
        var answers = findChild(card, "answers")
        mouseClick(answers.children[0])
        compare(spy.count, 1)
        compare(spy.signalArguments[0][0], "done")
    }

    Component { id: signalSpyComponent; SignalSpy {} }

    function test_stripShowsShortSnoozeAndCheckmarkWhenAnswered() {
        var strip = createTemporaryObject(stripComponent, testCase, { alert: alert({}) })
        var shown = texts(strip, [])
        verify(shown.indexOf("10m") >= 0, shown)
        strip.showsCompletion = true
        // The answers fade out as the checkmark fades in.
        var checkmark = findChild(strip, "checkmark")
        verify(checkmark.opacity < 1, "the checkmark fades in")
        tryVerify(function() { return texts(strip, []).indexOf("10m") < 0 }, 10000, "the answers fade out")
        compare(checkmark.opacity, 1)
    }

    function test_stripCountdownDropsTheFraction() {
        var strip = createTemporaryObject(stripComponent, testCase, { alert: alert({ breakEndsIn: 65 }) })
        var clock = findChild(strip, "clock")
        verify(clock.visible)
        compare(clock.text, "1:05")
        AlertFixture.advance(500)
        compare(clock.text, "1:04")
    }

    function test_queueBadgeWidensWithTheNumber() {
        var badge = createTemporaryObject(badgeComponent, testCase, { count: 2 })
        var narrow = badge.width
        badge.count = 1234
        verify(badge.width > narrow)
        compare(badge.height, 20)
    }

    function rightEdge(item) {
        return item.mapToItem(null, item.width, 0).x
    }

    function leftEdge(item) {
        return item.mapToItem(null, 0, 0).x
    }

    function test_cardReplacesItsColumnOnlyForANewAlert() {
        var card = createTemporaryObject(cardComponent, testCase, { alert: alert({}), contentKey: "first" })
        var column = findChild(card, "mainColumn")
        verify(column)
        AlertFixture.show(card.alert, { title: "Look away now" })
        compare(findChild(card, "mainColumn"), column, "changed texts of the same alert keep the column")
        card.contentKey = "second"
        var replaced = findChild(card, "mainColumn")
        verify(replaced && replaced !== column, "a new alert gets a new column")
    }

    function test_cardHeaderKeepsItsGapBeforeTheCornerButtons() {
        var card = createTemporaryObject(cardComponent, testCase,
                                         { alert: alert({ title: "A title far too long to fit on the card's one line" }) })
        waitForRendering(card)
        var title = findChild(card, "title")
        var corner = findChild(card, "cornerCluster")
        // Spacing 12, a spacer of at least 8, spacing 12.
        compare(leftEdge(corner) - rightEdge(title), 32)
    }

    function test_actionRowIndentsOnlyWhenTheWholeRowFits() {
        // Done, Snooze 10m and "I had a break" with their 24 points between them
        // are wider than the card less the indent.
        var card = createTemporaryObject(cardComponent, testCase, { alert: alert({}) })
        waitForRendering(card)
        compare(findChild(card, "answers").x, 0)
        // A running break leaves only Done and "Skip all": indented under the texts.
        card = createTemporaryObject(cardComponent, testCase, { alert: alert({
            queuedCount: 1, durationSeconds: 20, breakEndsIn: 20 }) })
        waitForRendering(card)
        compare(findChild(card, "answers").x, 76)
    }

    function test_completionMessageUsesTheWholeRow() {
        var card = createTemporaryObject(cardComponent, testCase,
                                         { alert: alert({}), showsCompletion: true,
                                           completionMessage: "Got it · break counted, and a little more praise on top" })
        waitForRendering(card)
        var message = findChild(card, "completionMessage")
        var mark = findChild(card, "completionRow").children[0]
        // Shrunk to fit beside the mark, not to a narrower limit of its own.
        compare(message.width, card.width - mark.width - 8)
    }

    function test_stripTitleKeepsItsGapBeforeTheButtons() {
        var longTitle = "A title far too long to fit into the compact strip"
        var strip = createTemporaryObject(stripComponent, testCase, { alert: alert({ title: longTitle }) })
        waitForRendering(strip)
        var trailing = findChild(strip, "trailing")
        // Spacing 8, a spacer of at least 6, spacing 8.
        compare(leftEdge(trailing) - rightEdge(findChild(strip, "title")), 22)
        AlertFixture.show(strip.alert, { title: longTitle, breakEndsIn: 65 })
        waitForRendering(strip)
        compare(leftEdge(trailing) - rightEdge(findChild(strip, "clock")), 22)
    }

    function test_stripTitleOffersDetailAndNoticeAsTooltip() {
        var strip = createTemporaryObject(stripComponent, testCase,
                                          { alert: alert({ notice: "Held during a call" }) })
        waitForRendering(strip)
        var title = findChild(strip, "title")
        var tip = findChild(strip, "titleTip")
        compare(tip.text, "Rest your eyes\nHeld during a call")
        mouseMove(title, 5, 5)
        tryCompare(tip, "visible", true)
        mouseMove(strip, strip.width - 2, 2)
        tryCompare(tip, "visible", false)
    }

    function test_countdownsReadTheTimeWhenABreakStarts() {
        var card = createTemporaryObject(cardComponent, testCase, { alert: alert({ durationSeconds: 80 }) })
        var strip = createTemporaryObject(stripComponent, testCase, { alert: card.alert })
        AlertFixture.advance(1300)
        AlertFixture.show(card.alert, { durationSeconds: 80, breakEndsIn: 65 })
        var stripClock = findChild(strip, "clock")
        var breakClock = findChild(card, "clock")
        compare(stripClock.text, "1:05")
        compare(breakClock.text, "1:05")
        AlertFixture.advance(500)
        compare(stripClock.text, "1:04", "the strip drops the fraction")
        compare(breakClock.text, "1:05", "the card rounds up")
        compare(breakClock.Accessible.name, "65 seconds left")
    }

    function test_breakCaptionShowsTheDetailAsWritten() {
        var detail = "<b>Rest</b> your eyes"
        var shown = alert({ detail: detail, breakEndsIn: 20, durationSeconds: 20 })
        var text = createTemporaryObject(breakTextComponent, testCase, { countdown: shown.countdown })
        var plain = createTemporaryObject(plainTextComponent, testCase, { text: detail })
        compare(findChild(text, "caption").implicitWidth, plain.implicitWidth)
    }

    function test_ringAndBarFollowTheBreak() {
        var shown = alert({ durationSeconds: 20, breakEndsIn: 20 })
        var badge = createTemporaryObject(alertBadgeComponent, testCase, { alert: shown })
        var strip = createTemporaryObject(stripComponent, testCase, { alert: shown })
        var arc = findChild(badge, "ringArc")
        var bar = findChild(strip, "progress")
        compare(arc.sweepAngle, 360)
        compare(bar.children[0].width, bar.width)
        AlertFixture.advance(5000)
        // The last frame before the fifth second.
        fuzzyCompare(arc.sweepAngle, 270, 1)
        fuzzyCompare(bar.children[0].width, bar.width * 0.75, 1)
    }

    function test_breakRingMeetsTheBadgeEdge() {
        var badge = createTemporaryObject(alertBadgeComponent, testCase, { alert: alert({
            durationSeconds: 20, breakEndsIn: 20 }) })
        waitForRendering(badge)
        // A 3-point stroke on a circle 61 across: its outer edge is the badge's.
        var track = findChild(badge, "ringTrack")
        compare(track.width, 64)
        compare(track.border.width, 3)
        var arc = findChild(badge, "ringArc")
        compare(arc.radius * 2, 61)
    }

    function test_queueBadgePopsOnlyWhenAShownNumberChanges() {
        var badge = createTemporaryObject(badgeComponent, testCase, { count: 0 })
        badge.count = 2
        for (var i = 0; i < 6; ++i) {
            AnimationFrames.play(2)
            compare(badge.scale, 1, "a badge that first appears does not pop")
        }
        badge.count = 3
        tryVerify(function() { return badge.scale > 1.05 }, 10000, "a changed number pops")
        tryCompare(badge, "scale", 1)
    }

    function test_focusBreakAlertShowsItsWholeText() {
        for (var minutes of [1, 15]) {
            var detail = "Time for a " + minutes + " min " + (minutes > 5 ? "long break" : "break")
                + ". Step away from the screen."
            var card = createTemporaryObject(cardComponent, testCase, { alert: alert({
                style: 1, title: "Focus done", detail: detail,
                durationSeconds: minutes * 60, breakEndsIn: minutes * 60 }) })
            var caption = findChild(card, "caption")
            verify(caption.visible)
            verify(!caption.truncated, detail + " is shown whole")
            verify(caption.lineCount >= 2, "it wraps in the card's text column")
            // Wrapped, the texts still clear the answer buttons.
            var clock = findChild(card, "clock")
            var answers = findChild(card, "answers")
            verify(clock.mapToItem(card, 0, clock.height).y <= answers.mapToItem(card, 0, 0).y,
                "the countdown sits above the buttons")
        }
    }

    // Notice or none, break running or not, short or long detail, reminder
    // or Focus alert: the card's texts end above its answers, with Inter and
    // with the sans the desktop gives where Inter is missing (the taller of
    // the two sets the bar: Inter, 13 px lines 16 high).
    function test_cardTextsFitAboveTheAnswers_data() {
        var rows = []
        for (var family of ["Inter", "DejaVu Sans"])
            for (var notice of [false, true])
                for (var running of [false, true])
                    for (var lengthy of [false, true])
                        for (var focus of [false, true])
                            rows.push({ tag: [family, notice ? "notice" : "-", running ? "break" : "-",
                                              lengthy ? "long" : "short", focus ? "focus" : "reminder"].join(" "),
                                        family: family, notice: notice, running: running, lengthy: lengthy,
                                        focus: focus })
        return rows
    }

    function test_cardTextsFitAboveTheAnswers(data) {
        var previous = AlertFixture.useTextFamily(data.family)
        try {
            var fields = {
                style: data.focus ? 1 : 0,
                title: data.focus ? "Focus done" : "Look away",
                detail: data.lengthy ? "Time for a 15 min long break. Step away from the screen." : "Rest your eyes",
            }
            if (data.notice)
                fields.notice = "Missed at 10:20 \u00b7 you were away"
            if (data.running) {
                fields.durationSeconds = 900
                fields.breakEndsIn = 900
            }
            var card = createTemporaryObject(cardComponent, testCase, { alert: alert(fields) })
            waitForRendering(card)
            var title = findChild(card, "title")
            compare(title.font.family, data.family)
            var texts = findChild(card, "texts")
            var bottom = texts.mapToItem(card, 0, texts.height).y
            var answers = findChild(card, "answers").mapToItem(card, 0, 0).y
            verify(bottom <= answers, "texts end at " + bottom + ", the answers start at " + answers)
            if (data.running && data.lengthy && !data.notice)
                compare(findChild(card, "caption").lineCount, 2)
        } finally {
            AlertFixture.useTextFamily(previous)
        }
    }

    function test_waitingBadgeAndHideButtonScaleInAndOut() {
        var card = createTemporaryObject(cardComponent, testCase, { alert: alert({ queuedCount: 0 }) })
        var badge = findChild(card, "queueBadge")
        var skipAll = findChild(card, "skipAll")
        verify(!badge.visible && !skipAll.visible)
        AlertFixture.show(card.alert, { queuedCount: 2 })
        tryVerify(function() { return badge.visible && badge.scale < 1 && badge.opacity < 1 }, 10000,
                  "the badge grows from nothing")
        verify(skipAll.scale === 1 && skipAll.opacity < 1, "Skip all only fades")
        tryCompare(badge, "scale", 1)
        compare(badge.opacity, 1)
        AlertFixture.show(card.alert, { queuedCount: 0 })
        verify(badge.visible, "it stays while it shrinks away")
        tryVerify(function() { return !badge.visible }, 10000)

        card.reduceMotion = true
        AlertFixture.show(card.alert, { queuedCount: 1 })
        tryVerify(function() { return badge.visible && badge.opacity < 1 }, 10000)
        compare(badge.scale, 1, "reduced motion only fades")
    }

    function test_queueBadgeDigitsRollUpToTheNewNumber() {
        var badge = createTemporaryObject(badgeComponent, testCase, { count: 2 })
        var count = findChild(badge, "count")
        var leaving = findChild(badge, "leavingCount")
        var restingY = count.y
        badge.count = 3
        compare(count.text, "+3")
        compare(leaving.text, "+2")
        verify(leaving.visible && count.y > restingY, "the new number comes up from below")
        tryCompare(count, "y", restingY)
        verify(!leaving.visible)

        badge.reduceMotion = true
        badge.count = 4
        compare(count.y, restingY, "reduced motion keeps the digits in place")
        verify(count.opacity < 1, "and cross-fades them")
    }

    function test_newAlertBlursTheOldColumnAway() {
        var card = createTemporaryObject(cardComponent, testCase, { alert: alert({ title: "First" }),
                                         contentKey: "first" })
        card.outgoing = alert({ title: "First" })
        card.outgoingKey = "first"
        card.contentKey = "second"
        var outgoing = findChild(card, "outgoingColumn")
        verify(outgoing, "the leaving column is drawn while the new one comes in")
        verify(findChild(card, "mainColumn").parent.opacity < 1)
        var leaving = findChild(card, "outgoingColumn").parent.parent
        tryVerify(function() { return leaving.opacity < 1 && leaving.scale < 1 }, 10000, "it fades and shrinks")
        tryVerify(function() { return findChild(card, "outgoingColumn") === null }, 10000)
        compare(findChild(card, "mainColumn").parent.opacity, 1)

        // Reduced motion: the same replacement by a fade alone.
        card.reduceMotion = true
        card.outgoingKey = "second"
        card.contentKey = "third"
        leaving = findChild(card, "outgoingColumn").parent.parent
        tryVerify(function() { return leaving.opacity < 1 }, 10000)
        compare(leaving.scale, 1)
        compare(leaving.layer.enabled, false, "no blur")
    }
}
