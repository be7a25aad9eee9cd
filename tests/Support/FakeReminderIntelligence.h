#pragma once

#include "Services/Intelligence/IntelligenceAvailability.h"
#include "Services/Intelligence/ReminderIntelligence.h"

#include <QList>

#include <memory>

// A language-model service for tests of its callers: records what it is asked
// and answers only when the test says so, so the waiting state can be seen.
// Requests are answered in the order they were made, per kind.
class FakeReminderIntelligence final : public ReminderIntelligence
{
    Q_OBJECT

public:
    using ReminderIntelligence::ReminderIntelligence;
    // Requests still waiting end as cancelled, as the real service's do.
    ~FakeReminderIntelligence() override;

    // An availability's factory that makes this fake for any server and
    // points `made` at the latest one.
    static IntelligenceAvailability::Factory factory(FakeReminderIntelligence *&made);

    void prepare(IntelligenceTask task) override { m_prepared << task; }
    IntelligenceRequest plan(
        const QString &request, QObject *receiver, Done<QList<RawPlanItem>> done) override;
    IntelligenceRequest suggest(
        const QString &title, QObject *receiver, Done<ReminderSuggestion> done) override;
    IntelligenceRequest describe(const StatsFacts &facts, QObject *receiver, Done<QString> done) override;

    // Every prepare() call, in order.
    const QList<IntelligenceTask> &prepared() const { return m_prepared; }
    // What each request was given, in order.
    const QList<QString> &planRequests() const { return m_planRequests; }
    const QList<QString> &suggestTitles() const { return m_suggestTitles; }
    const QList<StatsFacts> &describedFacts() const { return m_describedFacts; }

    // Requests still waiting for an answer.
    int pendingPlans() const;
    int pendingSuggestions() const;
    int pendingDescriptions() const;

    // Answers the oldest waiting request of its kind; false when none waits.
    bool answerPlan(IntelligenceResult<QList<RawPlanItem>> result);
    bool answerSuggest(IntelligenceResult<ReminderSuggestion> result);
    bool answerDescribe(IntelligenceResult<QString> result);

private:
    template<typename T> using Calls = QList<std::shared_ptr<IntelligenceCall<T>>>;

    template<typename T> static int pending(const Calls<T> &calls);
    template<typename T> static bool answer(Calls<T> &calls, IntelligenceResult<T> result);

    QList<IntelligenceTask> m_prepared;
    QList<QString> m_planRequests;
    QList<QString> m_suggestTitles;
    QList<StatsFacts> m_describedFacts;
    Calls<QList<RawPlanItem>> m_plans;
    Calls<ReminderSuggestion> m_suggestions;
    Calls<QString> m_descriptions;
};
