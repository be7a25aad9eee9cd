#include "Domain/Reminder.h"

#include <QCoreApplication>
#include <QThread>

Reminder::Reminder(ReminderKind kind, const QString &title, const QString &details, TimeOfDay start,
    qint64 intervalMinutes, std::optional<int> durationSeconds, bool isOn, const QDateTime &createdAt,
    QObject *parent)
    : QObject(parent)
    , m_kindRaw(rawValue(kind))
    , m_title(title)
    , m_details(details)
    , m_startHour(start.hour)
    , m_startMinute(start.minute)
    , m_intervalMinutes(ReminderSchedule::boundedInterval(intervalMinutes))
    , m_durationSeconds(durationSeconds)
    , m_isOn(isOn)
    , m_createdAt(createdAt)
{ }

void Reminder::storedChange()
{
    emit storedValuesChanged();
}

// Assigns and notifies only on a real change.
#define ZORVIK_SET(member, value, signal)                                                                    \
    do {                                                                                                     \
        if (member == (value))                                                                               \
            return;                                                                                          \
        member = (value);                                                                                    \
        emit signal();                                                                                       \
        storedChange();                                                                                      \
    } while (false)

void Reminder::setKindRaw(const QString &value)
{
    ZORVIK_SET(m_kindRaw, value, kindRawChanged);
}

void Reminder::setTitle(const QString &value)
{
    ZORVIK_SET(m_title, value, titleChanged);
}

void Reminder::setDetails(const QString &value)
{
    ZORVIK_SET(m_details, value, detailsChanged);
}

void Reminder::setStartHour(int value)
{
    ZORVIK_SET(m_startHour, value, startHourChanged);
}

void Reminder::setStartMinute(int value)
{
    ZORVIK_SET(m_startMinute, value, startMinuteChanged);
}

void Reminder::setIntervalMinutes(qint64 value)
{
    ZORVIK_SET(m_intervalMinutes, ReminderSchedule::boundedInterval(value), intervalMinutesChanged);
}

void Reminder::setDurationSeconds(std::optional<int> value)
{
    if (m_durationSeconds == value)
        return;
    const bool skipped = skipsWhenAway();
    m_durationSeconds = value;
    emit durationSecondsChanged();
    if (skipped != skipsWhenAway())
        emit skipsWhenAwayChanged();
    storedChange();
}

void Reminder::setSkipsWhenAwayChoice(std::optional<bool> value)
{
    if (m_skipsWhenAwayChoice == value)
        return;
    const bool skipped = skipsWhenAway();
    m_skipsWhenAwayChoice = value;
    emit skipsWhenAwayChoiceChanged();
    if (skipped != skipsWhenAway())
        emit skipsWhenAwayChanged();
    storedChange();
}

void Reminder::setIsBreakSuggestion(std::optional<bool> value)
{
    if (m_isBreakSuggestion == value)
        return;
    const bool skipped = skipsWhenAway();
    m_isBreakSuggestion = value;
    emit isBreakSuggestionChanged();
    if (skipped != skipsWhenAway())
        emit skipsWhenAwayChanged();
    storedChange();
}

void Reminder::setSymbolName(const std::optional<QString> &value)
{
    ZORVIK_SET(m_symbolName, value, symbolNameChanged);
}

void Reminder::setAnimationChoice(const std::optional<QString> &value)
{
    ZORVIK_SET(m_animationChoice, value, animationChoiceChanged);
}

void Reminder::setIsOn(bool value)
{
    ZORVIK_SET(m_isOn, value, isOnChanged);
}

void Reminder::setCreatedAt(const QDateTime &value)
{
    ZORVIK_SET(m_createdAt, value, createdAtChanged);
}

#undef ZORVIK_SET

ReminderKind Reminder::kind() const
{
    return storedReminderKind(m_kindRaw);
}

void Reminder::setStart(TimeOfDay start)
{
    setStartHour(start.hour);
    setStartMinute(start.minute);
}

ReminderWindow Reminder::window(const WorkingHours &workingHours) const
{
    return isPrivate() ? ReminderWindow::outsideWorkingHours(workingHours)
                       : ReminderWindow::workingHours(workingHours);
}

bool Reminder::skipsWhenAway() const
{
    if (m_skipsWhenAwayChoice)
        return *m_skipsWhenAwayChoice;
    if (m_isBreakSuggestion)
        return *m_isBreakSuggestion;
    return m_durationSeconds.has_value();
}

QString Reminder::displayTitle() const
{
    return m_title.isEmpty() ? QStringLiteral("Reminder") : m_title;
}

QString Reminder::displayDetails() const
{
    if (m_details.isEmpty() || m_details == QLatin1String("Description..."))
        return QStringLiteral("Time for a quick break.");
    return m_details;
}

std::unique_ptr<Reminder> Reminder::duplicated(const QDateTime &now) const
{
    auto copy = std::make_unique<Reminder>(
        kind(), m_title, m_details, start(), m_intervalMinutes, m_durationSeconds, m_isOn, now);
    copy->setSymbolName(m_symbolName);
    copy->setAnimationChoice(m_animationChoice);
    copy->setSkipsWhenAwayChoice(m_skipsWhenAwayChoice);
    copy->setIsBreakSuggestion(m_isBreakSuggestion);
    return copy;
}

QVariant Reminder::durationSecondsValue() const
{
    return m_durationSeconds ? QVariant(*m_durationSeconds) : QVariant();
}

QVariant Reminder::skipsWhenAwayChoiceValue() const
{
    return m_skipsWhenAwayChoice ? QVariant(*m_skipsWhenAwayChoice) : QVariant();
}

QVariant Reminder::isBreakSuggestionValue() const
{
    return m_isBreakSuggestion ? QVariant(*m_isBreakSuggestion) : QVariant();
}

QVariant Reminder::symbolNameValue() const
{
    return m_symbolName ? QVariant(*m_symbolName) : QVariant();
}

QVariant Reminder::animationChoiceValue() const
{
    return m_animationChoice ? QVariant(*m_animationChoice) : QVariant();
}

std::optional<SoonestReminders> soonest(const QList<ReminderFire> &fires)
{
    if (fires.isEmpty())
        return std::nullopt;
    // Reminders live on the main thread only.
    Q_ASSERT(
        !QCoreApplication::instance() || QThread::currentThread() == QCoreApplication::instance()->thread());
    QDateTime earliest = fires.first().fire;
    for (const ReminderFire &entry : fires)
        if (entry.fire < earliest)
            earliest = entry.fire;
    SoonestReminders result { {}, earliest };
    for (const ReminderFire &entry : fires)
        if (entry.fire == earliest)
            result.reminders.append(entry.reminder);
    return result;
}
