/*
 * Holds one planner's words, phase, proposed items, ticks and add error, and drives the plan and
 * add steps its owner asks for. `plan` bumps `m_generation`, empties the checklist, enters
 * Planning and sends the cut words to the intelligence service; its callback reaches `finishPlan`
 * or `failPlan`, which drop any answer whose generation is no longer current. `finishPlan`
 * validates the raw items against the library and the keys known when the plan started, then ticks
 * every item. `add` and `addChecked` read the stored reminders, insert through LibraryAdd in one
 * save and reset on success. Each setter emits only on a real change, and `setPhase` also
 * recomputes `canPlan`.
 */
#include "Features/Library/PlannerModel.h"

#include "Domain/DurationText.h"
#include "Domain/IntervalText.h"
#include "Domain/PlanValidator.h"
#include "Domain/Reminder.h"
#include "Domain/ReminderTemplate.h"
#include "Persistence/ModelContext.h"
#include "Services/Intelligence/ReminderIntelligence.h"
#include "Services/LibraryAdd.h"

#include <QTextBoundaryFinder>
#include <QVariantMap>

#include <algorithm>

PlannerModel::PlannerModel(QObject *parent)
    : QObject(parent)
{ }

PlannerModel::~PlannerModel()
{
    // The answer of a plan still running must not reach a half-destroyed model.
    withdraw();
}

QString PlannerModel::requestText(const QString &request)
{
    // Trimming comes first, so leading blanks never use up part of the 500.
    return firstCharacters(request.trimmed(), maxRequestLength);
}

QString PlannerModel::firstCharacters(const QString &text, int count)
{
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, text);
    int taken = 0;
    qsizetype end = 0;
    // toNextBoundary returns -1 past the end, so a short text is kept whole; e.g. "e" plus a
    // combining accent plus "x" with count 1 ends at the boundary after the accent, giving two
    // code units. Count 0 gives an empty string.
    while (taken < count) {
        const qsizetype next = graphemes.toNextBoundary();
        if (next < 0)
            break;
        end = next;
        ++taken;
    }
    return text.left(end);
}

QString PlannerModel::timingText(int intervalMinutes, std::optional<int> durationSeconds)
{
    QString text = IntervalText::every(intervalMinutes);
    // Without a break length only the interval text is shown.
    if (durationSeconds)
        text += QStringLiteral(" \u00B7 ") + DurationText::shortText(*durationSeconds)
            + QStringLiteral(" break");
    return text;
}

void PlannerModel::setRequest(const QString &request)
{
    if (m_request == request)
        return;
    m_request = request;
    emit requestChanged();
    // Blank is judged on the trimmed words, so a request of only spaces withdraws a running plan
    // just as an empty one does.
    if (isPlanning() && requestText(m_request).isEmpty()) {
        withdraw();
        setPhase(Phase::Idle);
    }
    // canPlan follows the words even when the phase does not change.
    updateCanPlan();
}

void PlannerModel::setTypedRequest(const QString &text)
{
    setRequest(firstCharacters(text, maxRequestLength));
}

bool PlannerModel::canPlan() const
{
    return !isPlanning() && !requestText(m_request).isEmpty();
}

void PlannerModel::updateCanPlan()
{
    const bool can = canPlan();
    // The cached value keeps canPlanChanged from firing on every keystroke.
    if (m_canPlan == can)
        return;
    m_canPlan = can;
    emit canPlanChanged();
}

QStringList PlannerModel::checkedIds() const
{
    QStringList ids;
    // Walking the items rather than the set keeps plan order and leaves out ticks whose id matches
    // no item.
    for (const PlannedReminder &item : m_items) {
        if (m_checked.contains(item.id()))
            ids.append(item.id());
    }
    return ids;
}

QList<PlannedReminder> PlannerModel::checkedItems() const
{
    QList<PlannedReminder> ticked;
    std::copy_if(m_items.begin(), m_items.end(), std::back_inserter(ticked),
        [this](const PlannedReminder &item) { return m_checked.contains(item.id()); });
    return ticked;
}

QString PlannerModel::addTitle() const
{
    const int count = checkedCount();
    // Zero ticks gives "Add 0 Reminders".
    return count == 1 ? tr("Add 1 Reminder") : tr("Add %1 Reminders").arg(count);
}

QVariantList PlannerModel::rows() const
{
    QVariantList rows;
    for (const PlannedReminder &item : m_items) {
        rows.append(QVariantMap {
            { QStringLiteral("id"), item.id() },
            { QStringLiteral("title"), item.title },
            { QStringLiteral("symbol"),
                item.reminderTemplate ? item.reminderTemplate->systemImage : QStringLiteral("sparkles") },
            { QStringLiteral("isCustom"), item.isCustom() },
            { QStringLiteral("kindText"), item.kind == ReminderKind::Work ? tr("Work") : tr("Private") },
            { QStringLiteral("timing"), timingText(item.intervalMinutes, item.durationSeconds) },
            { QStringLiteral("words"),
                item.userWords.isEmpty() ? QString() : tr("For \u201C%1\u201D").arg(item.userWords) },
        });
    }
    return rows;
}

