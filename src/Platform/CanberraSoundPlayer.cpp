#include "Platform/CanberraSoundPlayer.h"

#include <QLoggingCategory>

#include <canberra.h>

Q_LOGGING_CATEGORY(lcSystemSound, "zorvik.systemsound")

CanberraSoundPlayer::CanberraSoundPlayer()
{
    if (ca_context_create(&m_context) != CA_SUCCESS) {
        m_context = nullptr;
        return;
    }
    ca_context_change_props(
        m_context, CA_PROP_APPLICATION_NAME, "Zorvik", CA_PROP_APPLICATION_ID, "zorvik", nullptr);
}

CanberraSoundPlayer::~CanberraSoundPlayer()
{
    if (m_context)
        ca_context_destroy(m_context);
}

std::optional<QString> CanberraSoundPlayer::eventId(const QString &name)
{
    // "Glass" closes a finished timed break: the theme's sound for a finished task.
    if (name == QLatin1String("Glass"))
        return QStringLiteral("complete");
    // "Hero" tells that a focus break is over: the theme's elapsed alarm.
    if (name == QLatin1String("Hero"))
        return QStringLiteral("alarm-clock-elapsed");
    return std::nullopt;
}

bool CanberraSoundPlayer::play(const QString &name)
{
    const std::optional<QString> id = eventId(name);
    if (!id || !m_context)
        return false;
    const QByteArray event = id->toUtf8();
    const QByteArray description = name.toUtf8();
    const int result = ca_context_play(m_context, 0, CA_PROP_EVENT_ID, event.constData(),
        CA_PROP_EVENT_DESCRIPTION, description.constData(), nullptr);
    if (result != CA_SUCCESS) {
        qCDebug(lcSystemSound) << "sound" << name << "not played:" << ca_strerror(result);
        return false;
    }
    return true;
}
