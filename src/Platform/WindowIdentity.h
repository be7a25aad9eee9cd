#pragma once

#include <QObject>
#include <QString>

class QWindow;

// Names the application's desktop entry on each of its windows as it is
// made, so that task lists, docks and window switchers that look for the
// entry by window property (KDE's _KDE_NET_WM_DESKTOP_FILE, GNOME's
// _GTK_APPLICATION_ID) find its name and icon. On X11 Qt sets only the
// class, which leaves the match to guesswork; elsewhere nothing is done.
class WindowIdentity : public QObject
{
    Q_OBJECT

public:
    // `desktopEntry` without ".desktop", as QGuiApplication::desktopFileName.
    explicit WindowIdentity(QString desktopEntry, QObject *parent = nullptr);

    // Sets the properties on a window that has its native surface.
    static void apply(QWindow &window, const QString &desktopEntry);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QString m_desktopEntry;
};
