#include "Platform/LinuxSystemActivity.h"

#include "Platform/DBusCall.h"
#include "Domain/SystemActivity.h"

#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>

#include <unistd.h>

namespace {

const QString login1 = QStringLiteral("org.freedesktop.login1");
const QString managerPath = QStringLiteral("/org/freedesktop/login1");
const QString managerInterface = QStringLiteral("org.freedesktop.login1.Manager");
const QString sessionInterface = QStringLiteral("org.freedesktop.login1.Session");

} // namespace

LinuxSystemActivity::LinuxSystemActivity(
    SystemActivity &activity, QDBusConnection system, QDBusConnection session, QObject *parent)
    : QObject(parent)
    , m_activity(activity)
    , m_system(std::move(system))
    , m_session(std::move(session))
{
    m_system.connect(login1, managerPath, managerInterface, QStringLiteral("PrepareForSleep"), this,
        SLOT(prepareForSleep(bool)));
    const struct
    {
        const char *service;
        const char *path;
    } screenSavers[] = {
        { "org.freedesktop.ScreenSaver", "/org/freedesktop/ScreenSaver" },
        { "org.freedesktop.ScreenSaver", "/ScreenSaver" },
        { "org.gnome.ScreenSaver", "/org/gnome/ScreenSaver" },
    };
    for (const auto &saver : screenSavers) {
        m_session.connect(QLatin1String(saver.service), QLatin1String(saver.path),
            QLatin1String(saver.service), QStringLiteral("ActiveChanged"), this,
            SLOT(screenSaverActiveChanged(bool)));
    }

    const QString sessionId = qEnvironmentVariable("XDG_SESSION_ID");
    findSession(QStringLiteral("GetSession"), sessionId.isEmpty() ? QStringLiteral("auto") : sessionId);
}

void LinuxSystemActivity::findSession(const QString &method, const QVariant &argument)
{
    QDBusMessage message = QDBusMessage::createMethodCall(login1, managerPath, managerInterface, method);
    message << argument;
    message.setAutoStartService(false);
    auto *watcher = new QDBusPendingCallWatcher(m_system.asyncCall(message, DBusCall::timeoutMs), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, method](QDBusPendingCallWatcher *call) {
        call->deleteLater();
        const QDBusPendingReply<QDBusObjectPath> reply = *call;
        if (!reply.isError())
            followSession(reply.value().path());
        else if (method == QLatin1String("GetSession")) // not started inside a session
            findSession(QStringLiteral("GetSessionByPID"), QVariant::fromValue(uint(::getpid())));
    });
}

void LinuxSystemActivity::followSession(const QString &path)
{
    m_sessionPath = path;
    m_system.connect(login1, path, QStringLiteral("org.freedesktop.DBus.Properties"),
        QStringLiteral("PropertiesChanged"), this,
        SLOT(sessionPropertiesChanged(QString, QVariantMap, QStringList)));
    emit sessionFound();
}

void LinuxSystemActivity::sessionPropertiesChanged(
    const QString &interface, const QVariantMap &changed, const QStringList &)
{
    if (interface != sessionInterface)
        return;
    if (const auto it = changed.find(QStringLiteral("LockedHint")); it != changed.end())
        m_activity.setLocked(it->toBool());
    if (const auto it = changed.find(QStringLiteral("Active")); it != changed.end())
        m_activity.setSessionInactive(!it->toBool());
}

void LinuxSystemActivity::prepareForSleep(bool sleeping)
{
    m_activity.setScreensAsleep(sleeping);
}

void LinuxSystemActivity::screenSaverActiveChanged(bool active)
{
    m_activity.setScreensaverRunning(active);
}
