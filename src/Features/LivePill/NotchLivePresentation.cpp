/*
 * Turns the live model's state into the view's properties: the outline's size and radii per phase,
 * the activity's texts, tint and buttons, and the countdown texts. setModel connects to the
 * model's signals and forwards a phase change as outlineChanged. It recomputes the effective
 * content flag, the time and the tick on each content-related change. refreshTime reads the clock
 * and emits timeChanged only when a text or the progress differs. schedule arms m_tick and re-arms
 * it from its own callback, cancelling it when the content hides or nothing counts down.
 */
#include "Features/LivePill/NotchLivePresentation.h"

#include "Platform/Clock.h"
#include "Platform/TimerService.h"

#include <QVariantMap>

#include <cmath>

NotchLivePresentation::NotchLivePresentation(const Clock &clock, TimerService &timers, QObject *parent)
    : QObject(parent)
    , m_clock(clock)
    , m_tick(std::make_unique<TimerSlot>(timers))
{ }

NotchLivePresentation::~NotchLivePresentation() = default;

void NotchLivePresentation::setModel(NotchLiveModel *model)
{
    // Connections to the previous model are dropped first, so a replaced model no longer drives
    // this presentation.
    for (const QMetaObject::Connection &c : std::as_const(m_connections))
        disconnect(c);
    m_connections.clear();
    m_model = model;
    if (model) {
        m_connections << connect(model, &NotchLiveModel::phaseChanged, this,
            [this] {
                emit outlineChanged();
            }) << connect(model, &NotchLiveModel::motionChanged, this, &NotchLivePresentation::motionChanged)
                      << connect(model, &NotchLiveModel::activityChanged, this, [this] {
                             emit activityChanged();
                             refreshTime();
                             schedule();
                         });
        // The effective content flag depends on three model signals, so one handler recomputes it
        // and emits only when the combined value flips.
        const auto content = [this] {
            const bool shows = showsContent();
            if (shows != m_showsContent) {
                m_showsContent = shows;
                emit showsContentChanged();
            }
            // Shown again, it reads the time at once, not at the first tick.
            refreshTime();
            schedule();
        };
        // activityChanged also reaches the earlier handler, so both run: the first announces the
        // texts, this one updates the content flag.
        m_connections << connect(model, &NotchLiveModel::showsContentChanged, this, content)
                      << connect(model, &NotchLiveModel::isCoveredChanged, this, content)
                      << connect(model, &NotchLiveModel::activityChanged, this, content);
        // The presentation's reduce-motion value is pushed into the new model, so a value set
        // before the model arrived is kept.
        model->setReduceMotion(m_reduceMotion);
    }
    // Every property is announced at once, since each may differ from the previous model's, and
    // this includes a null model.
    m_showsContent = showsContent();
    emit outlineChanged();
    emit showsContentChanged();
    emit activityChanged();
    emit motionChanged();
    refreshTime();
    schedule();
}

void NotchLivePresentation::setGeometry(const NotchLiveGeometry &geometry)
{
    if (geometry == m_geometry)
        return;
    m_geometry = geometry;
    emit geometryChanged();
    emit outlineChanged();
}

NotchLivePhase NotchLivePresentation::phase() const
{
    return m_model ? m_model->phase() : NotchLivePhase::Hidden;
}

double NotchLivePresentation::outlineWidth() const
{
    switch (phase()) {
    case NotchLivePhase::Hidden:
        // The hidden outline is the bare notch; the pill and card widths come from the geometry.
        return m_geometry.notchSize.width();
    case NotchLivePhase::Pill:
        return m_geometry.pillSize().width();
    case NotchLivePhase::Card:
        return m_geometry.cardSize().width();
    }
    return 0;
}

double NotchLivePresentation::outlineHeight() const
{
    // Only the card grows taller; the hidden outline and the pill both keep the notch's height.
    return isCard() ? m_geometry.cardSize().height() : m_geometry.notchSize.height();
}

double NotchLivePresentation::topRadius() const
{
    switch (phase()) {
    case NotchLivePhase::Hidden:
        return 0;
    case NotchLivePhase::Pill:
        return 6;
    case NotchLivePhase::Card:
        return 14;
    }
    return 0;
}

double NotchLivePresentation::bottomRadius() const
{
    switch (phase()) {
    case NotchLivePhase::Hidden:
        return 9;
    case NotchLivePhase::Pill:
        return 12;
    case NotchLivePhase::Card:
        return 24;
    }
    return 0;
}

bool NotchLivePresentation::showsContent() const
{
    // A covered pill keeps the model's showsContent true, yet nothing shows here; an activity is
    // also required.
    return m_model && m_model->showsContent() && !m_model->isCovered() && m_model->activity();
}

QString NotchLivePresentation::title() const
{
    return m_model && m_model->activity() ? m_model->activity()->title : QString();
}

