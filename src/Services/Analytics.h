#pragma once

#include "Domain/AnalyticsSignal.h"
#include "Domain/Calendar.h"
#include "Domain/DailyUsage.h"

#include <QDateTime>
#include <QMap>
#include <QObject>
#include <QString>

#include <functional>
#include <optional>

class AppSettings;
class DefaultsStore;
class ModelContext;

// The gate of the anonymous usage signals: nothing is started, sent or stored
// unless the user shares usage (and never under tests). It starts the client
// on the first signal that passes and reports the previous day's counts at
// most once per day.
class Analytics : public QObject
{
    Q_OBJECT

public:
    using Start = std::function<void()>;
    using Sink = std::function<void(const QString &name, const QMap<QString, QString> &parameters)>;

    // What the store says about one day: its counts (none for a day without
    // alerts or focus blocks), or that a read failed.
    struct Reading
    {
        bool failed = false;
        std::optional<DailyUsage> usage;
    };
    using Usage = std::function<Reading(const QDateTime &day, const Calendar &calendar)>;

    struct Keys
    {
        static inline const QString lastUsageReportDay = QStringLiteral("lastUsageReportDay");
    };

    Analytics(AppSettings &settings, bool isDisabled, DefaultsStore &defaults, Start start, Sink sink,
        Usage usage, QObject *parent = nullptr);

    // The counts of a day read from the store's context.
    static Usage usage(ModelContext &context);

    // Sends one signal while the gate is open.
    void send(const AnalyticsSignal &signal);
    // Sends the report of the day before `now`'s day in `calendar`, once per
    // day. A day whose counts could not be read is left unmarked, so the next
    // activation tries it again.
    void reportYesterdayIfDue(const QDateTime &now, const Calendar &calendar);

    bool isStarted() const { return m_isStarted; }

private:
    bool isOpen() const;

    AppSettings &m_settings;
    DefaultsStore &m_defaults;
    Start m_start;
    Sink m_sink;
    Usage m_usage;
    bool m_isStarted = false;
    const bool m_isDisabled;
};
