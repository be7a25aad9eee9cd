#pragma once

#include "Domain/AssistTarget.h"
#include "Domain/Reminder.h"
#include "Domain/ReminderKind.h"
#include "Domain/TimeOfDay.h"
#include "Domain/WorkingHours.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <optional>

class ModelContext;

// The editable copy of one reminder that the editor works on. Nothing reaches
// the stored reminder before save(), so cancelling needs no undo. Optional
// values read as null in QML when absent; writing null clears them.
class ReminderDraft : public QObject, public AssistTarget
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the reminders screen")
    Q_PROPERTY(QVariant symbolName READ symbolNameValue WRITE setSymbolNameValue NOTIFY symbolNameChanged)
    Q_PROPERTY(QVariant animationChoice READ animationChoiceValue WRITE setAnimationChoiceValue NOTIFY
            animationChoiceChanged)
    Q_PROPERTY(QString title READ title WRITE setTitle NOTIFY titleChanged)
    Q_PROPERTY(QString details READ details WRITE setDetails NOTIFY detailsChanged)
    Q_PROPERTY(bool isPrivate READ isPrivate WRITE setPrivate NOTIFY kindChanged)
    Q_PROPERTY(int startHour READ startHour NOTIFY startChanged)
    Q_PROPERTY(int startMinute READ startMinute NOTIFY startChanged)
    Q_PROPERTY(
        int intervalMinutes READ intervalMinutes WRITE setIntervalMinutes NOTIFY intervalMinutesChanged)
    Q_PROPERTY(QVariant durationSeconds READ durationSecondsValue WRITE setDurationSecondsValue NOTIFY
            durationSecondsChanged)
    Q_PROPERTY(QVariant skipsWhenAwayChoice READ skipsWhenAwayChoiceValue WRITE setSkipsWhenAwayChoiceValue
            NOTIFY skipsWhenAwayChoiceChanged)
    Q_PROPERTY(QVariant isBreakSuggestion READ isBreakSuggestionValue NOTIFY isBreakSuggestionChanged)
    Q_PROPERTY(bool isNew READ isNew CONSTANT)
    Q_PROPERTY(bool isDirty READ isDirty NOTIFY isDirtyChanged)
    Q_PROPERTY(bool isValid READ isValid NOTIFY isValidChanged)
    Q_PROPERTY(bool skipsWhenAway READ skipsWhenAway NOTIFY skipsWhenAwayChanged)
    Q_PROPERTY(QString displaySymbol READ displaySymbol NOTIFY displaySymbolChanged)

public:
    // A copy of a stored reminder.
    explicit ReminderDraft(Reminder &editing, QObject *parent = nullptr);
    // A new reminder of `kind`: starting when work starts, every 30 minutes.
    ReminderDraft(ReminderKind kind, const WorkingHours &workingHours, QObject *parent = nullptr);
    ~ReminderDraft() override;

    std::optional<QString> symbolName() const { return m_fields.symbolName; }
    std::optional<QString> animationChoice() const { return m_fields.animationChoice; }
    QString title() const override { return m_fields.title; }
    QString details() const override { return m_fields.details; }
    ReminderKind kind() const { return m_fields.kind; }
    bool isPrivate() const { return m_fields.kind == ReminderKind::Private; }
    TimeOfDay start() const { return m_fields.start; }
    int startHour() const { return m_fields.start.hour; }
    int startMinute() const { return m_fields.start.minute; }
    int intervalMinutes() const { return m_fields.intervalMinutes; }
    std::optional<int> durationSeconds() const { return m_fields.durationSeconds; }
    std::optional<bool> skipsWhenAwayChoice() const { return m_fields.skipsWhenAwayChoice; }
    std::optional<bool> isBreakSuggestion() const { return m_isBreakSuggestion; }

    void setSymbolName(const std::optional<QString> &value);
    void setAnimationChoice(const std::optional<QString> &value);
    void setTitle(const QString &value);
    void setDetails(const QString &value) override;
    void setKind(ReminderKind value);
    void setPrivate(bool value) { setKind(value ? ReminderKind::Private : ReminderKind::Work); }
    void setStart(TimeOfDay value);
    Q_INVOKABLE void setStartTime(int hour, int minute) { setStart({ hour, minute }); }
    void setIntervalMinutes(int value);
    void setDurationSeconds(std::optional<int> value);
    void setSkipsWhenAwayChoice(std::optional<bool> value);
    void setIsBreakSuggestion(std::optional<bool> value);

    // The reminder being edited; none for a new one, or once it is gone from
    // memory.
    Reminder *original() const { return m_original.data(); }
    bool isNew() const { return !m_editing; }
    // Any of the saved fields differs from its value at creation; the break
    // flag alone never counts.
    bool isDirty() const { return m_fields != m_initial; }
    // The name holds more than white space.
    bool isValid() const;
    // The edited reminder no longer exists in the store.
    bool isGone() const;
    // The explicit choice, else the break flag, else whether a timer is set.
    bool skipsWhenAway() const;
    // The chosen symbol, else the one suggested for the current name.
    QString displaySymbol() const;

    // Writes the draft into the store and saves it. Returns the stored
    // reminder, or nullptr when the store did not save it: the context then
    // holds nothing of this draft (a new reminder is gone again, an edited one
    // keeps its stored values), `error` says why, and the draft keeps the
    // user's values so that saving can be tried again.
    Reminder *save(ModelContext &context, QString *error = nullptr);

signals:
    void symbolNameChanged();
    void animationChoiceChanged();
    void titleChanged();
    void detailsChanged();
    void kindChanged();
    void startChanged();
    void intervalMinutesChanged();
    void durationSecondsChanged();
    void skipsWhenAwayChoiceChanged();
    void isBreakSuggestionChanged();
    void isDirtyChanged();
    void isValidChanged();
    void skipsWhenAwayChanged();
    void displaySymbolChanged();

private:
    struct Fields
    {
        std::optional<QString> symbolName;
        std::optional<QString> animationChoice;
        QString title;
        QString details;
        ReminderKind kind = ReminderKind::Work;
        TimeOfDay start;
        int intervalMinutes = 30;
        std::optional<int> durationSeconds;
        std::optional<bool> skipsWhenAwayChoice;

        friend bool operator==(const Fields &, const Fields &) = default;
    };

    // Runs a write and announces what it changed, derived values included.
    template<typename Write> void change(Write &&write);

    QVariant symbolNameValue() const;
    void setSymbolNameValue(const QVariant &value);
    QVariant animationChoiceValue() const;
    void setAnimationChoiceValue(const QVariant &value);
    QVariant durationSecondsValue() const;
    void setDurationSecondsValue(const QVariant &value);
    QVariant skipsWhenAwayChoiceValue() const;
    void setSkipsWhenAwayChoiceValue(const QVariant &value);
    QVariant isBreakSuggestionValue() const;

    bool m_editing = false;
    qint64 m_originalId = 0;
    QPointer<Reminder> m_original;
    Fields m_fields;
    Fields m_initial;
    std::optional<bool> m_isBreakSuggestion;
};
