/*
 * Test doubles for the notch alert's collaborators, each recording what the code under test asks
 * of it in public lists and counters for the test to check afterwards. FakeScheduler and FakeFocus
 * only log calls. FakeSounds logs names and reports success. FakeLive keeps the pill's state: a
 * micro-break activity takes precedence over any other shown activity, and the routed callback
 * runs only when what the pill shows changes. FakePanel always places the alert at a fixed
 * placement, and its movePointer drives the handler given to startPointerTracking, as a real
 * pointer would.
 */
#pragma once

#include "Features/NotchAlert/AlertPanelHosting.h"
#include "Features/NotchAlert/LivePillLink.h"
#include "Platform/SystemSoundPlaying.h"
#include "Services/FocusAlertPresenting.h"
#include "Services/ReminderKeeping.h"

#include <QObject>
#include <QStringList>

#include <functional>

class FakeScheduler : public QObject, public ReminderKeeping
{
public:
    // One entry per keepAfterAway call, in call order, each holding the whole list that call
    // passed.
    QList<QList<ReminderUpcomingItem>> keptAfterAway;
    QList<QPair<QList<ReminderUpcomingItem>, Presence::Busy>> keptWhileBusy;
    QList<QPair<qint64, std::chrono::seconds>> snoozed;

    void keepAfterAway(const QList<ReminderUpcomingItem> &items) override { keptAfterAway.append(items); }
    void keepWhileBusy(const QList<ReminderUpcomingItem> &items, Presence::Busy busy) override
    {
        keptWhileBusy.append({ items, busy });
    }
    void snooze(qint64 id, std::chrono::seconds delay) override { snoozed.append({ id, delay }); }
};

class FakeFocus : public QObject, public FocusAlertAnswering
{
public:
    QStringList calls;
    void extendFocus() override { calls.append(QStringLiteral("extendFocus")); }
    void skip() override { calls.append(QStringLiteral("skip")); }
    void startNextFocus() override { calls.append(QStringLiteral("startNextFocus")); }
    void extendBreak() override { calls.append(QStringLiteral("extendBreak")); }
};

class FakeLive : public QObject, public LivePillLink
{
public:
    // The width restingWidth reports for the notch screen whenever the pill shows anything.
    static constexpr double pillWidth = 185 + 88;

    // The one screen canShow and restingWidth accept; any other name gets false or nothing.
    QString notchScreen = QStringLiteral("notch");
    bool allowsMicroBreak = true;
    std::optional<LiveActivity> microBreak;
    bool showsOther = false; // another activity (focus, pause) rests in the notch
    bool covered = false;
    int hoverCancels = 0;
    int shrinks = 0;
    // The pill's showing-change callback, as the app shell routes it.
    std::function<void()> onShowingChange;

    // Only micro breaks may show, so a Focus source on the notch screen gets false even while
    // allowsMicroBreak holds.
    bool canShow(LiveActivity::Source source, const QString &screen) const override
    {
        return source == LiveActivity::Source::MicroBreak && allowsMicroBreak && screen == notchScreen;
    }
    // Comparing showing() before and after makes the callback fire only on a change: a micro break
    // arriving while showsOther holds turns Focus into MicroBreak and fires, while replacing one
    // micro break with another does not.
    void update(const std::optional<LiveActivity> &activity, LiveActivity::Source source) override
    {
        if (source != LiveActivity::Source::MicroBreak)
            return;
        const auto before = showing();
        microBreak = activity;
        if (before != showing() && onShowingChange)
            onShowingChange();
    }
    // A micro break hides the other activity, so clearing it falls back to Focus when showsOther
    // holds.
    std::optional<LiveActivity::Source> showing() const override
    {
        if (microBreak)
            return LiveActivity::Source::MicroBreak;
        if (showsOther)
            return LiveActivity::Source::Focus;
        return std::nullopt;
    }
    // Gives nothing when the pill shows nothing, even on the notch screen.
    std::optional<double> restingWidth(const QString &screen) const override
    {
        if (screen != notchScreen || !showing())
            return std::nullopt;
        return pillWidth;
    }
    void cancelHover() override { ++hoverCancels; }
    void shrink() override { ++shrinks; }
    void setCovered(bool value) override { covered = value; }
};

class FakePanel : public AlertPanelHosting
{
public:
    AlertPlacement placement { QStringLiteral("notch"), true };
    bool inside = false;
    bool visible = false;
    std::function<void(bool)> onChange;
    int placements = 0;

    // Counts each call, marks the panel visible, and hands back the same placement whatever the
    // style; it never answers with nothing.
    std::optional<AlertPlacement> place(AlertStyle) override
    {
        ++placements;
        visible = true;
        return placement;
    }
    void hide() override { visible = false; }
    // The handler stays until stopPointerTracking clears it; movePointer is what calls it.
    void startPointerTracking(std::function<void(bool)> handler) override { onChange = std::move(handler); }
    void stopPointerTracking() override { onChange = nullptr; }
    bool isPointerInside() const override { return inside; }

    // Updates inside even while nothing tracks, so isPointerInside still reflects it; the handler
    // runs only while tracking is on.
    void movePointer(bool isInside)
    {
        inside = isInside;
        if (onChange)
            onChange(inside);
    }
};

class FakeSounds : public SystemSoundPlaying
{
public:
    QStringList played;
    // Records each name in call order and always reports success.
    bool play(const QString &name) override
    {
        played.append(name);
        return true;
    }
};
