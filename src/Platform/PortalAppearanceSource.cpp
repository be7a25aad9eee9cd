#include "Platform/PortalAppearanceSource.h"

#include "Domain/AppearanceRules.h"

#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QEvent>
#include <QGuiApplication>
#include <QPalette>

namespace {

const QString portalService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString portalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString settingsInterface = QStringLiteral("org.freedesktop.portal.Settings");
const QString appearanceNamespace = QStringLiteral("org.freedesktop.appearance");
const QString colorSchemeKey = QStringLiteral("color-scheme");
const QString interfaceNamespace = QStringLiteral("org.gnome.desktop.interface");
const QString animationsKey = QStringLiteral("enable-animations");

// Read() wraps the value in one or two variants, depending on the portal.
QVariant unwrap(QVariant value)
{
    for (int depth = 0; depth < 3 && value.canConvert<QDBusVariant>(); ++depth)
        value = value.value<QDBusVariant>().variant();
    return value;
}

QColor paletteWindow()
{
    if (!qGuiApp)
        return {};
    return QGuiApplication::palette().color(QPalette::Window);
}

std::optional<double> lightness(const QColor &color)
{
    if (!color.isValid())
        return std::nullopt;
    return color.lightnessF();
}

} // namespace

PortalAppearanceSource::PortalAppearanceSource(QObject *parent, QDBusConnection bus)
    : AppearanceSource(parent)
    , m_bus(bus)
{
    m_dark = AppearanceRules::isDark(std::nullopt, lightness(paletteWindow()));
    if (qGuiApp)
        qGuiApp->installEventFilter(this);
    if (!m_bus.isConnected())
        return;
    // The match rule names the portal's service, path, interface and member;
    // the slot takes the whole message and checks its arguments itself.
    m_bus.connect(portalService, portalPath, settingsInterface, QStringLiteral("SettingChanged"), this,
        SLOT(onSettingChanged(QDBusMessage)));
    read(appearanceNamespace, colorSchemeKey);
    read(interfaceNamespace, animationsKey);
}

bool PortalAppearanceSource::isDark() const
{
    return m_dark;
}

bool PortalAppearanceSource::reducesMotion() const
{
    return !m_animationsEnabled;
}

bool PortalAppearanceSource::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == qGuiApp && event->type() == QEvent::ApplicationPaletteChange)
        recompute();
    return AppearanceSource::eventFilter(watched, event);
}

void PortalAppearanceSource::read(const QString &nameSpace, const QString &key)
{
    QDBusMessage call = QDBusMessage::createMethodCall(
        portalService, portalPath, settingsInterface, QStringLiteral("Read"));
    call << nameSpace << key;
    auto *watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(call, portalTimeoutMs), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, watcher, nameSpace, key] {
        watcher->deleteLater();
        const QDBusPendingReply<QDBusVariant> reply = *watcher;
        if (reply.isError())
            return; // no portal, no such setting or no answer in time: the palette decides
        apply(nameSpace, key, reply.value().variant());
    });
}

void PortalAppearanceSource::onSettingChanged(const QDBusMessage &message)
{
    const QList<QVariant> arguments = message.arguments();
    if (arguments.size() != 3 || message.signature() != QLatin1String("ssv"))
        return;
    apply(arguments.at(0).toString(), arguments.at(1).toString(), arguments.at(2));
}

void PortalAppearanceSource::apply(const QString &nameSpace, const QString &key, const QVariant &raw)
{
    const QVariant value = unwrap(raw);
    if (nameSpace == appearanceNamespace && key == colorSchemeKey) {
        bool ok = false;
        const uint scheme = value.toUInt(&ok);
        m_colorScheme = ok ? std::optional<uint>(scheme) : std::nullopt;
        recompute();
    } else if (nameSpace == interfaceNamespace && key == animationsKey && value.canConvert<bool>()) {
        const bool enabled = value.toBool();
        if (enabled != m_animationsEnabled) {
            m_animationsEnabled = enabled;
            emit changed();
        }
    }
}

void PortalAppearanceSource::recompute()
{
    const bool dark = AppearanceRules::isDark(m_colorScheme, lightness(paletteWindow()));
    if (dark == m_dark)
        return;
    m_dark = dark;
    emit changed();
}
