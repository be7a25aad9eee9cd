#pragma once

#include "Domain/LibraryPlacement.h"
#include "Domain/PlannedReminder.h"
#include "Domain/ReminderSuggestion.h"
#include "Domain/TimeOfDay.h"
#include "Domain/WorkingHours.h"
#include "Services/Intelligence/IntelligenceRequest.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <optional>

class ReminderDraft;
class ReminderIntelligence;

// Fills a new draft in from the user's own words: the language model plans
// the words, the plan is checked against the library, and the first planned
// reminder fills the draft. Nothing is stored. While a fill runs the user may
// go on editing; a field the user changed since the fill started keeps the
// user's value.
class DraftAssist : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the reminder editor")
    Q_PROPERTY(QString request READ request WRITE setRequest NOTIFY requestChanged)
    Q_PROPERTY(Phase phase READ phase NOTIFY phaseChanged)
    Q_PROPERTY(QString message READ message NOTIFY phaseChanged)
    Q_PROPERTY(bool canFill READ canFill NOTIFY canFillChanged)

public:
    enum class Phase { Idle, Filling, Filled, Failed };
    Q_ENUM(Phase)

    static constexpr int maxRequestLength = 500;

    using QObject::QObject;
    ~DraftAssist() override;

    QString request() const { return m_request; }
    void setRequest(const QString &request);
    Phase phase() const { return m_phase; }
    // The failure to show; empty unless failed.
    QString message() const { return m_message; }
    bool canFill() const;
    // The request as planned: trimmed and cut to its first 500 characters.
    QString plannedText() const;

    // Starts a fill when canFill holds; the outcome shows in phase and draft.
    void fill(ReminderDraft *draft, ReminderIntelligence *intelligence, const WorkingHours &workingHours,
        const QList<LibraryPlacement::Existing> &others);

signals:
    void requestChanged();
    void phaseChanged();
    void canFillChanged();
    // The fill has filled the draft.
    void filled();

private:
    // The values this fill last saw or wrote: a field that no longer holds
    // them was changed by the user and is left alone.
    struct Seen
    {
        QString title;
        QString details;
        int intervalMinutes = 0;
        TimeOfDay start;
        std::optional<QString> symbolName;
        std::optional<QString> animationChoice;
        std::optional<int> durationSeconds;
    };

    void setPhase(Phase phase, const QString &message = {});
    void planned(const QList<PlannedReminder> &items);
    void finish(const std::optional<ReminderSuggestion> &suggestion);

    QString m_request;
    Phase m_phase = Phase::Idle;
    QString m_message;

    QPointer<ReminderDraft> m_draft;
    QPointer<ReminderIntelligence> m_intelligence;
    WorkingHours m_hours;
    QList<LibraryPlacement::Existing> m_others;
    std::optional<PlannedReminder> m_item;
    Seen m_seen;
    IntelligenceRequest m_call;
};
