#pragma once

#include "Platform/LaunchContext.h"
#include "Services/LaunchAtLogin.h"

#include <QObject>
#include <QStringList>

#include <functional>
#include <memory>

class DefaultsStore;

// What happens once launching has finished: the launch is told apart (login
// item or user), a store reset is reported, and on the first launch Zorvik
// registers itself to open at login.
class AppDelegate : public QObject
{
    Q_OBJECT

public:
    static inline const QString didApplyLaunchAtLoginDefaultKey
        = QStringLiteral("didApplyLaunchAtLoginDefault");
    using LoginItemFactory = std::function<std::unique_ptr<LaunchAtLogin>()>;

    AppDelegate(DefaultsStore &defaults, LoginItemFactory makeLoginItem, QObject *parent = nullptr);

    LaunchContext &launch() { return m_launch; }

    // In order: the launch test, the reset report (which returns once the
    // user has answered it, false when a quit came meanwhile and the launch
    // ends there), the first launch's login item.
    void didFinishLaunching(const QStringList &arguments, const std::function<bool()> &reportReset);

    // The login item of a first-launch registration that failed, holding the
    // error for the General pane; none otherwise.
    LaunchAtLogin *failedLoginItem() const { return m_failedLoginItem.get(); }

private:
    void applyLaunchAtLoginDefault();

    DefaultsStore &m_defaults;
    LoginItemFactory m_makeLoginItem;
    LaunchContext m_launch;
    std::unique_ptr<LaunchAtLogin> m_failedLoginItem;
};
