#pragma once

#include <QObject>
#include <QStringList>

// The one launch fact the shell needs: whether the main window should open
// after this launch. A launch from the login item's autostart entry (its Exec
// line carries `loginFlag`) opens no main window; any other launch does.
class LaunchContext : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool shouldOpenMainWindow READ shouldOpenMainWindow WRITE setShouldOpenMainWindow NOTIFY
            shouldOpenMainWindowChanged)

public:
    static inline const QString loginFlag = QStringLiteral("--login");

    using QObject::QObject;

    bool shouldOpenMainWindow() const { return m_shouldOpenMainWindow; }
    void setShouldOpenMainWindow(bool value);

    // Sets the flag from the launch's arguments (the program name first).
    // Called once, when launching has finished.
    void finishLaunching(const QStringList &arguments);
    static bool isLoginLaunch(const QStringList &arguments);

signals:
    void shouldOpenMainWindowChanged();

private:
    bool m_shouldOpenMainWindow = false;
};
