/*
 * Builds the fixed instruction text of each model task, the per-request prompts, and a cleanup
 * that turns dash punctuation in model output into commas. instructions() picks a task's text, and
 * plan's text ends with the built-in library catalogue, so it follows whatever that library holds.
 * The prompt functions add at most a label to the caller's text.
 */
#include "Services/Intelligence/IntelligencePrompts.h"

#include "Domain/LibraryCatalog.h"

#include <QRegularExpression>
#include <QStringList>

namespace IntelligencePrompts {

QString planInstructions(const QList<ReminderTemplate> &library)
{
    return QStringLiteral("You plan reminders for Zorvik, a reminder app for people at a computer all day.\n"
                          "Pick only library entries that directly answer something the user said; don't add "
                          "extras. Use each entry at most once. Add a custom reminder only for a request the "
                          "library doesn't cover.\n"
                          "Library (id: title (category; tags), usual interval):\n")
        + LibraryCatalog::text(library);
}

QString suggestInstructions()
{
    struct Example
    {
        const char *title;
        const char *note;
        const char *interval;
        const char *breakLength;
        bool isBreak;
    };
    static const Example examples[] = {
        { "Neck rolls", "Slowly roll your head, both directions.", "every90Minutes", "seconds30", true },
        { "Drink water", "Have a glass of water.", "everyHour", "none", false },
        { "Check messages", "Catch up on email and chat, then close them.", "every90Minutes", "none", false },
        { "Short walk", "Walk for a few minutes.", "every90Minutes", "twoMinutes", true },
        { "Plan the day", "Pick the three things that matter most.", "oncePerDay", "none", false },
    };
    QStringList lines;
    lines << QStringLiteral(
        "You fill in a new reminder for Zorvik, a reminder app for people at a computer all day.");
    lines << QStringLiteral("Examples:");
    // Each example becomes one line; the first reads "Neck rolls" -> note "Slowly roll your head,
    // both directions.", every90Minutes, seconds30, isBreak true.
    for (const Example &e : examples)
        lines << QStringLiteral("\"%1\" -> note \"%2\", %3, %4, isBreak %5")
                     .arg(QLatin1String(e.title), QLatin1String(e.note), QLatin1String(e.interval),
                         QLatin1String(e.breakLength),
                         e.isBreak ? QStringLiteral("true") : QStringLiteral("false"));
    lines << QStringLiteral(
        "Most reminders come every hour or less often. Use a break length only for exercises and stretches.");
    lines << QStringLiteral("Write the note as one short sentence without dashes.");
    return lines.join(QLatin1Char('\n'));
}

QString describeInstructions()
{
    return QStringLiteral(
        "You describe a user's progress in Zorvik, a reminder app for people at a computer all "
        "day, in plain, friendly words, without dashes.");
}

QString instructions(IntelligenceTask task)
{
    switch (task) {
    case IntelligenceTask::Plan:
        return planInstructions(ReminderTemplate::library());
    case IntelligenceTask::Suggest:
        return suggestInstructions();
    case IntelligenceTask::Describe:
        return describeInstructions();
    }
    // Reached only for a value outside the enum, which gets empty instructions.
    return {};
}

QString planPrompt(const QString &request)
{
    // The user's request goes to the model unchanged.
    return request;
}

QString suggestPrompt(const QString &title)
{
    return QStringLiteral("The reminder's title: ") + title;
}

QString describePrompt(const StatsFacts &facts)
{
    return facts.prompt();
}

QString withoutDashPunctuation(const QString &text)
{
    // Function-local statics, so each pattern is compiled once and reused on every later call.
    static const QRegularExpression emDash(
        QStringLiteral("\\s*\u2014\\s*"), QRegularExpression::UseUnicodePropertiesOption);
    static const QRegularExpression spacedEnDash(
        QStringLiteral("\\s+\u2013\\s+"), QRegularExpression::UseUnicodePropertiesOption);
    static const QRegularExpression edgeCommas(
        QStringLiteral("\\A,\\s*|,\\s*\\z"), QRegularExpression::UseUnicodePropertiesOption);
    QString result = text;
    // Both dash kinds become commas before the edge step runs, so a dash at either end is dropped.
    // For example "Stretch — " becomes "Stretch, " and then "Stretch"; "— Walk" becomes ", Walk"
    // and then "Walk".
    result.replace(emDash, QStringLiteral(", "));
    result.replace(spacedEnDash, QStringLiteral(", "));
    // Removes one comma and the spaces after it at each end; spaces before a trailing comma stay.
    result.replace(edgeCommas, QString());
    return result;
}

} // namespace IntelligencePrompts
