#include "Domain/ReminderSuggestion.h"

#include "Domain/DurationText.h"
#include "Domain/IntervalText.h"

QString ReminderSuggestion::summary() const
{
    static const QString separator = QStringLiteral(" \u00B7 ");
    QString text = IntervalText::every(intervalMinutes);
    if (durationSeconds)
        text += separator + DurationText::shortText(*durationSeconds) + QStringLiteral(" break");
    const QString trimmedNote = note.trimmed();
    if (!trimmedNote.isEmpty())
        text += separator + trimmedNote;
    return text;
}
