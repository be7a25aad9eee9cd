#include "App/AppTray.h"

#include "App/AppPlatform.h"
#include "App/AppWindows.h"
#include "App/DesktopFeedbackMail.h"
#include "App/QmlEngineHolder.h"
#include "App/SystemTrayFallback.h"
#include "App/ZorvikApp.h"
#include "Features/LivePill/NotchLiveController.h"
#include "Features/Tray/TrayController.h"
#include "Features/Tray/TrayMark.h"
#include "Features/Tray/TrayPanelModel.h"
#include "Features/Update/UpdatePresentation.h"
#include "Persistence/ModelContainer.h"
#include "Platform/AppVersion.h"
#include "Platform/StatusNotifierItem.h"
#include "Services/Intelligence/IntelligenceAvailability.h"

#include <QCoreApplication>
#include <QCursor>
#include <QDBusConnection>
#include <QGuiApplication>
#include <QLoggingCategory>
#include <QQmlComponent>
#include <QQuickWindow>
#include <QScreen>

#include <algorithm>

Q_LOGGING_CATEGORY(lcTray, "zorvik.tray")

namespace {

QQuickWindow *makeWindow(QmlEngineHolder &engine, const QByteArray &qml, const QVariantMap &properties)
{
    QQmlComponent component(&engine.engine());
    component.setData(qml, QUrl(QStringLiteral("qrc:/zorvik/TrayWindow.qml")));
    QObject *created = component.createWithInitialProperties(properties);
    auto *window = qobject_cast<QQuickWindow *>(created);
    if (!window) {
        qCCritical(lcTray) << "a window could not be made:" << component.errorString();
        delete created;
        return nullptr;
    }
    QObject::connect(window, &QWindow::visibleChanged, window, [window](bool visible) {
        if (!visible)
            window->deleteLater();
    });
    QObject::connect(window, &QObject::destroyed, [&engine] { engine.viewClosed(); });
    return window;
}

} // namespace

std::unique_ptr<TrayItem> AppTray::makeItem()
{
    std::unique_ptr<TrayItem> item;
    QDBusConnection bus = QDBusConnection::sessionBus();
    // Without a watcher now, an XEmbed tray takes the item; without either
    // the item still waits on the bus, since at login the panel may start
    // after Zorvik (the launch rules open a window if none comes).
    if (!StatusNotifierItem::watcherRuns(bus) && SystemTrayFallback::available())
        item = std::make_unique<SystemTrayFallback>();
    else if (bus.isConnected())
        item = std::make_unique<StatusNotifierItem>(bus, QStringLiteral("zorvik"));
    if (item) {
        item->setTitle(QStringLiteral("Zorvik"));
        item->setIcon(TrayMark::images(TrayMark::Phase::None));
    }
    return item;
}

AppTray::AppTray(ZorvikApp &app, AppWindows &windows, QmlEngineHolder &engine, std::unique_ptr<TrayItem> item,
    QObject *parent)
    : QObject(parent)
    , m_app(app)
    , m_windows(windows)
    , m_engine(engine)
    , m_item(std::move(item))
{
    m_engine.addUser([this] { return m_panel || m_about; });
    if (!m_item)
        return;

    // The label leaves out what the notch's live pill already shows.
    const QPointer<NotchLiveController> live(app.liveController());
    const auto liveShows = [live](LiveActivity::Source source) { return live && live->shows(source); };
    m_controller = std::make_unique<TrayController>(*m_item,
        TrayController::Sources { app.settings(), app.scheduler(), &app.focusTimer(), app.platform().calendar,
            [liveShows] { return liveShows(LiveActivity::Source::Focus); },
            [liveShows] { return liveShows(LiveActivity::Source::Pause); } });
    connect(&app, &ZorvikApp::liveChanged, this, [this] { m_controller->update(); });
    connect(m_item.get(), &TrayItem::activated, this, [this](std::optional<QPoint> at) {
        if (m_panel && m_panel->isVisible())
            m_panel->close();
        else
            openPanel(at);
    });
}

AppTray::~AppTray()
{
    delete m_panel.data();
    delete m_about.data();
}

