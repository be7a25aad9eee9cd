/*
 * Steps, parses and formats a time of day for a time stepper. step() and type() go through edit(),
 * which stores the time and always emits edited. setHour, setMinute and setTime only store the
 * value and emit timeChanged when it differs. Stepping wraps around midnight, and typed text is
 * checked against 24-hour or 12-hour limits.
 */
#include "Features/Editor/TimeStepperPresentation.h"

#include <QRegularExpression>

TimeOfDay TimeStepperPresentation::stepped(TimeOfDay time, int minutes)
{
    // 64-bit, so that a far-out-of-range stored hour cannot overflow.
    const qint64 total = qint64(time.hour) * 60 + time.minute + minutes;
    // C++ % keeps the sign of a negative total, hence the fix-up. For example, 23:50 plus 20 gives
    // 1450, which becomes 10, or 00:10. And 00:05 minus 10 gives -5, which becomes 1435, or 23:55.
    qint64 r = total % 1440;
    if (r < 0)
        r += 1440;
    return { int(r / 60), int(r % 60) };
}

std::optional<TimeOfDay> TimeStepperPresentation::parsed(const QString &text, const QLocale &locale)
{
    static const QRegularExpression form(
        QStringLiteral(R"(^\s*(\d{1,2})(?:[:.h]?(\d{2}))?\s*(?:(a|p)\.?\s*m?\.?)?\s*$)"),
        QRegularExpression::CaseInsensitiveOption);
    // The locale's AM/PM texts are first rewritten to "am"/"pm" so the pattern only needs Latin
    // letters.
    QString plain = text;
    const QString am = locale.amText();
    const QString pm = locale.pmText();
    if (!am.isEmpty())
        plain.replace(am, QStringLiteral("am"), Qt::CaseInsensitive);
    if (!pm.isEmpty())
        plain.replace(pm, QStringLiteral("pm"), Qt::CaseInsensitive);
    // The pattern accepts forms such as "9", "930", "9:30", "9.30", "9h30" and "7 p.m.". In "930",
    // backtracking gives an hour of 9 and minutes of 30.
    const QRegularExpressionMatch match = form.match(plain);
    if (!match.hasMatch())
        return std::nullopt;
    int hour = match.captured(1).toInt();
    const int minute = match.captured(2).isEmpty() ? 0 : match.captured(2).toInt();
    const QString half = match.captured(3).toLower();
    if (minute > 59)
        return std::nullopt;
    if (half.isEmpty()) {
        if (hour > 23)
            return std::nullopt;
    } else {
        if (hour < 1 || hour > 12)
            return std::nullopt;
        // 12 am maps to 0 and 12 pm to 12; 7 p.m. gives 7 + 12 = 19.
        hour = hour % 12 + (half == QLatin1String("p") ? 12 : 0);
    }
    return TimeOfDay { hour, minute };
}

void TimeStepperPresentation::setHour(int hour)
{
    setTime({ hour, m_time.minute });
}

void TimeStepperPresentation::setMinute(int minute)
{
    setTime({ m_time.hour, minute });
}

void TimeStepperPresentation::setTime(TimeOfDay time)
{
    if (m_time == time)
        return;
    m_time = time;
    emit timeChanged();
}

void TimeStepperPresentation::step(int minutes)
{
    edit(stepped(m_time, minutes));
}

bool TimeStepperPresentation::type(const QString &text)
{
    const std::optional<TimeOfDay> time = parsed(text);
    // Unreadable text leaves the time as it was and emits nothing.
    if (!time)
        return false;
    edit(*time);
    return true;
}

QString TimeStepperPresentation::typingText() const
{
    // Only the minutes are padded, so 9:05 shows as "9:05".
    return QStringLiteral("%1:%2").arg(m_time.hour).arg(m_time.minute, 2, 10, QLatin1Char('0'));
}

void TimeStepperPresentation::edit(TimeOfDay time)
{
    setTime(time);
    // Emitted even when the time did not change, unlike timeChanged.
    emit edited(time.hour, time.minute);
}
