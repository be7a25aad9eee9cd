/*
 * Shows the tray mark through QSystemTrayIcon, turns its clicks into TrayItem's activated signal
 * carrying the icon's centre, and writes the title and text into the tooltip.
 */
#include "App/SystemTrayFallback.h"

#include <QPixmap>

SystemTrayFallback::SystemTrayFallback(QObject *parent)
    : TrayItem(parent)
{
    connect(&m_icon, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
        // Only a plain click or a context-menu request counts; double and middle clicks are
        // ignored.
        if (reason != QSystemTrayIcon::Trigger && reason != QSystemTrayIcon::Context)
            return;
        const QRect where = m_icon.geometry();
        // Where the tray reports no geometry, the signal carries no point.
        emit activated(where.isValid() ? std::optional<QPoint>(where.center()) : std::nullopt);
    });
}

void SystemTrayFallback::setIcon(const QList<QImage> &sizes)
{
    QIcon icon;
    for (const QImage &image : sizes)
        icon.addPixmap(QPixmap::fromImage(image));
    m_icon.setIcon(icon);
    // The first icon set makes the mark visible, and shownChanged fires only on that change.
    if (!m_icon.isVisible()) {
        m_icon.show();
        emit shownChanged();
    }
}

void SystemTrayFallback::setTitle(const QString &title)
{
    m_title = title;
}

void SystemTrayFallback::setToolTip(const QString &title, const QString &text)
{
    // A title "Zorvik" with empty text gives the tooltip "Zorvik"; any text goes on a second line
    // below the title.
    m_icon.setToolTip(text.isEmpty() ? title : title + QLatin1Char('\n') + text);
}
