#include "Domain/DayHeader.h"

#include "Domain/Calendar.h"

#include <QRegularExpression>

namespace DayHeader {

namespace {

// 0 morning (5-11), 1 afternoon (12-17), 2 evening and night.
int partOfDay(int hour)
{
    if (hour >= 5 && hour <= 11)
        return 0;
    if (hour >= 12 && hour <= 17)
        return 1;
    return 2;
}

} // namespace

const QList<Quote> &quotes()
{
    static const QList<Quote> rows {
        { QStringLiteral("Rest is not idleness."), QStringLiteral("John Lubbock") },
        { QStringLiteral(
              "The mind should be allowed some relaxation, that it may return to its work all the better "
              "for the rest."),
            QStringLiteral("Seneca") },
        { QStringLiteral("Take rest; a field that has rested gives a bountiful crop."),
            QStringLiteral("Ovid") },
        { QStringLiteral("It is not enough to be busy. The question is: what are we busy about?"),
            QStringLiteral("Henry David Thoreau") },
        { QStringLiteral("Adopt the pace of nature: her secret is patience."),
            QStringLiteral("Ralph Waldo Emerson") },
        { QStringLiteral("Well begun is half done."), QStringLiteral("Aristotle") },
        { QStringLiteral("Our life is frittered away by detail. Simplify, simplify."),
            QStringLiteral("Henry David Thoreau") },
        { QStringLiteral("Very little is needed to make a happy life."), QStringLiteral("Marcus Aurelius") },
        { QStringLiteral("While we are postponing, life speeds by."), QStringLiteral("Seneca") },
        { QStringLiteral("Time is the most valuable thing a man can spend."),
            QStringLiteral("Theophrastus") },
        { QStringLiteral("Begin at once to live."), QStringLiteral("Seneca") },
        { QStringLiteral("Small breaks make long days lighter."), std::nullopt },
        { QStringLiteral("Eyes up, shoulders down, one slow breath."), std::nullopt },
        { QStringLiteral("One thing at a time, done well."), std::nullopt },
        { QStringLiteral("A glass of water now beats a headache later."), std::nullopt },
        { QStringLiteral("Stand up for a minute. The work will still be here."), std::nullopt },
        { QStringLiteral("The best focus comes right after a real break."), std::nullopt },
        { QStringLiteral("Look out the window. Your eyes will thank you."), std::nullopt },
        { QStringLiteral("Done is a good place to stop for today."), std::nullopt },
    };
    return rows;
}

QString greeting(const QDateTime &at, const std::optional<QString> &name, const Calendar &calendar)
{
    static const QString words[] = { QStringLiteral("Good morning"), QStringLiteral("Good afternoon"),
        QStringLiteral("Good evening") };
    const QString &hello = words[partOfDay(calendar.hour(at))];
    if (name && !name->isEmpty())
        return hello + QStringLiteral(", ") + *name;
    return hello;
}

std::optional<QString> firstName(const QString &fullName)
{
    static const QRegularExpression whitespace(
        QStringLiteral("\\s+"), QRegularExpression::UseUnicodePropertiesOption);
    const QStringList words = fullName.split(whitespace, Qt::SkipEmptyParts);
    if (words.isEmpty())
        return std::nullopt;
    return words.first();
}

Quote quote(const QDateTime &at, const Calendar &calendar, const QList<Quote> &rows)
{
    Q_ASSERT(!rows.isEmpty());
    const qint64 count = rows.size();
    const qint64 day = std::max<qint64>(calendar.dayOrdinalInEra(at), 0);
    const qint64 slot = day * 3 + partOfDay(calendar.hour(at));
    const qint64 index = ((slot * 7) % count + count) % count;
    return rows.at(index);
}

} // namespace DayHeader
