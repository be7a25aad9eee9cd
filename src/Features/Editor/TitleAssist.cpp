#include "Features/Editor/TitleAssist.h"

#include "Domain/LibraryCatalog.h"
#include "Domain/ReminderTemplate.h"
#include "Domain/TextFolding.h"
#include "Features/Editor/ReminderDraft.h"
#include "Services/Intelligence/ReminderIntelligence.h"

TitleAssist::TitleAssist(TimerService &timers, QObject *parent)
    : QObject(parent)
    , m_pending(timers)
{ }

// A request still running ends with its receiver, this object.
TitleAssist::~TitleAssist() = default;

QString TitleAssist::key(const QString &title)
{
    return TextFolding::folded(title);
}

QString TitleAssist::summary(const ReminderSuggestion &suggestion)
{
    return suggestion.summary();
}

void TitleAssist::setSuggestion(const std::optional<ReminderSuggestion> &suggestion)
{
    if (m_suggestion == suggestion)
        return;
    m_suggestion = suggestion;
    emit suggestionChanged();
}

QString TitleAssist::timingText() const
{
    if (!m_suggestion)
        return {};
    ReminderSuggestion timing = *m_suggestion;
    timing.note.clear();
    return summary(timing);
}

QString TitleAssist::noteText() const
{
    return m_suggestion ? m_suggestion->note.trimmed() : QString();
}

QString TitleAssist::accessibilityText() const
{
    return m_suggestion ? tr("Suggestion: %1").arg(summary(*m_suggestion)) : QString();
}

void TitleAssist::setThinking(bool thinking)
{
    if (m_isThinking == thinking)
        return;
    m_isThinking = thinking;
    emit isThinkingChanged();
}

void TitleAssist::cancelLookup()
{
    if (!m_request.isActive())
        return;
    m_request.cancel();
    // Nothing is running for the current name any more.
    setThinking(false);
}

void TitleAssist::titleEdited(ReminderDraft *draft, ReminderIntelligence *intelligence)
{
    if (!draft)
        return;
    if (intelligence)
        intelligence->prepare(IntelligenceTask::Suggest);
    const QString current = key(draft->title());
    if (!m_lastTitle || *m_lastTitle != current)
        setSuggestion(std::nullopt);
    // A lookup for the key still typed stays: it is the one wanted, and its
    // key would not be looked up again. One for another key is of no use.
    if (m_request.isActive() && m_requestKey != current)
        cancelLookup();
    QPointer<ReminderDraft> target(draft);
    QPointer<ReminderIntelligence> service(intelligence);
    m_pending.start(pause, [this, target, service] {
        if (target)
            titleCommitted(target, service);
    });
}

void TitleAssist::titleCommitted(ReminderDraft *draft, ReminderIntelligence *intelligence)
{
    if (!draft || draft->isGone())
        return;
    const QString current = key(draft->title());
    if (m_lastTitle && *m_lastTitle == current)
        return;
    m_lastTitle = current;
    setSuggestion(std::nullopt);
    cancelLookup();
    setThinking(false);
    if (current.isEmpty())
        return;

    if (const auto match = LibraryCatalog::match(draft->title(), ReminderTemplate::library())) {
        draft->setIsBreakSuggestion(match->isBreak);
        if (draft->details().isEmpty())
            setSuggestion(ReminderSuggestion {
                match->details, match->intervalMinutes, match->durationSeconds, match->isBreak });
        return;
    }
    draft->setIsBreakSuggestion(std::nullopt);
    if (!intelligence)
        return;

    setThinking(true);
    m_requestKey = current;
    QPointer<ReminderDraft> target(draft);
    m_request = intelligence->suggest(draft->title().trimmed(), this,
        [this, target, current](IntelligenceResult<ReminderSuggestion> result) {
            if (!target || key(target->title()) != current)
                return; // an answer for a name that is gone
            setThinking(false);
            if (result.isCancelled()) {
                // Not an answer: let the same name be looked up again.
                if (m_lastTitle == current)
                    m_lastTitle.reset();
                return;
            }
            if (!result.hasValue() || target->isGone())
                return;
            target->setIsBreakSuggestion(result.value().isBreak);
            if (target->details().isEmpty())
                setSuggestion(result.value());
        });
}

void TitleAssist::apply(ReminderDraft *draft)
{
    if (!m_suggestion || !draft || !draft->details().isEmpty())
        return;
    const ReminderSuggestion offer = *m_suggestion;
    draft->setDetails(offer.note);
    draft->setIntervalMinutes(offer.intervalMinutes);
    draft->setDurationSeconds(offer.durationSeconds);
    setSuggestion(std::nullopt);
}

void TitleAssist::prime(const QString &title)
{
    if (!m_lastTitle)
        m_lastTitle = key(title);
}
