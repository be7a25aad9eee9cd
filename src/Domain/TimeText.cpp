#include "Domain/TimeText.h"

#include "Domain/Calendar.h"

#include <QTime>

namespace TimeText {

namespace {

struct Piece
{
    QString text;
    bool isField = false;
};

// Splits a Qt time format into runs of one pattern letter, quoted literals
// and separators.
QList<Piece> pieces(const QString &format)
{
    QList<Piece> result;
    for (qsizetype i = 0; i < format.size();) {
        const QChar c = format.at(i);
        if (c == QLatin1Char('\'')) {
            const qsizetype close = format.indexOf(QLatin1Char('\''), i + 1);
            const qsizetype end = close < 0 ? format.size() : close + 1;
            result.append({ format.mid(i, end - i), false });
            i = end;
        } else if (c.isLetter()) {
            qsizetype end = i + 1;
            while (end < format.size() && format.at(end).toLower() == c.toLower())
                ++end;
            result.append({ format.mid(i, end - i), true });
            i = end;
        } else {
            qsizetype end = i + 1;
            while (end < format.size() && !format.at(end).isLetter() && format.at(end) != QLatin1Char('\''))
                ++end;
            result.append({ format.mid(i, end - i), false });
            i = end;
        }
    }
    return result;
}

bool isDropped(const Piece &piece)
{
    if (!piece.isField)
        return false;
    const QChar c = piece.text.at(0);
    return c == QLatin1Char('s') || c == QLatin1Char('z') || c == QLatin1Char('t');
}

} // namespace

QString hourMinuteFormat(const QLocale &locale)
{
    QList<Piece> list = pieces(locale.timeFormat(QLocale::ShortFormat));
    // A dropped field takes the separator before it (":ss", " t"), or the one
    // after it when it leads.
    for (qsizetype i = 0; i < list.size();) {
        if (!isDropped(list[i])) {
            ++i;
            continue;
        }
        if (i > 0 && !list[i - 1].isField && !list[i - 1].text.startsWith(QLatin1Char('\''))) {
            list.remove(i - 1, 2);
            --i;
        } else if (i + 1 < list.size() && !list[i + 1].isField
            && !list[i + 1].text.startsWith(QLatin1Char('\''))) {
            list.remove(i, 2);
        } else {
            list.remove(i);
        }
    }
    QString format;
    for (const Piece &piece : list)
        format += piece.text;
    format = format.trimmed();
    return format.isEmpty() ? QStringLiteral("HH:mm") : format;
}

QString of(TimeOfDay time, const QLocale &locale)
{
    const qint64 total = qint64(time.hour) * 60 + time.minute;
    const int inDay = int(((total % 1440) + 1440) % 1440);
    return locale.toString(QTime(inDay / 60, inDay % 60), hourMinuteFormat(locale));
}

QString of(const QDateTime &instant, const Calendar &calendar, const QLocale &locale)
{
    return of(TimeOfDay::fromDate(instant, calendar), locale);
}

QString weekday(const QDateTime &instant, const Calendar &calendar, const QLocale &locale)
{
    // Sunday is 1 in the calendar and 7 for QLocale.
    const int day = calendar.weekday(instant);
    return locale.dayName(day == 1 ? 7 : day - 1, QLocale::ShortFormat);
}

} // namespace TimeText
