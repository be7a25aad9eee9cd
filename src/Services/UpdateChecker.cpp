#include "Services/UpdateChecker.h"

#include "Persistence/DefaultsStore.h"
#include "Platform/Clock.h"
#include "Platform/HttpClient.h"

#include <QLoggingCategory>
#include <QPointer>
#include <QRegularExpression>

#include <memory>

#ifndef ZORVIK_UPDATE_HOST
#define ZORVIK_UPDATE_HOST ""
#endif

Q_LOGGING_CATEGORY(lcUpdates, "zorvik.updates")

namespace {

// A manifest is a few hundred bytes; anything far larger is not one.
constexpr qint64 maxManifestBytes = 256 * 1024;
constexpr int maxRedirects = 5;

} // namespace

UpdateChecker::UpdateChecker(DefaultsStore &defaults, qint64 currentBuild, QString currentVersion,
    Fetch fetch, TimerService &timers, const Clock &clock, QObject *parent)
    : QObject(parent)
    , m_defaults(defaults)
    , m_currentBuild(currentBuild)
    , m_currentVersion(std::move(currentVersion))
    , m_fetch(std::move(fetch))
    , m_clock(clock)
    , m_firstCheck(timers)
    , m_hourly(timers)
{
    // A build without an update server offers nothing, not even what an
    // earlier build cached.
    if (!m_fetch)
        return;
    if (const std::optional<QByteArray> bytes = m_defaults.data(Keys::versionManifest))
        m_latest = VersionManifest::decode(*bytes);
}

UpdateChecker::~UpdateChecker() = default;

qint64 UpdateChecker::buildNumber(const QString &text)
{
    static const QRegularExpression pattern(QStringLiteral("^[+-]?[0-9]+$"));
    if (!pattern.match(text).hasMatch())
        return 0;
    bool ok = false;
    const qint64 number = text.toLongLong(&ok, 10);
    return ok ? number : 0;
}

QUrl UpdateChecker::manifestUrl()
{
    return manifestUrl(QStringLiteral(ZORVIK_UPDATE_HOST));
}

QUrl UpdateChecker::manifestUrl(const QString &host)
{
    const QString authority = host.trimmed();
    if (authority.isEmpty())
        return {};
    // Read as the authority of the address it stands in, so that a port
    // is taken as a port; whatever else the text holds shows as a part of
    // the address that must stay empty, or as a path other than ours.
    const QUrl url(
        QStringLiteral("https://") + authority + QStringLiteral("/version.json"), QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty() || !url.userInfo().isEmpty() || url.port() == 0
        || url.path() != QLatin1String("/version.json") || url.hasQuery() || url.hasFragment())
        return {};
    return url;
}

UpdateChecker::Fetch UpdateChecker::networkFetch(TimerService &timers)
{
    const QUrl url = manifestUrl();
    if (url.isEmpty()) {
        if (!QStringLiteral(ZORVIK_UPDATE_HOST).trimmed().isEmpty())
            qCWarning(lcUpdates).noquote() << "the update host" << QStringLiteral(ZORVIK_UPDATE_HOST)
                                           << "is no host or host:port; updates are not checked";
        return {};
    }
    return networkFetch(timers, url);
}

UpdateChecker::Fetch UpdateChecker::networkFetch(TimerService &timers, const QUrl &url,
    std::chrono::milliseconds timeout, const std::optional<QSslConfiguration> &ssl)
{
    // One client for every request of this fetch; it keeps nothing between
    // them (no cache, no cookies).
    auto client = std::make_shared<HttpClient>(timers, maxManifestBytes);
    if (ssl)
        client->setTlsConfiguration(*ssl);
    // A manifest that moved is followed a few steps, never off https.
    client->setRedirectLimit(maxRedirects);
    return [client, url, timeout](FetchDone done) { client->get(url, timeout, std::move(done)); };
}

std::optional<VersionManifest> UpdateChecker::available() const
{
    if (m_latest && m_latest->build > m_currentBuild)
        return m_latest;
    return std::nullopt;
}

void UpdateChecker::start()
{
    if (m_started || !m_fetch)
        return;
    m_started = true;
    m_firstCheck.start(firstCheckDelay, [this] { checkIfDue(m_clock.now()); });
    scheduleHourly();
}

void UpdateChecker::scheduleHourly()
{
    m_hourly.start(checkInterval, [this] {
        scheduleHourly();
        checkIfDue(m_clock.now());
    });
}

void UpdateChecker::applicationActivated()
{
    if (m_started)
        checkIfDue(m_clock.now());
}

void UpdateChecker::checkIfDue(const QDateTime &now)
{
    if (const std::optional<qint64> stored = m_defaults.integer(Keys::lastUpdateCheck)) {
        const qint64 sinceMs = now.toMSecsSinceEpoch() - *stored;
        if (sinceMs >= 0 && sinceMs < qint64(86400) * 1000)
            return;
    }
    check(now);
}

void UpdateChecker::check(const QDateTime &now)
{
    if (m_isChecking || !m_fetch)
        return;
    m_isChecking = true;
    QPointer<UpdateChecker> self(this);
    m_fetch([self, now](std::optional<QByteArray> bytes) {
        if (!self)
            return;
        self->m_isChecking = false;
        if (!bytes)
            return;
        const std::optional<VersionManifest> manifest = VersionManifest::decode(*bytes);
        if (!manifest)
            return;
        self->setLatest(*manifest);
        self->m_defaults.set(Keys::versionManifest, *bytes);
        self->m_defaults.set(Keys::lastUpdateCheck, now.toMSecsSinceEpoch());
    });
}

void UpdateChecker::setLatest(const VersionManifest &manifest)
{
    if (m_latest == manifest)
        return;
    const std::optional<VersionManifest> before = available();
    m_latest = manifest;
    emit latestChanged();
    if (available() != before)
        emit availableChanged();
}
