#pragma once

#include "Features/Settings/MorningPin.h"
#include "Features/Settings/MorningSegment.h"

#include <QCoreApplication>
#include <QList>
#include <QLocale>
#include <QString>

#include <optional>

// The Smart Breaks pane's example morning, 10:00 to 11:00: the user stops
// typing at 10:13, is back at 10:31 and is in a call from 10:40 to 10:52;
// Eye rest is due at 10:20 and Stretch at 10:45. What happens to the two
// follows from the three presence settings. Moments are minute offsets from
// 10:00.
class SmartBreaksExample
{
    Q_DECLARE_TR_FUNCTIONS(SmartBreaksExample)

public:
    static constexpr int lastInput = 13;
    static constexpr int back = 31;
    static constexpr int callStart = 40;
    static constexpr int callEnd = 52;
    static constexpr int eyeRestDue = 20;
    static constexpr int stretchDue = 45;
    // The held Stretch's pin stands a little right of the call's end, clear
    // of the call's own marker, while its label names the end.
    static constexpr int heldPinAt = callEnd + 3;

    struct Outcome
    {
        std::optional<int> awayFrom;
        bool eyeRestDone = false;
        bool stretchAfterCall = false;

        friend bool operator==(const Outcome &, const Outcome &) = default;
    };

    static Outcome outcome(bool countsAwayAsBreak, int idleMinutes, bool holdsAlertsWhenBusy);
    // The time of day at an offset, in the locale's short format.
    static QString timeText(int offset, const QLocale &locale = QLocale());
    // Markdown: the bold parts are between double asterisks.
    static QString caption(const Outcome &outcome, const QLocale &locale = QLocale());
    static QList<MorningSegment> segments(const Outcome &outcome);
    static QList<MorningPin> pins(const Outcome &outcome, const QLocale &locale = QLocale());
    // The axis under the lanes: every quarter hour from 10:00 to 11:00.
    static QStringList axis(const QLocale &locale = QLocale());
};
