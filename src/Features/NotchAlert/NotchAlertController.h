#pragma once

#include "Domain/ReminderEvent.h"
#include "Features/NotchAlert/AlertPanelHosting.h"
#include "Features/NotchAlert/AlertPreview.h"
#include "Features/NotchAlert/AlertQueue.h"
#include "Features/NotchAlert/LivePillLink.h"
#include "Features/NotchAlert/NotchAlertActions.h"
#include "Features/NotchAlert/NotchAlertModel.h"
#include "Features/NotchAlert/WeakLink.h"
#include "Services/FocusAlertPresenting.h"
#include "Services/ReminderKeeping.h"
#include "Services/ReminderUpcoming.h"

#include <QObject>

class AppSettings;
class Clock;
class ModelContext;
class SystemSoundPlaying;
class TimerService;

// The one presenter of alerts at the notch. Reminder alerts from the
// scheduler, focus alerts and sample alerts share one queue; one shows at a
// time through the model; every answer to a reminder alert is stored as an
// event and committed before the call returns.
class NotchAlertController : public QObject, public ReminderAlertPresenting, public FocusAlertPresenting
{
    Q_OBJECT

public:
    static QString completionMessage() { return tr("Nice work!"); }
    static QString hadBreakMessage() { return tr("Got it \u00B7 break counted"); }
    static constexpr std::chrono::milliseconds tick { 250 };

    // `panel` may be null: the alert is then only modelled, never placed.
    NotchAlertController(ModelContext &context, AppSettings &settings, const Clock &clock,
        TimerService &timers, SystemSoundPlaying &sounds, AlertPanelHosting *panel,
        QObject *parent = nullptr);
    ~NotchAlertController() override;

    // Weak links, set once both sides exist. Each target must be a QObject.
    template<class T> void setScheduler(T *scheduler) { m_scheduler.reset(scheduler); }
    template<class T> void setFocus(T *focus) { m_focus.reset(focus); }
    template<class T> void setLive(T *live) { m_live.reset(live); }

    NotchAlertModel &model() { return m_model; }
    const AlertQueue &queue() const { return m_queue; }
    // The current alert's break shows in the live pill instead of the card.
    bool isBreakInPill() const { return m_isBreakInPill; }
    // The closures of the alert view's buttons.
    NotchAlertActions actions();

    // ReminderAlertPresenting
    void present(const ReminderUpcoming &upcoming) override;
    void dismissAll() override;
    // FocusAlertPresenting
    void presentFocusAlert(const FocusAlert &alert) override;
    void removeFocusAlerts() override;

    // Presence: away hands every reminder alert back to the scheduler (all but
    // one whose break runs); busy hands back the waiting ones.
    void userWentAway();
    void userGotBusy(Presence::Busy busy);

    // Ends the current alert with `outcome`.
    void resolve(ReminderEvent::Outcome outcome, const QString &message = completionMessage());
    void skipAll();
    void hadBreak();
    void perform(FocusAlertAction action);
    void startBreak();
    void moveBreakToPill();

    void presentSample(const AlertPreview &preview);
    // The live pill's micro-break was clicked.
    void showBreakInCard();
    // What the live pill shows changed.
    void liveDidChange();
    // The screens changed: an alert on screen is placed again.
    void screensDidChange();

private:
    void refreshFromStore();
    void showNext();
    void show(const std::optional<AlertQueue::Entry> &entry);
    void placePanel();
    void updatePointer(bool inside);
    void startAutoHide();
    void autoHideTick();
    void breakLook();
    void scheduleBreakEnd();
    void breakEnded();
    void clearBreakFromPill();
    void resolveFromPill(const AlertQueue::Entry &entry, ReminderEvent::Outcome outcome,
        const std::optional<AlertQueue::Entry> &next);
    std::optional<LiveActivity> breakActivity(const AlertQueue::Entry &entry) const;
    NotchAlertContent content(const AlertQueue::Entry &entry) const;
    std::optional<NotchAlertContent> content(const std::optional<AlertQueue::Entry> &entry) const;
    // Stores one event per reminder entry and commits them.
    void record(ReminderEvent::Outcome outcome, const QList<AlertQueue::Entry> &entries);
    void handBack(const QList<AlertQueue::Entry> &entries);
    static QList<ReminderUpcomingItem> items(const QList<AlertQueue::Entry> &entries);
    // Takes the first waiting entry as current after dropping the stale ones,
    // which it returns.
    QList<AlertQueue::Entry> promoteNext();
    void updateQueuedCount();

    ModelContext &m_context;
    AppSettings &m_settings;
    const Clock &m_clock;
    SystemSoundPlaying &m_sounds;
    AlertPanelHosting *m_panel;
    WeakLink<ReminderKeeping> m_scheduler;
    WeakLink<FocusAlertAnswering> m_focus;
    WeakLink<LivePillLink> m_live;

    NotchAlertModel m_model;
    AlertQueue m_queue;
    std::optional<QString> m_screen;
    AlertStyle m_placedStyle = AlertStyle::Full;
    TimerSlot m_autoHide;
    std::optional<qint64> m_autoHideRemainingMs; // none: never hides
    TimerSlot m_breakTimer;
    bool m_isBreakInPill = false;
};