void PlannerModel::setChecked(const QString &id, bool isChecked)
{
    // Editing a copy lets replaceChecked compare whole sets: unticking an id that is not ticked
    // emits nothing.
    QSet<QString> checked = m_checked;
    if (isChecked)
        checked.insert(id);
    else
        checked.remove(id);
    replaceChecked(checked);
}

void PlannerModel::setPhase(Phase phase, const QString &message)
{
    // The message is compared too, so a second failure with different text still notifies.
    if (m_phase == phase && m_message == message)
        return;
    m_phase = phase;
    m_message = message;
    emit phaseChanged();
    updateCanPlan();
}

void PlannerModel::setItems(const QList<PlannedReminder> &items)
{
    if (m_items == items)
        return;
    m_items = items;
    emit itemsChanged();
    // The ticked count and the add title follow the items, too.
    emit checkedChanged();
}

void PlannerModel::replaceChecked(const QSet<QString> &checked)
{
    if (m_checked == checked)
        return;
    m_checked = checked;
    emit checkedChanged();
}

void PlannerModel::setAddError(const QString &error)
{
    if (m_addError == error)
        return;
    m_addError = error;
    emit addErrorChanged();
}

void PlannerModel::withdraw()
{
    ++m_generation;
    // Cancelling answers at once, with the count already moved on, so the
    // cancelled answer is ignored like any other stale one.
    std::exchange(m_running, {}).cancel();
}

void PlannerModel::plan(ReminderIntelligence &intelligence, const QSet<StarterPlanKey> &existing,
    std::optional<ReminderKind> kind)
{
    const QString text = requestText(m_request);
    if (text.isEmpty() || isPlanning())
        return;
    const quint64 generation = ++m_generation;
    // Error, phase, items and ticks are cleared before the request goes out, so no earlier
    // checklist shows while planning.
    setAddError(QString());
    setPhase(Phase::Planning);
    setItems({});
    replaceChecked(QSet<QString>());
    m_running = intelligence.plan(
        text, this, [this, generation, text, existing, kind](IntelligenceResult<QList<RawPlanItem>> result) {
            if (result.hasValue())
                finishPlan(generation, text, result.value(), existing, kind);
            else if (result.isError() && result.error() == IntelligenceError::UnsupportedLanguage)
                failPlan(generation, tr("That language isn't supported yet."));
            else
                failPlan(generation, tr("Couldn't plan that. Try rephrasing."));
        });
}

void PlannerModel::finishPlan(quint64 generation, const QString &text, const QList<RawPlanItem> &raw,
    const QSet<StarterPlanKey> &existing, std::optional<ReminderKind> kind)
{
    // An answer from a withdrawn or superseded plan changes nothing.
    if (generation != m_generation)
        return;
    m_running = {};
    const QList<PlannedReminder> plan
        = PlanValidator::validate(raw, text, kind, ReminderTemplate::library(), existing);
    // Items and ticks are already empty from `plan`, so a failed validation leaves a clean
    // checklist.
    if (plan.isEmpty()) {
        setPhase(Phase::Failed, tr("Couldn't plan that. Try rephrasing."));
        return;
    }
    setItems(plan);
    QSet<QString> all;
    for (const PlannedReminder &item : plan)
        all.insert(item.id());
    replaceChecked(all);
    // The phase moves to Planned last, after items and ticks are in place.
    setPhase(Phase::Planned);
}

void PlannerModel::failPlan(quint64 generation, const QString &message)
{
    if (generation != m_generation)
        return;
    m_running = {};
    setPhase(Phase::Failed, message);
}

void PlannerModel::reset()
{
    withdraw();
    setPhase(Phase::Idle);
    setItems({});
    replaceChecked(QSet<QString>());
    setAddError(QString());
}

bool PlannerModel::add(const QList<PlannedReminder> &items, ModelContext &context,
    const WorkingHours &workingHours, const QDateTime &now)
{
    bool ok = false;
    // The list is read just before inserting, so placement accounts for reminders added since the
    // plan was made.
    const QList<Reminder *> stored = context.fetchReminders({}, &ok);
    if (!ok) {
        // Placing against a list that failed to read could stack the new
        // reminders onto the slots of the ones it missed.
        setAddError(context.lastError());
        return false;
    }
    const LibraryAdd::Result result = LibraryAdd::insert(items, workingHours, stored, context, now);
    if (!result.saved) {
        setAddError(result.error);
        return false;
    }
    // Success clears items, ticks and the error; the words stay.
    reset();
    return true;
}

bool PlannerModel::addChecked(ModelContext &context, const WorkingHours &workingHours, const QDateTime &now)
{
    bool ok = false;
    // Keys are read now, not taken from plan time: with three ticked items of which one was stored
    // meanwhile, only two go on to `add`.
    const QSet<StarterPlanKey> stored = StarterPlanKey::keys(context.fetchReminders({}, &ok));
    if (!ok) {
        setAddError(context.lastError());
        return false;
    }
    QList<PlannedReminder> fresh;
    for (const PlannedReminder &item : checkedItems()) {
        if (!stored.contains(item.key()))
            fresh.append(item);
    }
    return add(fresh, context, workingHours, now);
}
