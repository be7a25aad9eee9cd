#include "Support/FakeReminderIntelligence.h"

FakeReminderIntelligence::~FakeReminderIntelligence()
{
    for (const auto &call : std::exchange(m_plans, {}))
        call->cancel();
    for (const auto &call : std::exchange(m_suggestions, {}))
        call->cancel();
    for (const auto &call : std::exchange(m_descriptions, {}))
        call->cancel();
}

IntelligenceAvailability::Factory FakeReminderIntelligence::factory(FakeReminderIntelligence *&made)
{
    return [&made](const LocalModelServer &) {
        auto fake = std::make_unique<FakeReminderIntelligence>();
        made = fake.get();
        return fake;
    };
}

IntelligenceRequest FakeReminderIntelligence::plan(
    const QString &request, QObject *receiver, Done<QList<RawPlanItem>> done)
{
    m_planRequests << request;
    m_plans << IntelligenceCall<QList<RawPlanItem>>::make(receiver, std::move(done));
    return IntelligenceRequest(m_plans.last());
}

IntelligenceRequest FakeReminderIntelligence::suggest(
    const QString &title, QObject *receiver, Done<ReminderSuggestion> done)
{
    m_suggestTitles << title;
    m_suggestions << IntelligenceCall<ReminderSuggestion>::make(receiver, std::move(done));
    return IntelligenceRequest(m_suggestions.last());
}

IntelligenceRequest FakeReminderIntelligence::describe(
    const StatsFacts &facts, QObject *receiver, Done<QString> done)
{
    m_describedFacts << facts;
    m_descriptions << IntelligenceCall<QString>::make(receiver, std::move(done));
    return IntelligenceRequest(m_descriptions.last());
}

template<typename T> int FakeReminderIntelligence::pending(const Calls<T> &calls)
{
    int count = 0;
    for (const auto &call : calls)
        count += call->isFinished() ? 0 : 1;
    return count;
}

template<typename T> bool FakeReminderIntelligence::answer(Calls<T> &calls, IntelligenceResult<T> result)
{
    calls.removeIf([](const auto &call) { return call->isFinished(); });
    if (calls.isEmpty())
        return false;
    const auto call = calls.takeFirst();
    call->finish(std::move(result));
    return true;
}

int FakeReminderIntelligence::pendingPlans() const
{
    return pending(m_plans);
}

int FakeReminderIntelligence::pendingSuggestions() const
{
    return pending(m_suggestions);
}

int FakeReminderIntelligence::pendingDescriptions() const
{
    return pending(m_descriptions);
}

bool FakeReminderIntelligence::answerPlan(IntelligenceResult<QList<RawPlanItem>> result)
{
    return answer(m_plans, std::move(result));
}

bool FakeReminderIntelligence::answerSuggest(IntelligenceResult<ReminderSuggestion> result)
{
    return answer(m_suggestions, std::move(result));
}

bool FakeReminderIntelligence::answerDescribe(IntelligenceResult<QString> result)
{
    return answer(m_descriptions, std::move(result));
}
