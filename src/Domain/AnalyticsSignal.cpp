#include "Domain/AnalyticsSignal.h"

QString AnalyticsSignal::name() const
{
    return std::holds_alternative<Launched>(m_value) ? QStringLiteral("App.launched")
                                                     : QStringLiteral("Usage.daily");
}

QMap<QString, QString> AnalyticsSignal::parameters() const
{
    if (const auto *launched = std::get_if<Launched>(&m_value)) {
        return {
            { QStringLiteral("ai"),
                launched->languageModelAvailable ? QStringLiteral("available")
                                                 : QStringLiteral("unavailable") },
            { QStringLiteral("alertStyle"),
                launched->alertStyle == AlertStyle::Compact ? QStringLiteral("compact")
                                                            : QStringLiteral("full") },
        };
    }
    const DailyUsage &usage = std::get<DailyUsage>(m_value);
    // Counts are never negative; a minus sign would only come from a fault.
    const auto count = [](qint64 value) { return QString::number(std::max<qint64>(value, 0)); };
    return {
        { QStringLiteral("workReminders"), count(usage.workReminders) },
        { QStringLiteral("privateReminders"), count(usage.privateReminders) },
        { QStringLiteral("alertsDone"), count(usage.alertsDone) },
        { QStringLiteral("alertsSkipped"), count(usage.alertsSkipped) },
        { QStringLiteral("alertsMissed"), count(usage.alertsMissed) },
        { QStringLiteral("microBreaksDone"), count(usage.microBreaksDone) },
        { QStringLiteral("focusBlocks"), count(usage.focusBlocks) },
    };
}
