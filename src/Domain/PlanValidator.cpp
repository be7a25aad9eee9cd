#include "Domain/PlanValidator.h"

#include "Domain/IntervalPhrase.h"
#include "Domain/LibraryCatalog.h"
#include "Domain/TextFolding.h"

#include <QRegularExpression>

#include <algorithm>

namespace PlanValidator {

namespace {

// Whole-word matchers of a list of phrases, compiled once: the validator runs
// on the main thread for every item a model sends.
QList<QRegularExpression> phraseExpressions(const QStringList &phrases)
{
    QList<QRegularExpression> expressions;
    for (const QString &phrase : phrases)
        expressions.append(QRegularExpression(
            QStringLiteral("\\b") + QRegularExpression::escape(phrase) + QStringLiteral("\\b"),
            QRegularExpression::UseUnicodePropertiesOption));
    return expressions;
}

const QList<QRegularExpression> &lessOftenPhrases()
{
    static const QList<QRegularExpression> expressions
        = phraseExpressions({ "less often", "less frequently", "rarely", "occasionally", "not too often" });
    return expressions;
}

const QList<QRegularExpression> &moreOftenPhrases()
{
    static const QList<QRegularExpression> expressions
        = phraseExpressions({ "more often", "more frequently", "all the time", "constantly", "frequently" });
    return expressions;
}

bool containsPhrase(const QString &folded, const QList<QRegularExpression> &phrases)
{
    for (const QRegularExpression &expression : phrases)
        if (expression.match(folded).hasMatch())
            return true;
    return false;
}

int clampedInterval(int minutes)
{
    return std::clamp(minutes, minimumInterval, maximumInterval);
}

// A template's interval adjusted to the wish in `text`.
int adjustedInterval(int templateInterval, const QString &text)
{
    const int t = templateInterval;
    const auto moreOften = [t] { return t < 12 ? 5 : std::min(t / 2, maximumInterval); };
    switch (frequency(text)) {
    case Frequency::AsListed:
        return t;
    case Frequency::MoreOften:
        return moreOften();
    case Frequency::LessOften:
        // Doubling is done in 64 bits; the cap keeps the result small.
        return std::max(int(std::min<qint64>(2 * qint64(t), maximumInterval)), moreOften());
    }
    return t;
}

// What an item names: a library template, or a title of its own.
struct Choice
{
    std::optional<ReminderTemplate> reminderTemplate;
    QString title;
};

std::optional<Choice> choose(const RawPlanItem &item, const QList<ReminderTemplate> &library,
    const QList<LibraryCatalog::FoldedTemplate> &folded)
{
    if (item.templateID && !item.templateID->isEmpty()) {
        // Ids are matched exactly: a model that invents or misspells one
        // gets nothing, even with a title beside it.
        for (const ReminderTemplate &t : library)
            if (t.id == *item.templateID)
                return Choice { t, t.title };
        return std::nullopt;
    }
    const QString title = item.customTitle.trimmed();
    if (title.isEmpty())
        return std::nullopt;
    const QString key = TextFolding::folded(title);
    for (qsizetype i = 0; i < library.size(); ++i)
        if (folded[i].title == key)
            return Choice { library[i], library[i].title };
    return Choice { std::nullopt, title };
}

PlannedReminder plan(const Choice &choice, const RawPlanItem &item,
    const std::optional<QString> &wordsOverride, ReminderKind kind)
{
    const QString words = item.userWords.trimmed();
    const QString intervalText = wordsOverride.value_or(words);
    std::optional<int> stated = IntervalPhrase::minutes(intervalText);
    if (stated)
        stated = clampedInterval(*stated);

    PlannedReminder planned;
    planned.kind = kind;
    planned.userWords = words;
    planned.title = choice.title;
    if (const auto &reminderTemplate = choice.reminderTemplate) {
        planned.intervalMinutes
            = stated.value_or(adjustedInterval(reminderTemplate->intervalMinutes, intervalText));
        planned.durationSeconds = reminderTemplate->durationSeconds;
        planned.reminderTemplate = reminderTemplate;
    } else {
        planned.intervalMinutes = stated.value_or(clampedInterval(item.customIntervalMinutes));
    }
    return planned;
}

} // namespace

Frequency frequency(const QString &text)
{
    const QString folded = TextFolding::folded(text);
    if (containsPhrase(folded, lessOftenPhrases()))
        return Frequency::LessOften;
    if (containsPhrase(folded, moreOftenPhrases()))
        return Frequency::MoreOften;
    return Frequency::AsListed;
}

QList<PlannedReminder> validate(const QList<RawPlanItem> &items, const QString &userText,
    std::optional<ReminderKind> kind, const QList<ReminderTemplate> &library,
    const QSet<StarterPlanKey> &existing)
{
    const std::optional<QString> wordsOverride
        = items.size() == 1 ? std::optional<QString>(userText) : std::nullopt;
    const QList<LibraryCatalog::FoldedTemplate> folded = LibraryCatalog::folded(library);
    QSet<StarterPlanKey> seen = existing;
    QList<PlannedReminder> result;
    for (const RawPlanItem &item : items) {
        // A full plan reads no further, and a duplicate is dropped before its
        // words are read: a model may send thousands of either.
        if (result.size() >= maximumItems)
            break;
        const std::optional<Choice> choice = choose(item, library, folded);
        if (!choice)
            continue;
        const ReminderKind itemKind = kind.value_or(item.kind);
        const StarterPlanKey key { choice->title, itemKind };
        if (seen.contains(key))
            continue;
        seen.insert(key);
        result.append(plan(*choice, item, wordsOverride, itemKind));
    }
    return result;
}

QList<PlannedReminder> withPrivateCopies(
    const QList<PlannedReminder> &plan, const QSet<StarterPlanKey> &existing)
{
    QList<PlannedReminder> result = plan;
    for (PlannedReminder copy : plan) {
        copy.kind = ReminderKind::Private;
        if (!existing.contains(copy.key()))
            result.append(copy);
    }
    return result;
}

} // namespace PlanValidator
