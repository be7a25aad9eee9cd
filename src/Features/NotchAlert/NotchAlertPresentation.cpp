#include "Features/NotchAlert/NotchAlertPresentation.h"

#include "Features/NotchAlert/NotchAlertMotion.h"

#include <cmath>

NotchAlertPresentation::NotchAlertPresentation(const Clock &clock, TimerService &timers, QObject *parent)
    : QObject(parent)
    , m_alert(clock, timers)
{
    for (auto signal : { &NotchAlertPresentation::contentChanged, &NotchAlertPresentation::layerChanged,
             &NotchAlertPresentation::reduceMotionChanged })
        connect(this, signal, this, &NotchAlertPresentation::updateAlert);
}

void NotchAlertPresentation::updateAlert()
{
    m_alert.setContent(content());
    m_alert.setShown(showsContentLayer());
    m_alert.setReduceMotion(m_reduceMotion);
}

void NotchAlertPresentation::setModel(NotchAlertModel *model)
{
    if (m_model == model)
        return;
    for (const auto &connection : std::as_const(m_connections))
        disconnect(connection);
    m_connections.clear();
    m_model = model;
    if (model) {
        // The motion first, so that the changes it names animate with it.
        m_connections << connect(
            model, &NotchAlertModel::motionChanged, this, &NotchAlertPresentation::motionChanged)
                      << connect(model, &NotchAlertModel::speedChanged, this,
                             &NotchAlertPresentation::motionChanged)
                      << connect(model, &NotchAlertModel::contentChanged, this,
                             &NotchAlertPresentation::contentChanged);
        for (auto signal : { &NotchAlertModel::phaseChanged, &NotchAlertModel::reduceMotionChanged,
                 &NotchAlertModel::restingWidthChanged, &NotchAlertModel::hasNotchChanged })
            m_connections << connect(model, signal, this, &NotchAlertPresentation::outlineChanged);
        for (auto signal : { &NotchAlertModel::phaseChanged, &NotchAlertModel::showsContentChanged,
                 &NotchAlertModel::showsCompletionChanged, &NotchAlertModel::completionMessageChanged,
                 &NotchAlertModel::contentChanged, &NotchAlertModel::styleChanged })
            m_connections << connect(model, signal, this, &NotchAlertPresentation::layerChanged);
        m_connections << connect(
            model, &NotchAlertModel::isInteractiveChanged, this, &NotchAlertPresentation::interactiveChanged);
        tellModel();
    }
    emit motionChanged();
    emit contentChanged();
    emit outlineChanged();
    emit layerChanged();
    emit interactiveChanged();
}

QString NotchAlertPresentation::hideInPillLabel() const
{
    return !m_model || m_model->hasNotch() ? tr("Hide in the notch") : tr("Hide at the top of the screen");
}

void NotchAlertPresentation::setGeometry(const NotchAlertGeometry &geometry)
{
    if (geometry == m_geometry)
        return;
    m_geometry = geometry;
    tellModel();
    emit geometryChanged();
    emit outlineChanged();
    emit layerChanged();
}

void NotchAlertPresentation::setReduceMotion(bool value)
{
    if (value == m_reduceMotion)
        return;
    m_reduceMotion = value;
    tellModel();
    emit reduceMotionChanged();
}

void NotchAlertPresentation::tellModel()
{
    if (!m_model)
        return;
    m_model->setReduceMotion(m_reduceMotion);
    m_model->setHasNotch(m_geometry.notchSize.has_value());
    m_model->setStyle(m_geometry.style);
}

NotchAlertPhase NotchAlertPresentation::phase() const
{
    return m_model ? m_model->phase() : NotchAlertPhase::Hidden;
}

NotchOutline NotchAlertPresentation::outline() const
{
    NotchAlertGeometry geometry = m_geometry;
    geometry.restingWidth = m_model ? m_model->restingWidth() : std::nullopt;
    if (m_model && m_model->reduceMotion())
        return geometry.expandedOutline();
    return geometry.outline(phase());
}

static bool isOpen(NotchAlertPhase phase)
{
    return phase == NotchAlertPhase::Expanded || phase == NotchAlertPhase::Done;
}

double NotchAlertPresentation::edgeOpacity() const
{
    return isOpen(phase()) ? 0.14 : 0;
}

double NotchAlertPresentation::shadowOpacity() const
{
    return isOpen(phase()) ? 0.35 : 0;
}

double NotchAlertPresentation::surfaceOpacity() const
{
    const bool fades = (m_model && m_model->reduceMotion()) || !m_geometry.notchSize;
    return phase() == NotchAlertPhase::Hidden && fades ? 0 : 1;
}

bool NotchAlertPresentation::showsContentLayer() const
{
    return m_model && m_model->showsContent() && m_model->hasContent();
}

bool NotchAlertPresentation::showsStrip() const
{
    return compact() && phase() != NotchAlertPhase::Done;
}

bool NotchAlertPresentation::interactive() const
{
    return m_model && m_model->isInteractive();
}

bool NotchAlertPresentation::showsCompletion() const
{
    return m_model && m_model->showsCompletion();
}

QString NotchAlertPresentation::completionMessage() const
{
    return m_model ? m_model->completionMessage() : NotchAlertModel::defaultCompletionMessage();
}

NotchAlertContent NotchAlertPresentation::content() const
{
    return m_model ? m_model->contentValue() : NotchAlertContent {};
}

QString NotchAlertPresentation::contentKey() const
{
    return m_model && m_model->content() ? m_model->content()->id.toString() : QString();
}

int NotchAlertPresentation::motionDuration() const
{
    if (!m_model || m_model->motion() == NotchAlertMotion::Name::None)
        return 0;
    const double speed = m_model->speed() > 0 ? m_model->speed() : 1.0;
    return int(std::lround(NotchAlertMotion::seconds(m_model->motion()) * 1000.0 / speed));
}

QEasingCurve NotchAlertPresentation::motionEasing() const
{
    if (!m_model || m_model->motion() == NotchAlertMotion::Name::None)
        return QEasingCurve(QEasingCurve::Linear);
    return NotchAlertMotion::easing(m_model->motion());
}

void NotchAlertPresentation::answer(const QString &name)
{
    const auto call = [](const std::function<void()> &action) {
        if (action)
            action();
    };
    const auto focus = [this](FocusAlertAction action) {
        if (m_actions.focus)
            m_actions.focus(action);
    };
    if (name == QLatin1String("done"))
        call(m_actions.done);
    else if (name == QLatin1String("start"))
        call(m_actions.start);
    else if (name == QLatin1String("snooze"))
        call(m_actions.snooze);
    else if (name == QLatin1String("skip"))
        call(m_actions.skip);
    else if (name == QLatin1String("skipAll"))
        call(m_actions.skipAll);
    else if (name == QLatin1String("hadBreak"))
        call(m_actions.hadBreak);
    else if (name == QLatin1String("hideInPill"))
        call(m_actions.hideInPill);
    else if (name == QLatin1String("extendFocus"))
        focus(FocusAlertAction::ExtendFocus);
    else if (name == QLatin1String("skipBreak"))
        focus(FocusAlertAction::SkipBreak);
    else if (name == QLatin1String("startFocus"))
        focus(FocusAlertAction::StartFocus);
    else if (name == QLatin1String("extendBreak"))
        focus(FocusAlertAction::ExtendBreak);
    else
        return;
    emit answered(name);
}
