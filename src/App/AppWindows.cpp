#include "App/AppWindows.h"

#include "App/AppPlatform.h"
#include "App/AutostartLoginItem.h"
#include "App/DesktopFeedbackMail.h"
#include "App/QmlEngineHolder.h"
#include "App/RenderLoop.h"
#include "App/ZorvikApp.h"
#include "Features/Focus/FocusScreenPresentation.h"
#include "Features/Library/LibraryScreenPresentation.h"
#include "Features/Main/MainWindowModel.h"
#include "Features/Main/MainWindowTiming.h"
#include "Features/NotchAlert/NotchAlertController.h"
#include "Features/Reminders/RemindersScreenPresentation.h"
#include "Features/Settings/SettingsWindowPresentation.h"
#include "Features/Statistics/StatsPresentation.h"
#include "Features/Update/UpdatePresentation.h"
#include "Features/Welcome/WelcomePresentation.h"
#include "Persistence/AppSettings.h"
#include "Persistence/ModelContainer.h"
#include "Platform/AppVersion.h"
#include "Platform/NotchPanel.h"
#include "Platform/ScreenGeometry.h"
#include "Platform/UserAccount.h"
#include "Services/AppNavigation.h"
#include "Services/Intelligence/IntelligenceAvailability.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QLoggingCategory>
#include <QOpenGLContext>
#include <QQmlComponent>
#include <QQuickWindow>
#include <QScreen>
#include <QThread>

#include <memory>
#include <utility>

Q_LOGGING_CATEGORY(lcWindows, "zorvik.windows")

AppWindows::AppWindows(ZorvikApp &app, QmlEngineHolder &engine, QObject *parent)
    : QObject(parent)
    , m_app(app)
    , m_engine(engine)
{
    m_engine.addUser([this] { return m_main || m_welcome || m_settings; });
}

AppWindows::~AppWindows()
{
    // Each window is hidden before any is deleted: hiding waits for a
    // window's render thread to finish its frame, so that no window still
    // draws while another goes.
    const QList<QQuickWindow *> windows { m_main.data(), m_welcome.data(), m_settings.data() };
    for (QQuickWindow *window : windows) {
        if (window)
            window->hide();
    }
    qDeleteAll(windows);
}

void AppWindows::activate(QQuickWindow *window)
{
    if (!window)
        return;
    window->show();
    window->raise();
    // The raise puts the window above the alert and the live pill too.
    NotchPanel::raiseAll();
    window->requestActivate();
}

QQuickWindow *AppWindows::make(const QByteArray &qml, const QVariantMap &properties)
{
    QQmlComponent component(&m_engine.engineForTypes());
    component.setData(qml, QUrl(QStringLiteral("qrc:/zorvik/AppWindow.qml")));
    if (component.isError()) {
        qCCritical(lcWindows) << "a window could not be made:" << component.errorString();
        return nullptr;
    }
    // The render loop is chosen only now, before the window: its choice waits
    // for the graphics driver, and the types were read while it loaded.
    m_engine.engine();
    QObject *created = component.createWithInitialProperties(properties);
    auto *window = qobject_cast<QQuickWindow *>(created);
    if (!window) {
        qCCritical(lcWindows) << "a window could not be made:" << component.errorString();
        delete created;
        return nullptr;
    }
    // Closing takes the window and its content down, and the engine with
    // them a while after the last.
    connect(window, &QWindow::visibleChanged, window, [window](bool visible) {
        if (!visible)
            window->deleteLater();
    });
    connect(window, &QObject::destroyed, this, [this] { m_engine.viewClosed(); });
    return window;
}

AlertPreview AppWindows::welcomeSample()
{
    return { QStringLiteral("Look away"),
        QStringLiteral("Look at something far away. Press Start to try the timer."), 5,
        ExerciseAnimation::LookAway, QStringLiteral("eye") };
}

void AppWindows::keepLoginItemFailure(const QString &message)
{
    m_loginItemFailure = message;
}

void AppWindows::previewAlert(const AlertPreview &preview)
{
    m_app.alerts().presentSample(preview);
}

void AppWindows::loadGraphicsDriver()
{
    // The first window of the process loads the graphics driver as it starts
    // the scene graph (a software driver brings a whole code generator). A
    // context made and dropped on a worker thread loads it while this thread
    // reads and builds the window; the driver stays loaded for later windows.
    static bool loaded = false;
    if (std::exchange(loaded, true))
        return;
    // Where OpenGL was found to draw in software before, Qt Quick's software
    // renderer is chosen now, and no driver is loaded at all.
    RenderLoop::chooseRemembered();
    if (!RenderLoop::drawsWithOpenGL())
        return;
    // The context is made here, though: it reads the default surface format,
    // which the render loop's choice may set while the thread runs.
    auto *context = new QOpenGLContext;
    QThread *thread = QThread::create([context] {
        context->create();
        delete context;
    });
    context->moveToThread(thread);
    connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    thread->start();
}

