#pragma once

#include "Platform/TrayItem.h"

#include <QSystemTrayIcon>

// The tray item for trays that speak only the older XEmbed protocol: the
// mark, with the label's words in the tooltip, since such trays draw no label.
class SystemTrayFallback final : public TrayItem
{
    Q_OBJECT

public:
    explicit SystemTrayFallback(QObject *parent = nullptr);

    static bool available() { return QSystemTrayIcon::isSystemTrayAvailable(); }

    void setIcon(const QList<QImage> &sizes) override;
    void setTitle(const QString &title) override;
    void setToolTip(const QString &title, const QString &text) override;
    void setLabel(const QString &) override { }
    bool isShown() const override { return m_icon.isVisible(); }

private:
    QSystemTrayIcon m_icon;
    QString m_title;
};
