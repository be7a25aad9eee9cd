#pragma once

#include "Domain/AssistTarget.h"
#include "Domain/ReminderKind.h"
#include "Domain/ReminderSchedule.h"
#include "Domain/TimeOfDay.h"

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>
#include <QVariant>

#include <memory>
#include <optional>

class ModelContext;

// One repeating reminder the user keeps. A context holds one instance per
// stored reminder and owns it; every write to a stored value is a change of
// that context, kept until the context saves or rolls back.
class Reminder : public QObject, public AssistTarget
{
    Q_OBJECT
    Q_PROPERTY(qint64 id READ id NOTIFY idChanged)
    Q_PROPERTY(QString kindRaw READ kindRaw WRITE setKindRaw NOTIFY kindRawChanged)
    Q_PROPERTY(QString title READ title WRITE setTitle NOTIFY titleChanged)
    Q_PROPERTY(QString details READ details WRITE setDetails NOTIFY detailsChanged)
    Q_PROPERTY(int startHour READ startHour WRITE setStartHour NOTIFY startHourChanged)
    Q_PROPERTY(int startMinute READ startMinute WRITE setStartMinute NOTIFY startMinuteChanged)
    Q_PROPERTY(
        int intervalMinutes READ intervalMinutes WRITE setIntervalMinutes NOTIFY intervalMinutesChanged)
    // The optional values read as null when absent.
    Q_PROPERTY(QVariant durationSeconds READ durationSecondsValue NOTIFY durationSecondsChanged)
    Q_PROPERTY(QVariant skipsWhenAwayChoice READ skipsWhenAwayChoiceValue NOTIFY skipsWhenAwayChoiceChanged)
    Q_PROPERTY(QVariant isBreakSuggestion READ isBreakSuggestionValue NOTIFY isBreakSuggestionChanged)
    Q_PROPERTY(QVariant symbolName READ symbolNameValue NOTIFY symbolNameChanged)
    Q_PROPERTY(QVariant animationChoice READ animationChoiceValue NOTIFY animationChoiceChanged)
    Q_PROPERTY(bool isOn READ isOn WRITE setIsOn NOTIFY isOnChanged)
    Q_PROPERTY(QDateTime createdAt READ createdAt NOTIFY createdAtChanged)
    Q_PROPERTY(bool isPrivate READ isPrivate NOTIFY kindRawChanged)
    Q_PROPERTY(bool skipsWhenAway READ skipsWhenAway NOTIFY skipsWhenAwayChanged)
    Q_PROPERTY(QString displayTitle READ displayTitle NOTIFY titleChanged)
    Q_PROPERTY(QString displayDetails READ displayDetails NOTIFY detailsChanged)

public:
    // A stored interval is always one the schedule accepts as it is.
    static constexpr int maxIntervalMinutes = ReminderSchedule::maxIntervalMinutes;

    Reminder(ReminderKind kind, const QString &title, const QString &details, TimeOfDay start,
        qint64 intervalMinutes, std::optional<int> durationSeconds, bool isOn, const QDateTime &createdAt,
        QObject *parent = nullptr);

    // The store's id; 0 until inserted into a context. Never reused.
    qint64 id() const { return m_id; }
    // The context this reminder belongs to, if any.
    ModelContext *context() const { return m_context; }

    QString kindRaw() const { return m_kindRaw; }
    QString title() const override { return m_title; }
    QString details() const override { return m_details; }
    int startHour() const { return m_startHour; }
    int startMinute() const { return m_startMinute; }
    int intervalMinutes() const { return m_intervalMinutes; }
    std::optional<int> durationSeconds() const { return m_durationSeconds; }
    std::optional<bool> skipsWhenAwayChoice() const { return m_skipsWhenAwayChoice; }
    std::optional<bool> isBreakSuggestion() const { return m_isBreakSuggestion; }
    std::optional<QString> symbolName() const { return m_symbolName; }
    std::optional<QString> animationChoice() const { return m_animationChoice; }
    bool isOn() const { return m_isOn; }
    QDateTime createdAt() const { return m_createdAt; }

    void setKindRaw(const QString &value);
    void setTitle(const QString &value);
    void setDetails(const QString &value) override;
    void setStartHour(int value);
    void setStartMinute(int value);
    // Bounded as the schedule bounds it: raised to 1, capped at maxIntervalMinutes.
    void setIntervalMinutes(qint64 value);
    void setDurationSeconds(std::optional<int> value);
    void setSkipsWhenAwayChoice(std::optional<bool> value);
    void setIsBreakSuggestion(std::optional<bool> value);
    void setSymbolName(const std::optional<QString> &value);
    void setAnimationChoice(const std::optional<QString> &value);
    void setIsOn(bool value);
    void setCreatedAt(const QDateTime &value);

    // "private" exactly is private; every other text is work.
    ReminderKind kind() const;
    bool isPrivate() const { return kind() == ReminderKind::Private; }
    TimeOfDay start() const { return { m_startHour, m_startMinute }; }
    // Writes the hour, then the minute.
    void setStart(TimeOfDay start);
    // When it fires: its start and interval as a schedule.
    ReminderSchedule schedule() const { return { start(), m_intervalMinutes }; }
    // Where it may fire: private reminders outside the working hours, work
    // ones inside them.
    ReminderWindow window(const WorkingHours &workingHours) const;
    // The explicit choice, else the break flag, else whether a timer exists.
    bool skipsWhenAway() const;
    QString displayTitle() const;
    QString displayDetails() const;

    // A new reminder with the same values and choices, created at `now`,
    // without events and outside any context.
    std::unique_ptr<Reminder> duplicated(const QDateTime &now) const;

signals:
    void idChanged();
    void kindRawChanged();
    void titleChanged();
    void detailsChanged();
    void startHourChanged();
    void startMinuteChanged();
    void intervalMinutesChanged();
    void durationSecondsChanged();
    void skipsWhenAwayChoiceChanged();
    void isBreakSuggestionChanged();
    void symbolNameChanged();
    void animationChoiceChanged();
    void isOnChanged();
    void createdAtChanged();
    void skipsWhenAwayChanged();
    // Any stored value changed; the owning context listens to this.
    void storedValuesChanged();

private:
    friend class ModelContext;

    QVariant durationSecondsValue() const;
    QVariant skipsWhenAwayChoiceValue() const;
    QVariant isBreakSuggestionValue() const;
    QVariant symbolNameValue() const;
    QVariant animationChoiceValue() const;
    void storedChange();

    qint64 m_id = 0;
    ModelContext *m_context = nullptr;
    QString m_kindRaw;
    QString m_title;
    QString m_details;
    int m_startHour = 0;
    int m_startMinute = 0;
    int m_intervalMinutes = 1;
    std::optional<int> m_durationSeconds;
    std::optional<bool> m_skipsWhenAwayChoice;
    std::optional<bool> m_isBreakSuggestion;
    std::optional<QString> m_symbolName;
    std::optional<QString> m_animationChoice;
    bool m_isOn = true;
    QDateTime m_createdAt;
};

// A reminder with one of its fire dates.
struct ReminderFire
{
    Reminder *reminder = nullptr;
    QDateTime fire;
};

// The reminders due together at the earliest date of a fire list.
struct SoonestReminders
{
    QList<Reminder *> reminders;
    QDateTime fire;
};

// Every reminder whose date equals the earliest one, in list order; nothing
// for an empty list.
std::optional<SoonestReminders> soonest(const QList<ReminderFire> &fires);
