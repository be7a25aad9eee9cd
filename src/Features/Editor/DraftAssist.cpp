#include "Features/Editor/DraftAssist.h"

#include "Domain/ExerciseAnimation.h"
#include "Domain/PlanValidator.h"
#include "Domain/ReminderTemplate.h"
#include "Features/Editor/ReminderDraft.h"
#include "Services/Intelligence/ReminderIntelligence.h"

#include <QTextBoundaryFinder>

// A request still running ends with its receiver, this object.
DraftAssist::~DraftAssist() = default;

void DraftAssist::setRequest(const QString &request)
{
    if (m_request == request)
        return;
    const bool could = canFill();
    m_request = request;
    emit requestChanged();
    if (m_phase == Phase::Filled || m_phase == Phase::Failed)
        setPhase(Phase::Idle);
    if (could != canFill())
        emit canFillChanged();
}

QString DraftAssist::plannedText() const
{
    const QString trimmed = m_request.trimmed();
    // User-perceived characters, so that no letter is cut in half.
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, trimmed);
    int count = 0;
    while (count < maxRequestLength && graphemes.toNextBoundary() >= 0)
        ++count;
    if (count < maxRequestLength)
        return trimmed;
    return trimmed.left(graphemes.position() < 0 ? trimmed.size() : graphemes.position());
}

bool DraftAssist::canFill() const
{
    return m_phase != Phase::Filling && !plannedText().isEmpty();
}

void DraftAssist::setPhase(Phase phase, const QString &message)
{
    if (m_phase == phase && m_message == message)
        return;
    const bool could = canFill();
    m_phase = phase;
    m_message = message;
    emit phaseChanged();
    if (could != canFill())
        emit canFillChanged();
}

void DraftAssist::fill(ReminderDraft *draft, ReminderIntelligence *intelligence,
    const WorkingHours &workingHours, const QList<LibraryPlacement::Existing> &others)
{
    const QString text = plannedText();
    if (!draft || !intelligence || text.isEmpty() || m_phase == Phase::Filling)
        return;
    m_draft = draft;
    m_intelligence = intelligence;
    m_hours = workingHours;
    m_others = others;
    m_item.reset();
    m_seen = { draft->title(), draft->details(), draft->intervalMinutes(), draft->start(),
        draft->symbolName(), draft->animationChoice(), draft->durationSeconds() };
    setPhase(Phase::Filling);
    intelligence->prepare(IntelligenceTask::Suggest);
    m_call = intelligence->plan(text, this, [this, text](IntelligenceResult<QList<RawPlanItem>> result) {
        if (result.isError() && result.error() == IntelligenceError::UnsupportedLanguage) {
            setPhase(Phase::Failed, tr("That language isn't supported yet."));
            return;
        }
        if (!result.hasValue() || !m_draft) {
            setPhase(Phase::Failed, tr("Couldn't plan that. Try rephrasing."));
            return;
        }
        planned(
            PlanValidator::validate(result.value(), text, m_draft->kind(), ReminderTemplate::library(), {}));
    });
}

void DraftAssist::planned(const QList<PlannedReminder> &items)
{
    if (items.isEmpty()) {
        setPhase(Phase::Failed, tr("Couldn't plan that. Try rephrasing."));
        return;
    }
    m_item = items.first();
    ReminderDraft &draft = *m_draft;
    if (draft.title() == m_seen.title)
        draft.setTitle(m_seen.title = m_item->title);
    if (draft.intervalMinutes() == m_seen.intervalMinutes)
        draft.setIntervalMinutes(m_seen.intervalMinutes = m_item->intervalMinutes);
    if (m_item->reminderTemplate) {
        const ReminderTemplate &t = *m_item->reminderTemplate;
        if (draft.symbolName() == m_seen.symbolName)
            draft.setSymbolName(m_seen.symbolName = t.systemImage);
        if (draft.animationChoice() == m_seen.animationChoice) {
            const bool isAnimation = ExerciseAnimations::fromRaw(t.id).has_value();
            draft.setAnimationChoice(
                m_seen.animationChoice = isAnimation ? std::optional<QString>(t.id) : std::nullopt);
        }
        finish(ReminderSuggestion { t.details, t.intervalMinutes, t.durationSeconds, t.isBreak });
        return;
    }
    if (draft.symbolName() == m_seen.symbolName)
        draft.setSymbolName(m_seen.symbolName = std::nullopt);
    if (draft.animationChoice() == m_seen.animationChoice)
        draft.setAnimationChoice(m_seen.animationChoice = std::nullopt);
    if (!m_intelligence) {
        finish(std::nullopt);
        return;
    }
    m_call
        = m_intelligence->suggest(m_item->title, this, [this](IntelligenceResult<ReminderSuggestion> result) {
              if (!m_draft) {
                  setPhase(Phase::Failed, tr("Couldn't plan that. Try rephrasing."));
                  return;
              }
              finish(result.hasValue() ? std::optional<ReminderSuggestion>(result.value()) : std::nullopt);
          });
}

void DraftAssist::finish(const std::optional<ReminderSuggestion> &suggestion)
{
    ReminderDraft &draft = *m_draft;
    if (draft.details() == m_seen.details)
        draft.setDetails(suggestion ? suggestion->note : QString());
    if (draft.durationSeconds() == m_seen.durationSeconds)
        draft.setDurationSeconds(suggestion ? suggestion->durationSeconds : std::nullopt);
    draft.setIsBreakSuggestion(suggestion ? std::optional<bool>(suggestion->isBreak) : std::nullopt);
    const int offset = m_item->reminderTemplate ? m_item->reminderTemplate->startOffsetMinutes : 0;
    if (draft.start() == m_seen.start)
        draft.setStart(
            LibraryPlacement::start(m_item->intervalMinutes, offset, draft.kind(), m_hours, m_others));
    setPhase(Phase::Filled);
    emit filled();
}
