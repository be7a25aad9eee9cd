#include "Features/NotchAlert/AlertContentPresentation.h"

#include "Features/NotchAlert/AlertViewRules.h"
#include "Platform/Clock.h"

AlertContentPresentation::AlertContentPresentation(const Clock &clock, TimerService &timers, QObject *parent)
    : QObject(parent)
    , m_clock(clock)
    , m_appearedAt(clock.now())
    , m_countdown(clock, timers)
{ }

void AlertContentPresentation::setContent(const NotchAlertContent &content)
{
    if (content == m_content)
        return;
    // A new alert plays its figure anew; changed texts of the same one do not.
    if (content.id != m_content.id)
        m_appearedAt = m_clock.now();
    m_content = content;
    m_countdown.setBreak({ content.breakEndsAt, content.durationSeconds, content.animation, content.detail });
    emit contentChanged();
}

QString AlertContentPresentation::stripTooltip() const
{
    return AlertViewRules::stripTooltip(m_content.detail, m_content.notice);
}

QString AlertContentPresentation::figure() const
{
    return m_content.animation ? ExerciseAnimations::rawValue(*m_content.animation) : QString();
}

QString AlertContentPresentation::figureLabel() const
{
    return AlertViewRules::figureLabel(m_content.animation);
}

QDateTime AlertContentPresentation::figureStart() const
{
    if (breakRuns())
        return m_content.breakEndsAt->addSecs(-*m_content.durationSeconds);
    return m_appearedAt.addMSecs(250);
}

bool AlertContentPresentation::showsHadBreak() const
{
    return AlertViewRules::showsHadBreak(m_content);
}

bool AlertContentPresentation::breakRuns() const
{
    return AlertViewRules::breakRuns(m_content);
}

QList<AlertAnswerButton> AlertContentPresentation::cardButtons() const
{
    return AlertViewRules::buttons(AlertViewRules::Surface::Card, m_content.style,
        m_content.breakEndsAt.has_value(), m_content.durationSeconds, m_content.snoozeMinutes);
}

QList<AlertAnswerButton> AlertContentPresentation::stripButtons() const
{
    return AlertViewRules::buttons(AlertViewRules::Surface::Strip, m_content.style,
        m_content.breakEndsAt.has_value(), m_content.durationSeconds, m_content.snoozeMinutes);
}
