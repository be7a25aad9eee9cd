#pragma once

#include "Domain/PlannedReminder.h"
#include "Domain/RawPlanItem.h"
#include "Domain/ReminderKind.h"
#include "Domain/StarterPlanKey.h"
#include "Domain/WorkingHours.h"
#include "Services/Intelligence/IntelligenceRequest.h"

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <optional>

class ModelContext;
class ReminderIntelligence;

// One planner: the user's words, where planning stands, the checklist of
// proposed reminders and which of them are ticked. The library and the
// welcome flow each own one and show it with PlannerField and PlanChecklist;
// their owners start plans and adds, since only they know the language model,
// the stored reminders and the working hours.
//
// Only the latest plan counts: a reset, or emptying the words, while a plan
// runs withdraws it, and its answer, if it still comes, changes nothing.
class PlannerModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the screen that owns the planner")
    Q_PROPERTY(QString request READ request WRITE setRequest NOTIFY requestChanged)
    Q_PROPERTY(Phase phase READ phase NOTIFY phaseChanged)
    Q_PROPERTY(bool planning READ isPlanning NOTIFY phaseChanged)
    // The failure text while the phase is Failed, else empty.
    Q_PROPERTY(QString message READ message NOTIFY phaseChanged)
    Q_PROPERTY(bool canPlan READ canPlan NOTIFY canPlanChanged)
    // One map per item, in plan order: id, title, symbol, isCustom, kindText,
    // timing and words (the "For “…”" line, empty without words).
    Q_PROPERTY(QVariantList rows READ rows NOTIFY itemsChanged)
    // The ids of the ticked items.
    Q_PROPERTY(QStringList checked READ checkedIds NOTIFY checkedChanged)
    Q_PROPERTY(int checkedCount READ checkedCount NOTIFY checkedChanged)
    // "Add 1 Reminder", "Add 3 Reminders".
    Q_PROPERTY(QString addTitle READ addTitle NOTIFY checkedChanged)
    // Why the last add stored nothing; empty after an add that worked, a new
    // plan or a reset.
    Q_PROPERTY(QString addError READ addError NOTIFY addErrorChanged)
    Q_PROPERTY(int maxRequestLength READ maxRequestLengthValue CONSTANT)

public:
    enum class Phase { Idle, Planning, Planned, Failed };
    Q_ENUM(Phase)

    // The longest request sent to the model, in user-perceived characters.
    static constexpr int maxRequestLength = 500;

    explicit PlannerModel(QObject *parent = nullptr);
    ~PlannerModel() override;

    QString request() const { return m_request; }
    // Emptying the words (nothing left but whitespace) while a plan runs
    // withdraws that plan.
    void setRequest(const QString &request);
    // What the field writes: the words as typed or pasted, cut to their
    // first 500 user-perceived characters (whitespace counts), the same
    // count as the cut of what goes to the model.
    Q_INVOKABLE void setTypedRequest(const QString &text);
    Phase phase() const { return m_phase; }
    bool isPlanning() const { return m_phase == Phase::Planning; }
    QString message() const { return m_message; }
    bool canPlan() const;
    const QList<PlannedReminder> &items() const { return m_items; }
    const QSet<QString> &checked() const { return m_checked; }
    QStringList checkedIds() const;
    int checkedCount() const { return int(checkedItems().size()); }
    QString addTitle() const;
    QString addError() const { return m_addError; }
    int maxRequestLengthValue() const { return maxRequestLength; }
    QVariantList rows() const;

    // The ticked items in plan order; ticks that match no item are ignored.
    QList<PlannedReminder> checkedItems() const;
    Q_INVOKABLE void setChecked(const QString &id, bool isChecked);

    // Asks the model for a plan of the trimmed words (cut to 500 characters),
    // unless they are blank or a plan is already running. The answer is
    // validated against the library, cleared of what `existing` holds and of
    // repeats, and cut to six, all ticked. `kind`, when given, replaces the
    // kind of every item.
    void plan(ReminderIntelligence &intelligence, const QSet<StarterPlanKey> &existing,
        std::optional<ReminderKind> kind = std::nullopt);
    // Back to idle with no items and no ticks; the words stay. A running plan
    // is withdrawn.
    Q_INVOKABLE void reset();

    // Stores `items` (placed against the stored reminders) in one save. When
    // the store takes them the planner resets; when it refuses, nothing stays
    // stored, the checklist stays as it was and `addError` says why. Returns
    // whether they were stored.
    bool add(const QList<PlannedReminder> &items, ModelContext &context, const WorkingHours &workingHours,
        const QDateTime &now);
    // The library's add: the ticked items whose title and kind are not
    // stored yet, read from the store at this moment.
    bool addChecked(ModelContext &context, const WorkingHours &workingHours, const QDateTime &now);
    Q_INVOKABLE void clearAddError() { setAddError(QString()); }

    // The words as they go to the model: trimmed, then cut to 500
    // user-perceived characters.
    static QString requestText(const QString &request);
    // The first `count` user-perceived characters (grapheme clusters) of
    // `text`: a letter with its accents or an emoji sequence is one.
    static QString firstCharacters(const QString &text, int count);
    // The one-line timing of an item: "Every 20 min · 20s break".
    static QString timingText(int intervalMinutes, std::optional<int> durationSeconds);

signals:
    void requestChanged();
    void phaseChanged();
    void canPlanChanged();
    void itemsChanged();
    void checkedChanged();
    void addErrorChanged();

private:
    void setPhase(Phase phase, const QString &message = QString());
    void setItems(const QList<PlannedReminder> &items);
    void replaceChecked(const QSet<QString> &checked);
    void setAddError(const QString &error);
    void withdraw();
    void finishPlan(quint64 generation, const QString &text, const QList<RawPlanItem> &raw,
        const QSet<StarterPlanKey> &existing, std::optional<ReminderKind> kind);
    void failPlan(quint64 generation, const QString &message);
    void updateCanPlan();

    QString m_request;
    Phase m_phase = Phase::Idle;
    QString m_message;
    QList<PlannedReminder> m_items;
    QSet<QString> m_checked;
    QString m_addError;
    bool m_canPlan = false;
    // Counts plans started and withdrawn: an answer for an older count is stale.
    quint64 m_generation = 0;
    IntelligenceRequest m_running;
};
