#pragma once

#include "Domain/Calendar.h"
#include "Domain/FocusSession.h"
#include "Services/ReminderUpcoming.h"

#include <QDateTime>
#include <QString>

#include <optional>

// What the tray item shows beside its mark, chosen afresh from the values it
// reads: a Focus session, else a pause, else today's next reminder with its
// countdown, else the mark alone. What the notch's live pill shows is left
// out of the tray.
struct TrayLabel
{
    enum class Kind { Icon, Focus, Pause, NextReminder };

    struct Inputs
    {
        std::optional<FocusSession> focus;
        QDateTime focusNow;
        bool liveShowsFocus = false;
        std::optional<QDateTime> pausedUntil;
        bool liveShowsPause = false;
        bool showsCountdown = false;
        std::optional<ReminderUpcoming> upcoming;
        QDateTime now; // the scheduler's
        Calendar calendar = Calendar::current();
    };

    Kind kind = Kind::Icon;
    // The label's words: "12m", "Ready", "Eye break in 12m"; empty for the
    // pause and the mark alone.
    QString title;
    // The symbol drawn with the title ("pause.circle", "target",
    // "brain.head.profile", "cup.and.saucer"); empty for the mark.
    QString symbol;

    static TrayLabel choose(const Inputs &inputs);

    // The text a tray host draws beside the icon: the title alone. The
    // symbol travels in the mark, since hosts draw no symbol in text.
    QString text() const { return title; }

    // The tooltip's text: what the label carries, in words, whatever the
    // countdown setting says, since some hosts (Xfce's) draw no label; a
    // pause says when it ends. Empty where the label is the mark alone.
    static QString toolTip(const Inputs &inputs);

    friend bool operator==(const TrayLabel &, const TrayLabel &) = default;
};
