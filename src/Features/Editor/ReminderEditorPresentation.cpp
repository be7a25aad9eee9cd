/*
 * Ties one draft to its day preview, title assist and draft assist, which it creates as its own
 * children. The constructor connects a refresh lambda to each signal that can move canSave,
 * showsSuggestion or showsThinking. It caches the three values and emits canSaveChanged or
 * suggestionAreaChanged only when a recomputed value differs. Title edits are passed on to the
 * title assist except during a fill, and a finished fill dismisses the title suggestion. Saving
 * and deleting are only requested by signal, and the host reports failures back through
 * setErrorText.
 */
#include "Features/Editor/ReminderEditorPresentation.h"

#include "Domain/ExerciseSuggestion.h"
#include "Features/Editor/DayPreviewPresentation.h"
#include "Features/Editor/DraftAssist.h"
#include "Features/Editor/ReminderDraft.h"
#include "Features/Editor/TitleAssist.h"
#include "Services/Intelligence/IntelligenceAvailability.h"
#include "Services/Intelligence/ReminderIntelligence.h"

// The draft must be non-null (asserted) and is not made a child of this object.
ReminderEditorPresentation::ReminderEditorPresentation(
    ReminderDraft *draft, TimerService &timers, QObject *parent)
    : QObject(parent)
    , m_draft(draft)
    , m_dayPreview(new DayPreviewPresentation(draft, this))
    , m_titleAssist(new TitleAssist(timers, this))
    , m_draftAssist(new DraftAssist(this))
{
    Q_ASSERT(draft);
    // Recomputes and compares against the cached values, so a signal that leaves the state
    // unchanged emits nothing.
    const auto refresh = [this] {
        const bool canSave = this->canSave();
        const bool suggestion = showsSuggestion();
        const bool thinking = showsThinking();
        if (canSave != m_canSave) {
            m_canSave = canSave;
            emit canSaveChanged();
        }
        // The two flags share one notify signal, so a change in either one emits it once.
        if (suggestion != m_showsSuggestion || thinking != m_showsThinking) {
            m_showsSuggestion = suggestion;
            m_showsThinking = thinking;
            emit suggestionAreaChanged();
        }
    };
    connect(draft, &ReminderDraft::isValidChanged, this, refresh);
    connect(draft, &ReminderDraft::detailsChanged, this, refresh);
    connect(m_draftAssist, &DraftAssist::phaseChanged, this, refresh);
    connect(m_titleAssist, &TitleAssist::suggestionChanged, this, refresh);
    connect(m_titleAssist, &TitleAssist::isThinkingChanged, this, refresh);
    connect(draft, &ReminderDraft::titleChanged, this, &ReminderEditorPresentation::titleChanged);
    connect(m_draftAssist, &DraftAssist::filled, m_titleAssist, &TitleAssist::dismiss);
    // Seeds the cache with the real state, so the first refresh compares against it and not
    // against the false defaults.
    m_canSave = canSave();
    m_showsSuggestion = showsSuggestion();
    m_showsThinking = showsThinking();
}

ReminderEditorPresentation::~ReminderEditorPresentation() = default;

void ReminderEditorPresentation::setWorkingHours(const WorkingHours &hours)
{
    m_hours = hours;
    m_dayPreview->setWorkingHours(hours);
}

void ReminderEditorPresentation::setNow(const QDateTime &now)
{
    m_dayPreview->setNow(now);
}

void ReminderEditorPresentation::setIntelligence(IntelligenceAvailability *availability)
{
    // Cuts only this object's connections to the previous holder.
    if (m_intelligence)
        disconnect(m_intelligence, nullptr, this, nullptr);
    m_intelligence = availability;
    if (availability) {
        connect(availability, &IntelligenceAvailability::serviceChanged, this,
            &ReminderEditorPresentation::showsDescribeBoxChanged);
    }
    // Emitted on every call, even when the same holder is passed again.
    emit showsDescribeBoxChanged();
}

bool ReminderEditorPresentation::isNew() const
{
    return m_draft->isNew();
}

QString ReminderEditorPresentation::accessibilityLabel() const
{
    return isNew() ? tr("New reminder") : tr("Edit reminder");
}

ReminderIntelligence *ReminderEditorPresentation::service() const
{
    return m_intelligence ? m_intelligence->service() : nullptr;
}

bool ReminderEditorPresentation::showsDescribeBox() const
{
    // The describe box is offered only for a new draft while a model service is present.
    return isNew() && service();
}

bool ReminderEditorPresentation::canSave() const
{
    // A valid name is not enough while the draft assist is Filling, because the fill is still
    // writing into the draft.
    return m_draft->isValid() && m_draftAssist->phase() != DraftAssist::Phase::Filling;
}

bool ReminderEditorPresentation::showsSuggestion() const
{
    return m_draft->details().isEmpty() && m_titleAssist->hasSuggestion();
}

bool ReminderEditorPresentation::showsThinking() const
{
    // Thinking shows only when no suggestion exists, so the two flags are never true together.
    return m_draft->details().isEmpty() && !m_titleAssist->hasSuggestion() && m_titleAssist->isThinking();
}

AlertPreview ReminderEditorPresentation::alertPreview() const
{
    AlertPreview preview;
    // Falls back to "Reminder" whenever the name is empty or only spaces.
    preview.title = m_draft->isValid() ? m_draft->title() : QStringLiteral("Reminder");
    preview.details = m_draft->details().isEmpty() ? tr("Time for a quick break.") : m_draft->details();
    preview.durationSeconds = m_draft->durationSeconds();
    preview.animation = displayAnimation(m_draft->animationChoice(), m_draft->title());
    preview.systemImage = m_draft->displaySymbol();
    return preview;
}

void ReminderEditorPresentation::opened()
{
    m_titleAssist->prime(m_draft->title());
    if (ReminderIntelligence *model = service()) {
        model->prepare(IntelligenceTask::Suggest);
        // Planning is prepared only for new drafts, which are the only ones that show the describe
        // box.
        if (isNew())
            model->prepare(IntelligenceTask::Plan);
    }
}

void ReminderEditorPresentation::titleChanged()
{
    // A fill's own title is no edit of the user's to look up.
    if (m_draftAssist->phase() == DraftAssist::Phase::Filling)
        return;
    m_titleAssist->titleEdited(m_draft, service());
}

void ReminderEditorPresentation::commitTitle()
{
    m_titleAssist->titleCommitted(m_draft, service());
}

void ReminderEditorPresentation::applySuggestion()
{
    m_titleAssist->apply(m_draft);
}

void ReminderEditorPresentation::fill()
{
    // Uses the working hours and other reminders as last handed in; before any call these are
    // default-constructed values and an empty list.
    m_draftAssist->fill(m_draft, service(), m_hours, m_others);
}

void ReminderEditorPresentation::previewAlert()
{
    if (m_preview)
        m_preview(alertPreview());
}

void ReminderEditorPresentation::setAwayChoice(bool skips)
{
    m_draft->setSkipsWhenAwayChoice(skips);
}

void ReminderEditorPresentation::save()
{
    if (!canSave())
        return;
    // A new attempt: the host says again if it fails.
    setErrorText(QString());
    // The error is cleared before the signal, so an error the host sets while handling it
    // survives.
    emit saveRequested();
}

void ReminderEditorPresentation::setErrorText(const QString &text)
{
    // Setting the same text again emits nothing.
    if (m_errorText == text)
        return;
    m_errorText = text;
    emit errorTextChanged();
}

void ReminderEditorPresentation::remove()
{
    // A new draft has nothing stored, so asking to delete it does nothing.
    if (!isNew())
        emit deleteRequested();
}