QString NotchLivePresentation::subtitle() const
{
    return m_model && m_model->activity() ? m_model->activity()->subtitle.value_or(QString()) : QString();
}

QString NotchLivePresentation::systemImage() const
{
    return m_model && m_model->activity() ? m_model->activity()->systemImage : QString();
}

QString NotchLivePresentation::tint() const
{
    if (!m_model || !m_model->activity())
        return QStringLiteral("gray");
    switch (m_model->activity()->tint) {
    case LiveActivity::Tint::Mint:
        return QStringLiteral("mint");
    case LiveActivity::Tint::Sky:
        return QStringLiteral("sky");
    case LiveActivity::Tint::Gray:
        // Gray falls through to the shared default below.
        break;
    }
    return QStringLiteral("gray");
}

bool NotchLivePresentation::opensOnClick() const
{
    return m_model && m_model->activity() && m_model->activity()->opensOnClick;
}

QVariantList NotchLivePresentation::controls() const
{
    QVariantList list;
    if (!m_model || !m_model->activity())
        return list;
    const LiveActivity &activity = *m_model->activity();
    // Only the first control is marked prominent, and only if it has a title: controls of
    // [icon-only, titled] give no prominent button.
    for (qsizetype i = 0; i < activity.controls.size(); ++i) {
        const LiveActivity::Control control = activity.controls.at(i);
        const bool iconOnly = LiveActivity::isIconOnly(control);
        list.append(QVariantMap {
            { QStringLiteral("control"), int(control) },
            { QStringLiteral("title"), activity.controlTitle(control) },
            { QStringLiteral("symbol"), LiveActivity::symbol(control) },
            { QStringLiteral("iconOnly"), iconOnly },
            { QStringLiteral("prominent"), !iconOnly && i == 0 },
        });
    }
    return list;
}

QString NotchLivePresentation::accessibleLabel() const
{
    //: The live pill read aloud: the activity's title and the time left, "Focus · Round 2, 24m left".
    return tr("%1, %2 left").arg(title(), m_compactTime);
}

void NotchLivePresentation::setReduceMotion(bool value)
{
    if (value == m_reduceMotion)
        return;
    m_reduceMotion = value;
    // The model's motion becomes Reduced from its next animation on. outlineChanged follows
    // because surfaceOpacity depends on this flag.
    if (m_model)
        m_model->setReduceMotion(value);
    emit reduceMotionChanged();
    emit outlineChanged();
}

int NotchLivePresentation::motionDuration() const
{
    if (!m_model || m_model->motion() == NotchAlertMotion::Name::None)
        return 0;
    // The motion's seconds are rounded to whole milliseconds, for example 0.35 s gives 350.
    return int(std::lround(NotchAlertMotion::seconds(m_model->motion()) * 1000.0));
}

QEasingCurve NotchLivePresentation::motionEasing() const
{
    // Motion None means no animation, so the duration is zero and the easing linear.
    if (!m_model || m_model->motion() == NotchAlertMotion::Name::None)
        return QEasingCurve(QEasingCurve::Linear);
    return NotchAlertMotion::easing(m_model->motion());
}

bool NotchLivePresentation::isTicking() const
{
    return m_tick->isActive();
}

void NotchLivePresentation::press(int control)
{
    if (onControl)
        onControl(LiveActivity::Control(control));
}

void NotchLivePresentation::open()
{
    if (onOpen)
        onOpen();
}

void NotchLivePresentation::refreshTime()
{
    QString compact;
    QString full;
    double progress = 0;
    if (m_model && m_model->activity()) {
        const QDateTime now = m_clock.now();
        compact = m_model->activity()->compactTime(now);
        full = m_model->activity()->fullTime(now);
        progress = m_model->activity()->progressLeft(now);
    }
    // The three values are compared together, so a tick where nothing visible changes emits
    // nothing.
    if (compact != m_compactTime || full != m_fullTime || progress != m_progress) {
        m_compactTime = compact;
        m_fullTime = full;
        m_progress = progress;
        emit timeChanged();
    }
}

void NotchLivePresentation::schedule()
{
    const std::optional<LiveActivity> &activity = m_model ? m_model->activity() : std::nullopt;
    // Only a running countdown ticks: a paused activity, one with a status, or one with no end has
    // nothing to count.
    const bool counts = activity && !activity->pausedRemaining && !activity->status && activity->endsAt;
    const qint64 leftMs = counts ? m_clock.now().msecsTo(*activity->endsAt) : 0;
    // Ticking stops when the content is hidden or the end has passed, leaving the last texts in
    // place.
    if (!showsContent() || leftMs <= 0) {
        m_tick->cancel();
        return;
    }
    // Just past the next whole second left, where the texts change.
    m_tick->start(std::chrono::milliseconds(leftMs % 1000 + 1), [this] {
        refreshTime();
        schedule();
    });
}
