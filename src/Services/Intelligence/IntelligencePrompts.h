#pragma once

#include "Domain/ReminderTemplate.h"
#include "Domain/StatsFacts.h"
#include "Services/Intelligence/IntelligenceTask.h"

#include <QList>
#include <QString>

// The texts the language model reads: each task's instructions and prompt,
// and the cleaning of the text it writes back.
namespace IntelligencePrompts {

// The plan instructions end with the catalogue of `library`, one line per
// template, nothing after the last.
QString planInstructions(const QList<ReminderTemplate> &library);
QString suggestInstructions();
QString describeInstructions();
// The instructions of `task`; plan reads the built-in library.
QString instructions(IntelligenceTask task);

QString planPrompt(const QString &request);
QString suggestPrompt(const QString &title);
QString describePrompt(const StatsFacts &facts);

// Dashes used as punctuation become commas: an em dash with any white space
// around it, and an en dash with white space on both sides; a comma left at
// the very start or end goes. Nothing else is trimmed; hyphens, minus signs
// and an en dash inside a word stay.
QString withoutDashPunctuation(const QString &text);

} // namespace IntelligencePrompts