void AppWindows::openMain()
{
    if (!m_main) {
        QElapsedTimer made;
        made.start();
        loadGraphicsDriver();
        auto *model = new MainWindowModel(m_app.navigation(), m_app.settings());
        model->setStore(&m_app.platform().container.mainContext());
        // How long the window and each chosen screen took to show, for
        // bench/budget.
        auto *timing = new MainWindowTiming(*model, made);
        static const PasswdUserAccount account;
        AppPlatform &platform = m_app.platform();
        const RemindersScreenPresentation::Dependencies screens { &platform.container.mainContext(),
            &m_app.settings(), &platform.clock, &platform.timers, model->editorGuard(), &account,
            platform.calendar, &m_app.intelligence(),
            [this](const AlertPreview &preview) { previewAlert(preview); } };
        auto *work = new RemindersScreenPresentation(ReminderKind::Work, screens, model);
        auto *personal = new RemindersScreenPresentation(ReminderKind::Private, screens, model);
        for (auto *screen : { work, personal }) {
            connect(screen, &RemindersScreenPresentation::settingsRequested, this, &AppWindows::openSettings);
            connect(screen, &RemindersScreenPresentation::libraryRequested, this,
                [this] { m_app.navigation().open(SidebarItem::Library); });
        }
        auto *focus = new FocusScreenPresentation(
            { m_app.focusTimer(), m_app.soundController(), m_app.settings(), platform.container.mainContext(),
                platform.clock, platform.timers, platform.calendar },
            model);
        auto *stats = new StatsPresentation(
            { platform.container.mainContext(), m_app.settings(), platform.clock, platform.timers,
                &m_app.intelligence(), &m_app.statsWords(), platform.calendar },
            model);
        auto *updates = new UpdatePresentation(&m_app.updateChecker(), {}, model);
        auto *library = new LibraryScreenPresentation(
            { &platform.container.mainContext(), &m_app.settings(), &platform.clock, &m_app.intelligence() },
            model);
        m_main = make("import Zorvik\nMainWindow {}\n",
            { { QStringLiteral("model"), QVariant::fromValue(model) },
                { QStringLiteral("workReminders"), QVariant::fromValue(work) },
                { QStringLiteral("privateReminders"), QVariant::fromValue(personal) },
                { QStringLiteral("focusScreen"), QVariant::fromValue(focus) },
                { QStringLiteral("stats"), QVariant::fromValue(stats) },
                { QStringLiteral("updates"), QVariant::fromValue(updates) },
                { QStringLiteral("libraryScreen"), QVariant::fromValue(library) } });
        if (!m_main) {
            delete model;
            return;
        }
        model->setParent(m_main);
        connect(model, &MainWindowModel::settingsRequested, this, &AppWindows::openSettings);
        timing->watch(*m_main);
        // Stats reads every answer stored: read them once the window is on
        // screen, not when its row is clicked. They go with the window.
        connect(m_main, &QQuickWindow::frameSwapped, stats, &StatsPresentation::prepare,
            Qt::ConnectionType(Qt::QueuedConnection | Qt::SingleShotConnection));
    }
    activate(m_main);
}

QQuickWindow *AppWindows::placeholder(const QString &title, bool fixedSize)
{
    QQuickWindow *window
        = make("import Zorvik\nPlaceholderWindow {}\n", { { QStringLiteral("title"), title } });
    if (window && fixedSize) {
        window->setMinimumSize(window->size());
        window->setMaximumSize(window->size());
        if (QScreen *screen = QGuiApplication::primaryScreen()) {
            QRect frame(QPoint(), window->size());
            frame.moveCenter(screen->availableGeometry().center());
            window->setPosition(frame.topLeft());
        }
    }
    return window;
}

void AppWindows::openWelcome()
{
    if (!m_welcome) {
        AppPlatform &platform = m_app.platform();
        WelcomePresentation::Dependencies flow;
        flow.settings = &m_app.settings();
        flow.navigation = &m_app.navigation();
        flow.context = &platform.container.mainContext();
        flow.clock = &platform.clock;
        flow.timers = &platform.timers;
        flow.showSampleAlert = [this] { previewAlert(welcomeSample()); };
        flow.hasNotch = ScreenGeometry::notchScreen(QtScreenSource()).has_value();
        flow.intelligence = &m_app.intelligence();
        auto *presentation = new WelcomePresentation(std::move(flow));
        m_welcome = make("import Zorvik\nWelcomeWindow {}\n",
            { { QStringLiteral("flow"), QVariant::fromValue(presentation) } });
        if (!m_welcome) {
            delete presentation;
            return;
        }
        presentation->setParent(m_welcome);
        if (QScreen *screen = QGuiApplication::primaryScreen()) {
            QRect frame(QPoint(), m_welcome->size());
            frame.moveCenter(screen->availableGeometry().center());
            m_welcome->setPosition(frame.topLeft());
        }
    }
    activate(m_welcome);
}

void AppWindows::openSettings()
{
    if (!m_settings) {
        AppPlatform &platform = m_app.platform();
        if (!m_loginItem)
            m_loginItem = std::make_unique<AutostartLoginItem>(&platform.defaults, m_loginItemFailure);
        if (!m_feedback) {
            m_feedback = std::make_unique<DesktopFeedbackMail>(
                [intelligence = QPointer<IntelligenceAvailability>(&m_app.intelligence())] {
                    return intelligence && intelligence->service();
                });
        }
        auto *updates = new UpdatePresentation(&m_app.updateChecker());
        SettingsWindowPresentation::Services services { m_loginItem.get(), m_feedback.get(),
            [this](const AlertPreview &preview) { previewAlert(preview); }, [this] { openWelcome(); },
            AppVersion::shortVersion(), AppVersion::build(), updates,
            ScreenGeometry::notchScreen(QtScreenSource()).has_value() };
        const Clock &clock = platform.clock;
        auto *presentation = new SettingsWindowPresentation(
            m_app.settings(), platform.timers, [&clock] { return clock.now(); }, services);
        updates->setParent(presentation);
        m_settings = make("import Zorvik\nSettingsWindow {}\n",
            { { QStringLiteral("presentation"), QVariant::fromValue(presentation) } });
        if (!m_settings) {
            delete presentation;
            return;
        }
        presentation->setParent(m_settings);
    }
    activate(m_settings);
}
