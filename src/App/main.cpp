#include "App/AppDelegate.h"
#include "App/AppIcon.h"
#include "App/AppTray.h"
#include "App/AppWindows.h"
#include "App/DisplayLoss.h"
#include "App/LaunchWindows.h"
#include "App/LinuxPlatform.h"
#include "App/QuitSignals.h"
#include "App/SingleInstance.h"
#include "App/StartupChecks.h"
#include "App/StoreWaitNotice.h"
#include "App/ZorvikApp.h"
#include "Features/LivePill/NotchLiveController.h"
#include "Features/NotchAlert/NotchAlertController.h"
#include "Persistence/DefaultsStore.h"
#include "Persistence/ModelContainer.h"
#include "Platform/AppVersion.h"
#include "Platform/BootTimerService.h"
#include "Platform/DBusReadLimit.h"
#include "Platform/FolderRevealer.h"
#include "Platform/ScreenChanges.h"
#include "Platform/TrayItem.h"
#include "Platform/WindowIdentity.h"
#include "Services/AppNavigation.h"
#include "Services/StoreResetNotice.h"
#include "Services/StoreWait.h"

#include <QApplication>
#include <QDBusConnection>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLoggingCategory>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QWindow>
#include <QtQml/qqmlextensionplugin.h>

#include <cstdio>
#include <functional>

// The views of the QML module `Zorvik` are linked in statically.
Q_IMPORT_QML_PLUGIN(ZorvikPlugin)

Q_LOGGING_CATEGORY(lcQuit, "zorvik.quit")
Q_LOGGING_CATEGORY(lcLaunch, "zorvik.launch")

namespace {

void printError(const QString &message)
{
    std::fprintf(stderr, "zorvik: %s\n", qUtf8Printable(message));
}

// The platform on its store. A store another program holds is waited for
// with the event loop running, so that a quit (a signal, the notice's
// button, the display going) is taken at once, and the user is told once
// the wait grows long. Null with `fatalMessage` when the store could not be
// had, or without it when a quit ended the wait. While the wait runs,
// `quitNow` stops it; `quit` is the application's quit.
std::unique_ptr<LinuxPlatform> startOnStore(
    QString *fatalMessage, std::function<void()> &quitNow, const std::function<void()> &quit)
{
    std::unique_ptr<LinuxPlatform> platform;
    // Read once, however many tries there are: the store's import takes
    // the older reminder list out of it.
    DefaultsStore defaults(DefaultsStore::standardFilePath());
    BootTimerService timers;
    StoreWait wait(timers, [&platform, &defaults, fatalMessage] {
        bool held = false;
        platform = LinuxPlatform::start(defaults, fatalMessage, StoreWait::tryWait, &held);
        if (platform)
            return StoreWait::Attempt::Opened;
        return held ? StoreWait::Attempt::Held : StoreWait::Attempt::Failed;
    });
    if (wait.start() != StoreWait::State::Waiting)
        return platform;

    const QString storeFile = QDir(ModelContainer::defaultFolder()).filePath(ModelContainer::storeFileName());
    qCInfo(lcLaunch).noquote() << "another program holds" << storeFile << "- waiting for it";
    QElapsedTimer waited;
    waited.start();
    std::unique_ptr<StoreWaitNotice> notice;
    QObject::connect(&wait, &StoreWait::noticeDue, &wait, [&notice, &storeFile, &quit] {
        notice = std::make_unique<StoreWaitNotice>(storeFile);
        QObject::connect(notice.get(), &StoreWaitNotice::quitRequested, notice.get(), quit);
        notice->show();
        qCInfo(lcLaunch) << "the user is told of the wait";
    });
    QEventLoop loop;
    QObject::connect(&wait, &StoreWait::ended, &loop, &QEventLoop::quit);
    quitNow = [&wait] { wait.stop(); };
    loop.exec();
    quitNow = nullptr;
    // A quit stops every running loop, this one too: no try may follow it.
    wait.stop();
    if (wait.state() == StoreWait::State::Opened)
        qCInfo(lcLaunch) << "the store opened after" << waited.elapsed() << "ms of waiting";
    else if (wait.state() == StoreWait::State::Stopped)
        qCInfo(lcLaunch) << "a quit ended the wait for the store after" << waited.elapsed() << "ms";
    return platform;
}

// The store's reset report: modal, and the launch goes on once answered.
// A quit signal ends its loop like any other (QCoreApplication::exit stops
// every running loop).
void reportReset(const LinuxPlatform &platform)
{
    const std::optional<StoreResetNotice> notice = StoreResetNotice::forLaunch(
        platform.damagedStoreBackup(), platform.storeInMemory(), platform.keptWritesAtOpen());
    if (!notice)
        return;
    QMessageBox box;
    box.setIcon(QMessageBox::Warning);
    box.setText(notice->messageText);
    box.setInformativeText(notice->informativeText);
    QPushButton *ok = box.addButton(notice->okButton, QMessageBox::AcceptRole);
    QPushButton *reveal = notice->revealButton.isEmpty()
        ? nullptr
        : box.addButton(notice->revealButton, QMessageBox::ActionRole);
    box.setDefaultButton(ok);
    box.exec();
    DesktopFolderRevealer revealer;
    const QString where
        = notice->respond(reveal && box.clickedButton() == reveal ? StoreResetNotice::Button::Reveal
                                                                  : StoreResetNotice::Button::Ok,
            revealer);
    if (!where.isEmpty())
        QMessageBox::information(nullptr, QStringLiteral("Zorvik"), where);
}

// At quit every window is hidden before any is deleted, the alert's and the
// live pill's first: hiding a window waits for its render thread to finish
// the frame under way, so that no window draws while another goes.
void hideEveryWindow(LinuxPlatform &platform)
{
    platform.hidePanels();
    for (QWindow *window : QGuiApplication::topLevelWindows())
        window->hide();
}

} // namespace

