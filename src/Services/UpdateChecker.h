#pragma once

#include "Domain/VersionManifest.h"
#include "Platform/TimerService.h"

#include <QByteArray>
#include <QObject>
#include <QSslConfiguration>
#include <QUrl>

#include <chrono>
#include <functional>
#include <optional>

class Clock;
class DefaultsStore;

// Asks the update server for its version manifest at most once a day,
// remembers the last one across launches, and offers it while its build is
// newer than the running one. Nothing is downloaded: the views only open the
// release's page. A failed check changes nothing and waits for the next
// trigger.
//
// Triggers after start(): once five seconds later, every hour, and whenever
// the shell reports that the application became active.
class UpdateChecker : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool hasUpdate READ hasUpdate NOTIFY availableChanged)
    Q_PROPERTY(QString currentVersion READ currentVersion CONSTANT)

public:
    // The fetch hands the body of a successful response (HTTP 200) to its
    // callback, or nothing on any failure; it never blocks.
    using FetchDone = std::function<void(std::optional<QByteArray>)>;
    using Fetch = std::function<void(FetchDone)>;

    struct Keys
    {
        static inline const QString versionManifest = QStringLiteral("versionManifest");
        static inline const QString lastUpdateCheck = QStringLiteral("lastUpdateCheck");
    };

    static constexpr std::chrono::milliseconds firstCheckDelay { 5000 };
    static constexpr std::chrono::milliseconds checkInterval { 3600 * 1000 };
    static constexpr std::chrono::milliseconds requestTimeout { 15000 };

    // Restores the cached manifest. An empty `fetch` (no update host in this
    // build) makes a checker that never asks and never offers anything.
    UpdateChecker(DefaultsStore &defaults, qint64 currentBuild, QString currentVersion, Fetch fetch,
        TimerService &timers, const Clock &clock, QObject *parent = nullptr);
    ~UpdateChecker() override;

    // The build number of a version text: an optional sign and decimal digits
    // within 64 bits, else 0 (so any published build counts as newer).
    static qint64 buildNumber(const QString &text);

    // https://<host>/version.json for the update host of this build; empty
    // when the build names none.
    static QUrl manifestUrl();
    // https://<host>/version.json for `host`: a host name or address with
    // an optional port (updates.example.org, 127.0.0.1:8443, [::1]:8443).
    // Empty for anything else (a scheme, a path, user info, no host at all),
    // so that no request goes to an address nobody meant.
    static QUrl manifestUrl(const QString &host);
    // The network fetch of the build's manifest URL; empty when there is none.
    static Fetch networkFetch(TimerService &timers);
    // A GET of `url` that ends within `timeout` of its start, however the
    // server sends; `ssl` replaces the default TLS configuration (tests trust
    // their own certificate with it).
    static Fetch networkFetch(TimerService &timers, const QUrl &url,
        std::chrono::milliseconds timeout = requestTimeout,
        const std::optional<QSslConfiguration> &ssl = std::nullopt);

    const std::optional<VersionManifest> &latest() const { return m_latest; }
    // The latest manifest while its build is newer than the running one.
    std::optional<VersionManifest> available() const;
    bool hasUpdate() const { return available().has_value(); }
    QString currentVersion() const { return m_currentVersion; }
    bool isChecking() const { return m_isChecking; }

    // Sets up the three triggers; once.
    void start();
    // The application became active.
    void applicationActivated();

    // Checks unless the last successful check is less than a day old. A check
    // stored in the future (a clock that was wrong then) counts as none.
    void checkIfDue(const QDateTime &now);
    // Fetches, decodes and stores; does nothing while a check runs.
    void check(const QDateTime &now);

signals:
    void latestChanged();
    void availableChanged();

private:
    void setLatest(const VersionManifest &manifest);
    void scheduleHourly();

    DefaultsStore &m_defaults;
    qint64 m_currentBuild;
    QString m_currentVersion;
    Fetch m_fetch;
    const Clock &m_clock;
    TimerSlot m_firstCheck;
    TimerSlot m_hourly;
    std::optional<VersionManifest> m_latest;
    bool m_isChecking = false;
    bool m_started = false;
};
