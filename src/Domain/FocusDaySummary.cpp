#include "Domain/FocusDaySummary.h"

#include <QCoreApplication>

#include <unicode/measfmt.h>
#include <unicode/measunit.h>
#include <unicode/measure.h>

#include <algorithm>
#include <vector>

namespace {

// Hours and minutes, zero units left out (but never nothing at all), in the
// locale's narrow unit names: "1h 5m", "2m".
QString hoursAndMinutes(qint64 seconds, const QLocale &locale)
{
    seconds = std::max<qint64>(0, seconds);
    const qint64 hours = seconds / 3600;
    const qint64 minutes = seconds % 3600 / 60;
    UErrorCode status = U_ZERO_ERROR;
    const icu::Locale icuLocale(locale.name().toUtf8().constData());
    icu::MeasureFormat format(icuLocale, UMEASFMT_WIDTH_NARROW, status);
    std::vector<icu::Measure> measures;
    if (hours > 0)
        measures.emplace_back(icu::Formattable(int64_t(hours)), icu::MeasureUnit::createHour(status), status);
    if (minutes > 0 || hours == 0)
        measures.emplace_back(
            icu::Formattable(int64_t(minutes)), icu::MeasureUnit::createMinute(status), status);
    icu::UnicodeString text;
    icu::FieldPosition position;
    format.formatMeasures(measures.data(), int32_t(measures.size()), text, position, status);
    if (U_FAILURE(status)) {
        return hours > 0 ? QStringLiteral("%1h %2m").arg(hours).arg(minutes)
                         : QStringLiteral("%1m").arg(minutes);
    }
    return QString(reinterpret_cast<const QChar *>(text.getBuffer()), text.length());
}

} // namespace

FocusDaySummary FocusDaySummary::of(const QList<FocusBlock> &blocks)
{
    FocusDaySummary summary;
    for (const FocusBlock &block : blocks) {
        if (!block.end)
            continue;
        if (block.finished)
            ++summary.finishedBlocks;
        summary.focusedSeconds += block.focusedSeconds;
    }
    return summary;
}

QString FocusDaySummary::text(const QLocale &locale) const
{
    if (finishedBlocks == 0 && focusedSeconds <= 59)
        return QCoreApplication::translate("FocusDaySummary", "No focus blocks yet today");
    const QString count = finishedBlocks == 1
        ? QCoreApplication::translate("FocusDaySummary", "1 focus block")
        : QCoreApplication::translate("FocusDaySummary", "%1 focus blocks").arg(finishedBlocks);
    return QCoreApplication::translate("FocusDaySummary", "%1 · %2 today")
        .arg(count, hoursAndMinutes(focusedSeconds, locale));
}
