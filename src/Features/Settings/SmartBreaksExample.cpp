/*
 * Works out and renders the Smart Breaks example morning. outcome() turns the three presence
 * settings into an Outcome, and caption, segments and pins each read that Outcome to build the
 * pane's text, timeline bars and markers. Everything is static and stateless, and times stay
 * minute offsets until timeText formats them.
 */
#include "Features/Settings/SmartBreaksExample.h"

#include "Domain/TimeText.h"

// Example: counting away with 5 idle minutes gives awayFrom 18, not after Eye rest's 20, so it is
// done. Ten minutes gives 23, which is too late. With counting off, awayFrom stays empty.
SmartBreaksExample::Outcome SmartBreaksExample::outcome(
    bool countsAwayAsBreak, int idleMinutes, bool holdsAlertsWhenBusy)
{
    Outcome result;
    if (countsAwayAsBreak) {
        result.awayFrom = lastInput + idleMinutes;
        result.eyeRestDone = *result.awayFrom <= eyeRestDue;
    }
    result.stretchAfterCall = holdsAlertsWhenBusy;
    return result;
}

QString SmartBreaksExample::timeText(int offset, const QLocale &locale)
{
    // 600 is 10:00 in minutes. The double modulo keeps any offset within one day, e.g. -660 gives
    // (-60 % 1440 + 1440) % 1440 = 1380, which is 23:00.
    const int minutes = ((600 + offset) % 1440 + 1440) % 1440;
    return TimeText::of(TimeOfDay { minutes / 60, minutes % 60 }, locale);
}

QString SmartBreaksExample::caption(const Outcome &outcome, const QLocale &locale)
{
    const auto time = [&locale](int offset) { return timeText(offset, locale); };
    QString text = tr("Last input at **%1**, back at **%2**, a call **%3–%4**. ")
                       .arg(time(lastInput), time(back), time(callStart), time(callEnd));
    if (!outcome.awayFrom)
        text += tr("Idle time isn't counted, so Eye rest shows at %1 while you're gone. ")
                    .arg(time(eyeRestDue));
    else if (!outcome.eyeRestDone)
        text += tr("Away only from **%1**, so Eye rest shows at %2 while you're idle. ")
                    .arg(time(*outcome.awayFrom), time(eyeRestDue));
    else
        text += tr("Away from **%1**, so Eye rest at %2 counts as done. ")
                    .arg(time(*outcome.awayFrom), time(eyeRestDue));
    text += outcome.stretchAfterCall ? tr("Stretch waits for the call to end.")
                                     : tr("Stretch pops up during the call.");
    return text;
}

QList<MorningSegment> SmartBreaksExample::segments(const Outcome &outcome)
{
    using Kind = MorningSegment::Kind;
    // An away time past the return (a long idle setting) leaves no away bar:
    // the hatch then runs to the return and no bar gets a negative length.
    const int idleEnd = outcome.awayFrom ? std::min(*outcome.awayFrom, back) : back;
    // The bars cover 0 to 60 without gaps: active, idle, optional away, active, call, active.
    QList<MorningSegment> result { { Kind::Active, 0, lastInput }, { Kind::Idle, lastInput, idleEnd } };
    // Example: 30 idle minutes gives awayFrom 43, past the return at 31, so idle ends at 31 and no
    // away bar is added.
    if (outcome.awayFrom && *outcome.awayFrom < back)
        result.append({ Kind::Away, *outcome.awayFrom, back });
    result.append({ Kind::Active, back, callStart });
    result.append({ Kind::Call, callStart, callEnd });
    result.append({ Kind::Active, callEnd, 60 });
    return result;
}

QList<MorningPin> SmartBreaksExample::pins(const Outcome &outcome, const QLocale &locale)
{
    using Dot = MorningPin::Dot;
    QList<MorningPin> result;
    if (outcome.eyeRestDone)
        result.append({ eyeRestDue, tr("Eye rest"), tr("✓ done"), Dot::Accent });
    else
        result.append({ eyeRestDue, tr("Eye rest"), tr("shown, you were idle"), Dot::Tertiary });
    // A held Stretch gets a second pin at heldPinAt, labelled with the call's end time.
    if (outcome.stretchAfterCall) {
        result.append({ stretchDue, tr("Stretch"), QString(), Dot::NowRing });
        result.append({ heldPinAt, tr("shown %1").arg(timeText(callEnd, locale)), QString(), Dot::Accent });
    } else {
        result.append({ stretchDue, tr("Stretch"), tr("in your call"), Dot::Now });
    }
    return result;
}

QStringList SmartBreaksExample::axis(const QLocale &locale)
{
    QStringList result;
    // Offsets 0, 15, 30, 45 and 60 give five labels in the locale's format.
    for (int offset = 0; offset <= 60; offset += 15)
        result.append(timeText(offset, locale));
    return result;
}
