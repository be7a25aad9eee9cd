#pragma once

#include "Domain/AlertStyle.h"
#include "Domain/DailyUsage.h"

#include <QMap>
#include <QString>

#include <variant>

// One anonymous usage signal: a name and a few text parameters. Never a
// user identifier, never a reminder's text.
class AnalyticsSignal
{
public:
    struct Launched
    {
        bool languageModelAvailable = false;
        AlertStyle alertStyle = AlertStyle::Full;
    };

    static AnalyticsSignal launched(bool languageModelAvailable, AlertStyle alertStyle)
    {
        return AnalyticsSignal(Launched { languageModelAvailable, alertStyle });
    }
    static AnalyticsSignal usage(const DailyUsage &usage) { return AnalyticsSignal(usage); }

    QString name() const;
    QMap<QString, QString> parameters() const;

private:
    explicit AnalyticsSignal(std::variant<Launched, DailyUsage> value)
        : m_value(std::move(value))
    { }
    std::variant<Launched, DailyUsage> m_value;
};
