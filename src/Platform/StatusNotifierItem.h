#pragma once

#include "Platform/StatusNotifierPixmap.h"
#include "Platform/TrayItem.h"

#include <QDBusConnection>

class QDBusServiceWatcher;
class StatusNotifierItemAdaptor;

// The tray item as a StatusNotifierItem on the session bus, the tray protocol
// of KDE Plasma, GNOME's app-indicator extension, Xfce, Cinnamon, MATE and
// waybar. It registers with the desktop's StatusNotifierWatcher and again
// whenever a watcher (re)appears. It counts as shown while a watcher holds
// it and, as far as the watcher says, a host runs: KDE's watcher outlives
// the panel that draws the items. The label travels in the Ayatana label
// property, which those hosts draw beside the icon.
class StatusNotifierItem final : public TrayItem
{
    Q_OBJECT

public:
    static inline const QString watcherService = QStringLiteral("org.kde.StatusNotifierWatcher");
    static inline const QString watcherPath = QStringLiteral("/StatusNotifierWatcher");
    static inline const QString itemPath = QStringLiteral("/StatusNotifierItem");
    static inline const QString itemInterface = QStringLiteral("org.kde.StatusNotifierItem");

    // `id` names the application to hosts (stable across launches).
    StatusNotifierItem(QDBusConnection bus, const QString &id, QObject *parent = nullptr);
    ~StatusNotifierItem() override;

    // Whether a watcher runs on the bus now.
    static bool watcherRuns(const QDBusConnection &bus);

    void setIcon(const QList<QImage> &sizes) override;
    void setTitle(const QString &title) override;
    void setToolTip(const QString &title, const QString &text) override;
    void setLabel(const QString &label) override;
    // Registered with a watcher that knows of a host to draw it.
    bool isShown() const override { return m_shown; }

    // The bus name hosts read the item under.
    QString serviceName() const { return m_serviceName; }

private slots:
    void hostRegistered();
    void hostUnregistered();

private:
    friend class StatusNotifierItemAdaptor;

    void registerWithWatcher();
    void askWhetherAHostRuns();
    void setRegistered(bool registered);
    void setHostRuns(bool runs);
    void updateShown();

    QDBusConnection m_bus;
    QString m_id;
    QString m_serviceName;
    StatusNotifierItemAdaptor *m_adaptor = nullptr;
    QDBusServiceWatcher *m_watcher = nullptr;
    bool m_exported = false;
    bool m_registered = false;
    // A watcher that cannot say whether a host runs counts as having one.
    bool m_hostRuns = true;
    // Counts the watcher's host signals: an answer about hosts asked before
    // the latest signal is older news than that signal, and is let go.
    quint64 m_hostNews = 0;
    bool m_shown = false;

    StatusNotifierPixmaps m_icon;
    QString m_title;
    QString m_toolTipTitle;
    QString m_toolTipText;
    QString m_label;
};
