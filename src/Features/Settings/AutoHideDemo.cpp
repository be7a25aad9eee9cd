/*
 * Drives the settings pane's sample alert through a loop: show, hide after a shortened wait,
 * pause, then show again. setActive either creates a fresh model and starts run(), or cancels the
 * single timer slot m_step and drops the model. run() presents at once and schedules hide() only
 * when there is a wait and motion is not reduced. hide() dismisses the sample and presents again
 * after hiddenPause. Changes to settings or reduce-motion restart or refresh the sample, and
 * followStatus() derives the status text, bar flag and bar length, emitting statusChanged only
 * when one of them differs.
 */
#include "Features/Settings/AutoHideDemo.h"

#include "Persistence/AppSettings.h"

#include <QUuid>

using namespace std::chrono_literals;

AutoHideDemo::AutoHideDemo(AppSettings &settings, const Clock &clock, TimerService &timers, QObject *parent)
    : QObject(parent)
    , m_settings(settings)
    , m_timers(timers)
    , m_alert(clock, timers)
    , m_step(timers)
{
    m_alert.setGeometry(geometry(m_settings.alertStyle()));
    connect(&m_settings, &AppSettings::alertAutoHideChanged, this, [this] {
        // A new loop shows the sample at once, so the bar always starts full.
        if (m_active)
            run();
        followStatus();
    });
    connect(&m_settings, &AppSettings::snoozeMinutesChanged, this, [this] {
        // The visible sample shows the new length at once; a hidden one waits
        // for its next showing. The loop's own wait goes on.
        if (m_active && m_shown)
            present();
    });
    connect(&m_settings, &AppSettings::alertStyleChanged, this, [this] {
        m_alert.setGeometry(geometry(m_settings.alertStyle()));
        if (m_active && m_shown)
            present();
    });
    connect(&m_alert, &NotchAlertPresentation::reduceMotionChanged, this, [this] {
        if (m_active)
            run();
        followStatus();
    });
    followStatus();
}

// The timer callbacks dereference m_model, so the pending step is cancelled and the presentation
// detached before the members are destroyed.
AutoHideDemo::~AutoHideDemo()
{
    m_step.cancel();
    m_alert.setModel(nullptr);
}

// These waits are shorter than the real times named by waitLabel. 10 seconds plays as 2 s, and
// both 30 seconds and 1 minute play as 4 s. Never gives no wait, so the sample stays.
std::optional<std::chrono::milliseconds> AutoHideDemo::demoWait(AlertAutoHide autoHide)
{
    switch (autoHide) {
    case AlertAutoHide::After10Seconds:
        return 2s;
    case AlertAutoHide::After30Seconds:
    case AlertAutoHide::After1Minute:
        return 4s;
    case AlertAutoHide::Never:
        break;
    }
    return std::nullopt;
}

QString AutoHideDemo::waitLabel(AlertAutoHide autoHide)
{
    switch (autoHide) {
    case AlertAutoHide::After10Seconds:
        return tr("10 s");
    case AlertAutoHide::After30Seconds:
        return tr("30 s");
    case AlertAutoHide::After1Minute:
        return tr("1 min");
    case AlertAutoHide::Never:
        break;
    }
    return {};
}

NotchAlertGeometry AutoHideDemo::geometry(AlertStyle style)
{
    NotchAlertGeometry geometry;
    geometry.notchSize = QSizeF(185, 32);
    geometry.menuBarHeight = 24;
    geometry.style = style;
    return geometry;
}

void AutoHideDemo::setActive(bool value)
{
    if (value == m_active)
        return;
    m_active = value;
    if (m_active) {
        m_presentations = 0;
        // Each activation gets a new model, so nothing from an earlier visit to the pane carries
        // over; m_presentations restarts at zero along with it.
        m_model = std::make_unique<NotchAlertModel>(m_timers);
        m_alert.setModel(m_model.get());
        run();
    } else {
        // The step is cancelled before the reset, because a pending hide or re-present would
        // otherwise reach the dropped model.
        m_step.cancel();
        m_alert.setModel(nullptr);
        m_model.reset();
        setShown(false);
    }
    emit activeChanged();
    followStatus();
}

QString AutoHideDemo::status() const
{
    return m_status;
}

bool AutoHideDemo::showsBar() const
{
    return m_showsBar;
}

int AutoHideDemo::waitMs() const
{
    return m_waitMs;
}

void AutoHideDemo::run()
{
    // Cancelling first keeps a single loop: a restart triggered by a settings change drops any
    // hide or re-present already scheduled.
    m_step.cancel();
    present();
    const auto wait = demoWait(m_settings.alertAutoHide());
    // Without motion the sample simply stays.
    if (!wait || m_alert.reduceMotion())
        return;
    scheduleHide();
}

void AutoHideDemo::scheduleHide()
{
    if (const auto wait = demoWait(m_settings.alertAutoHide()))
        m_step.start(*wait, [this] { hide(); });
}

void AutoHideDemo::hide()
{
    m_model->dismiss();
    setShown(false);
    // After hiddenPause (1.6 s) a new sample is shown and the next hide is scheduled, so the loop
    // keeps going until m_step is cancelled.
    m_step.start(hiddenPause, [this] {
        present();
        scheduleHide();
    });
}

void AutoHideDemo::present()
{
    // Each showing builds a new sample with a fresh id and the current snooze minutes.
    m_model->present(sample());
    ++m_presentations;
    setShown(true);
    emit presented();
}

NotchAlertContent AutoHideDemo::sample() const
{
    NotchAlertContent content;
    content.id = QUuid::createUuid();
    content.title = tr("Eye rest");
    content.detail = tr("Look 20 feet away for 20 seconds.");
    content.systemImage = QStringLiteral("eye");
    content.animation = ExerciseAnimation::LookAway;
    content.queuedCount = 0;
    content.snoozeMinutes = m_settings.snoozeMinutes();
    content.durationSeconds = 20;
    content.offersHadBreak = false;
    content.canHideInPill = false;
    content.style = NotchAlertContent::Style::Reminder;
    return content;
}

void AutoHideDemo::setShown(bool value)
{
    if (value == m_shown)
        return;
    m_shown = value;
    emit shownChanged();
    followStatus();
}

void AutoHideDemo::followStatus()
{
    const AlertAutoHide autoHide = m_settings.alertAutoHide();
    const auto wait = demoWait(autoHide);
    const QString hides = tr("Hides after %1 if not answered").arg(waitLabel(autoHide));
    QString status;
    bool bar = false;
    // Only a visible, animated sample that will hide shows the draining bar. With reduced motion
    // the same text appears without the bar, and a hidden sample takes precedence over "Stays".
    // For example, After30Seconds, shown, with motion on, gives "Hides after 30 s if not
    // answered", bar on, waitMs 4000.
    if (wait && m_shown && !m_alert.reduceMotion()) {
        status = hides;
        bar = true;
    } else if (!m_shown) {
        status = tr("Hidden · counted as missed");
    } else if (!wait) {
        status = tr("Stays until you answer");
    } else {
        status = hides;
    }
    // waitMs follows the demo wait, not the real one: 2000 for 10 seconds, 0 for Never.
    const int waitMs = wait ? int(wait->count()) : 0;
    if (status == m_status && bar == m_showsBar && waitMs == m_waitMs)
        return;
    m_status = status;
    m_showsBar = bar;
    m_waitMs = waitMs;
    emit statusChanged();
}