QPoint AppTray::panelPosition(
    std::optional<QPoint> at, QSize panel, const QRect &screen, const QRect &available)
{
    const int gap = 6;
    const QRect area = available.isEmpty() ? screen : available;
    QPoint position;
    if (!at) {
        position = QPoint(area.right() + 1 - gap - panel.width(), area.top() + gap);
    } else {
        // A host may send any point at all; one beyond the screen is taken
        // at the screen's nearest edge, which also keeps the sums below in
        // range.
        at = QPoint(std::clamp(at->x(), screen.left(), std::max(screen.left(), screen.right())),
            std::clamp(at->y(), screen.top(), std::max(screen.top(), screen.bottom())));
        // The item sits in the middle of its bar, so the bar reaches as far
        // beyond the click as the screen's edge lies before it. That covers
        // desktops that leave their bar inside the available area; where the
        // bar is reported, the available area's edge lies beyond it anyway.
        const int maxHalfBar = 32;
        position.setX(at->x() - panel.width() / 2);
        if (at->y() < screen.center().y()) {
            const int barEnd = at->y() + std::min(at->y() - screen.top(), maxHalfBar);
            position.setY(std::max(barEnd, area.top()) + gap);
        } else {
            const int barStart = at->y() - std::min(screen.bottom() + 1 - at->y(), maxHalfBar);
            position.setY(std::min(barStart, area.bottom() + 1) - gap - panel.height());
        }
    }
    position.setX(
        std::clamp(position.x(), area.left(), std::max(area.left(), area.right() + 1 - panel.width())));
    position.setY(
        std::clamp(position.y(), area.top(), std::max(area.top(), area.bottom() + 1 - panel.height())));
    return position;
}

void AppTray::openPanel(std::optional<QPoint> at)
{
    if (!m_panel) {
        AppPlatform &platform = m_app.platform();
        auto *update = new UpdatePresentation(&m_app.updateChecker());
        auto *model = new TrayPanelModel(
            { m_app.settings(), m_app.scheduler(), m_app.navigation(), m_app.container().mainContext(),
                &m_app.focusTimer(), platform.calendar, {}, &platform.clock, &platform.timers, update });
        m_panel = makeWindow(m_engine, "import Zorvik\nTrayPanel {}\n",
            { { QStringLiteral("model"), QVariant::fromValue(model) } });
        if (!m_panel) {
            delete model;
            delete update;
            return;
        }
        // The model goes first when the panel closes: it reads the update row.
        model->setParent(m_panel);
        update->setParent(m_panel);
        connect(model, &TrayPanelModel::settingsRequested, &m_windows, &AppWindows::openSettings);
        connect(model, &TrayPanelModel::aboutRequested, this, &AppTray::showAbout);
        connect(model, &TrayPanelModel::quitRequested, this, [this] {
            m_app.prepareToQuit();
            QCoreApplication::quit();
        });
        connect(model, &TrayPanelModel::feedbackRequested, this, [this](int kind) {
            // The mail says whether a language model answers now.
            DesktopFeedbackMail mail(
                [intelligence = QPointer<IntelligenceAvailability>(&m_app.intelligence())] {
                    return intelligence && intelligence->service();
                });
            mail.send(kind == 0 ? FeedbackMail::Kind::Feedback : FeedbackMail::Kind::FeatureRequest);
        });
    }
    QScreen *screen = at ? QGuiApplication::screenAt(*at) : QGuiApplication::screenAt(QCursor::pos());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (screen)
        m_panel->setPosition(
            panelPosition(at, m_panel->size(), screen->geometry(), screen->availableGeometry()));
    AppWindows::activate(m_panel);
}

void AppTray::showAbout()
{
    if (!m_about) {
        m_about = makeWindow(m_engine, "import Zorvik\nAboutWindow {}\n",
            { { QStringLiteral("version"), tr("Version %1").arg(AppVersion::shortVersion()) },
                { QStringLiteral("copyright"), QStringLiteral("© 2026 Zorvik") } });
    }
    AppWindows::activate(m_about);
}
