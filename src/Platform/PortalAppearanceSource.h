#pragma once

#include "Platform/AppearanceSource.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>

#include <optional>

// The desktop's appearance from the XDG desktop portal's settings
// (org.freedesktop.appearance color-scheme, and GNOME's enable-animations for
// reduced motion), kept current through its SettingChanged signal. Without a
// portal, or until it answers, the application palette's lightness decides.
// Every portal call is asynchronous with a short timeout, so a missing or hung
// portal never stalls the interface.
class PortalAppearanceSource : public AppearanceSource
{
    Q_OBJECT
public:
    explicit PortalAppearanceSource(
        QObject *parent = nullptr, QDBusConnection bus = QDBusConnection::sessionBus());

    bool isDark() const override;
    bool reducesMotion() const override;

    static constexpr int portalTimeoutMs = 500;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private slots:
    void onSettingChanged(const QDBusMessage &message);

private:
    void read(const QString &nameSpace, const QString &key);
    void apply(const QString &nameSpace, const QString &key, const QVariant &value);
    void recompute();

    QDBusConnection m_bus;
    std::optional<uint> m_colorScheme;
    bool m_animationsEnabled = true;
    bool m_dark = false;
};
