#pragma once

#include <QObject>
#include <QPointer>

#include <functional>

class AppNavigation;
class AppSettings;
class LaunchContext;

// Which window opens, and when: at launch the welcome window while set-up is
// not complete, else the main window unless the system started Zorvik at
// login; afterwards the main window at every navigation request. The tray
// item's label runs these rules once it exists; without a tray they run from
// the start of the application.
class LaunchWindows : public QObject
{
    Q_OBJECT

public:
    struct Openers
    {
        std::function<void()> openMain;
        std::function<void()> openWelcome;
    };

    LaunchWindows(AppSettings &settings, LaunchContext &launch, AppNavigation &navigation, Openers openers,
        QObject *parent = nullptr);

    // The first showing: the launch rules, then navigation requests.
    void start();

private:
    void launchFlagChanged();

    QPointer<AppSettings> m_settings;
    QPointer<LaunchContext> m_launch;
    QPointer<AppNavigation> m_navigation;
    Openers m_openers;
    bool m_started = false;
};
