#pragma once

#include "Domain/FocusSession.h"

#include <QDateTime>
#include <QList>
#include <QLocale>
#include <QString>

#include <map>
#include <optional>
#include <utility>

// One running thing the live pill in the notch shows: a micro break moved out
// of its alert, the Focus timer, or a pause of the reminders. Producers build
// a fresh value on every change; the pill keeps the latest one per source.
struct LiveActivity
{
    Q_GADGET

public:
    // Who produced an activity; the order is the pill's priority, first wins.
    enum class Source { MicroBreak, Focus, Pause };
    Q_ENUM(Source)

    // The card's buttons, in no particular order.
    enum class Control {
        Pause,
        Resume,
        Skip,
        Stop,
        StartFocus,
        ExtendBreak,
        FinishBreak,
        StopBreak,
        ResumeReminders,
        Mute,
        Unmute,
    };
    Q_ENUM(Control)

    // The colour of the ring's arc and symbol, named here and painted by the
    // views from the theme.
    enum class Tint { Mint, Sky, Gray };
    Q_ENUM(Tint)

    QString systemImage;
    Tint tint = Tint::Mint;
    QString title;
    std::optional<QString> subtitle;
    std::optional<QDateTime> endsAt;
    // Seconds left while paused; when set it wins over endsAt.
    std::optional<double> pausedRemaining;
    double duration = 0; // seconds, the ring's whole
    // Shown instead of the countdown.
    std::optional<QString> status;
    QList<Control> controls; // the first is drawn prominent
    QString skipTitle = QStringLiteral("Skip");
    // A click hands the activity to its owner instead of opening the card.
    bool opensOnClick = false;

    friend bool operator==(const LiveActivity &, const LiveActivity &) = default;

    double secondsLeft(const QDateTime &now) const;
    // The share still left; above 1 when a paused remainder exceeds the length.
    double progressLeft(const QDateTime &now) const;
    // The pill's text: whole minutes ("2m") above a minute, else "0:42".
    QString compactTime(const QDateTime &now) const;
    // The card's text: "24:59", or "1:05:00" from an hour on.
    QString fullTime(const QDateTime &now) const;

    // The button title of `control`; `skip` takes the activity's skipTitle.
    QString controlTitle(Control control) const;
    static QString symbol(Control control);
    // Mute and unmute are drawn as their symbol alone.
    static bool isIconOnly(Control control) { return control == Control::Mute || control == Control::Unmute; }

    // The allowed activity of highest priority, if any.
    template<class Allows>
    static std::optional<std::pair<Source, LiveActivity>> pick(
        const std::map<Source, LiveActivity> &activities, Allows allows)
    {
        std::optional<std::pair<Source, LiveActivity>> best;
        for (const auto &entry : activities) {
            if (allows(entry.first) && (!best || entry.first < best->first))
                best = entry;
        }
        return best;
    }

    // The activity of a reminder pause from `startedAt` until `until`; the
    // subtitle reads the end in `locale`'s short time.
    static LiveActivity reminderPause(
        const QDateTime &startedAt, const QDateTime &until, const QLocale &locale = QLocale::system());
    // A pause exists only while both its start and its end are known.
    static std::optional<LiveActivity> reminderPause(const std::optional<QDateTime> &startedAt,
        const std::optional<QDateTime> &until, const QLocale &locale = QLocale::system());
    // The Focus activity of a running session.
    static LiveActivity focus(const FocusSession &session);

    // "%d:%02d" below an hour, "%d:%02d:%02d" from one on; seconds rounded up
    // and never below 0.
    static QString clockText(double seconds);
};