int main(int argc, char *argv[])
{
    // From here on a quit signal ends the launch in order: one that comes
    // before an event loop runs waits and is read at the next step. Before
    // here (the loader still mapping libraries) a quit signal ends the
    // process as its default does, with nothing opened or written yet.
    if (QuitSignals::catchSignals())
        qCInfo(lcQuit, "a quit signal ends Zorvik in order from here on");
    StartupChecks::chooseXcb(argc, argv);
    if (const std::optional<QString> problem = StartupChecks::displayProblem()) {
        printError(*problem);
        return 1;
    }

    // Until the event loop runs, a quit signal is read by poll() between
    // steps, or by a modal loop's notifier, and every later step is skipped.
    // Both outlive the application object: the X display may still break
    // while it goes.
    bool quitting = false;
    std::function<void()> quitNow;

    QApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Zorvik"));
    QCoreApplication::setOrganizationName(QStringLiteral("Zorvik"));
    QCoreApplication::setApplicationVersion(AppVersion::shortVersion());
    // Title bars, Alt+Tab and task lists find the desktop entry and the
    // icon through these.
    QGuiApplication::setDesktopFileName(QStringLiteral("zorvik"));
    QGuiApplication::setWindowIcon(AppIcon::icon());
    WindowIdentity windowIdentity(QGuiApplication::desktopFileName());
    // Closing the last window leaves Zorvik running: its alerts keep coming.
    QGuiApplication::setQuitOnLastWindowClosed(false);

    // The X display going away ends Zorvik in order too, with status 1
    // unless a quit had begun.
    DisplayLoss::install([&quitting, &quitNow] {
        const int status = quitting ? 0 : 1;
        if (quitNow)
            quitNow();
        return status;
    });
    const std::function<void()> quit = [&quitting, &quitNow] {
        quitting = true;
        if (quitNow)
            quitNow();
        QCoreApplication::exit(0);
    };
    QuitSignals quitSignals;
    QObject::connect(&quitSignals, &QuitSignals::quitRequested, &app, quit);
    const auto quitRequested = [&quitting, &quitSignals] {
        quitSignals.poll();
        return quitting;
    };

    const QStringList arguments = QCoreApplication::arguments();
    const bool loginLaunch = LaunchContext::isLoginLaunch(arguments);

    // Before any object of Zorvik's is on the bus: one large message to it
    // would otherwise leave the connection unread for good.
    QDBusConnection sessionBus = QDBusConnection::sessionBus();
    DBusReadLimit::lift(sessionBus);

    // One instance per user: checked before the store is touched, so the
    // store's lock is never what stops a second launch.
    SingleInstance instance(sessionBus);
    switch (instance.claim(!loginLaunch)) {
    case SingleInstance::Claim::First:
        break;
    case SingleInstance::Claim::HandedOver:
        return 0;
    case SingleInstance::Claim::NoBus:
        printError(QStringLiteral("no session bus: a second Zorvik can't hand over to this one, and the "
                                  "system's lock and presence signals are not followed."));
        break;
    case SingleInstance::Claim::Failed:
        printError(QStringLiteral("another Zorvik holds its name on the session bus but does not answer."));
        return 1;
    }

    // The tray item comes before the store and every controller: it is what
    // tells the user Zorvik runs, and it needs none of them to show.
    std::unique_ptr<TrayItem> trayItem = AppTray::makeItem();

    if (quitRequested())
        return 0;
    QString fatalMessage;
    std::unique_ptr<LinuxPlatform> platform = startOnStore(&fatalMessage, quitNow, quit);
    if (!platform && quitRequested())
        return 0;
    if (!platform) {
        printError(fatalMessage);
        if (!quitRequested())
            QMessageBox::critical(nullptr, QStringLiteral("Zorvik"), fatalMessage);
        return quitting ? 0 : 1;
    }
    if (quitRequested())
        return 0;

    ZorvikApp root(platform->platform());
    AppDelegate delegate(platform->platform().defaults, [] { return std::make_unique<LaunchAtLogin>(); });
    AppWindows windows(root, platform->engine());
    // The tray item and its panel; without a tray the windows are the way in.
    AppTray tray(root, windows, platform->engine(), std::move(trayItem));
    LaunchWindows launchWindows(root.settings(), delegate.launch(), root.navigation(),
        { [&windows] { windows.openMain(); }, [&windows] { windows.openWelcome(); } }, tray.item(),
        platform->platform().timers);

    QObject::connect(
        &instance, &SingleInstance::openRequested, &root, [&root] { root.navigation().open(std::nullopt); });
    const auto screensChanged = [&root] {
        root.alerts().screensDidChange();
        if (NotchLiveController *live = root.liveController())
            live->refresh();
    };
    // Every change of screen parameters, not only screens coming and going.
    ScreenChanges screenChanges;
    QObject::connect(&screenChanges, &ScreenChanges::changed, &root, screensChanged);

    quitNow = [&root] { root.prepareToQuit(); };
    QObject::connect(&app, &QCoreApplication::aboutToQuit, &root, [&root] { root.prepareToQuit(); });

    delegate.didFinishLaunching(arguments, [&] {
        if (!quitRequested())
            reportReset(*platform);
        return !quitRequested();
    });
    if (quitRequested()) {
        root.prepareToQuit();
        quitNow = nullptr;
        return 0;
    }
    if (LaunchAtLogin *failed = delegate.failedLoginItem())
        windows.keepLoginItemFailure(failed->errorMessage().value_or(QString()));
    launchWindows.start();
    // A login launch shows nothing: what starting up touched goes back once
    // it has settled.
    platform->engine().launchFinished();

    const int status = app.exec();
    quitting = true;
    quitNow = nullptr;
    hideEveryWindow(*platform);
    return status;
}
