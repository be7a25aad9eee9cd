// Zorvik's windows opened one while another is up, on a real X display (Xvfb
// with a framebuffer file, through scripts/on-xvfb --fbdir), under whichever
// renderer and render loop the environment picks. Every window must draw
// whatever was opened before it: each check reads the screen from the X
// server's framebuffer and counts the share of the window that shows
// something else than what lay there before it came.
//
//   zorvik_window_order --alert-first     an alert is up, then the main window opens
//                                         (as a second launch or the tray opens it): the
//                                         main window draws, and a click on the alert
//                                         reaches the alert
//   zorvik_window_order --windows-first   the welcome window's "Show Me", the settings
//                                         window's sample alert, the tray panel's Focus
//                                         start with the live pill and its hover card:
//                                         each alert, pill and card draws
//
// Exits non-zero when any expectation fails. The composition root runs on
// fake services and a manual clock; the windows, the panels, the QML engine and
// the render loop's choice are the application's own.

#include "App/AppTray.h"
#include "App/AppWindows.h"
#include "App/LazyAlertPanel.h"
#include "App/LazyLivePanel.h"
#include "App/QmlEngineHolder.h"
#include "App/RenderLoop.h"
#include "App/ZorvikApp.h"
#include "Features/LivePill/NotchLiveController.h"
#include "Features/NotchAlert/NotchAlertController.h"
#include "Features/NotchAlert/NotchAlertModel.h"
#include "Platform/NotchPanel.h"
#include "Platform/ScreenGeometry.h"
#include "Support/FakeAppPlatform.h"
#include "Support/FakeTrayItem.h"
#include "Support/XWindowCheck.h"
#include "Support/XvfbFramebuffer.h"

#include <QCommandLineParser>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QPainter>
#include <QQuickWindow>
#include <QRasterWindow>
#include <QScreen>
#include <QStandardPaths>
#include <QThread>
#include <QtQml/qqmlextensionplugin.h>

#include <X11/Xlib.h>
#include <dlfcn.h>

#include <cstdio>
#include <memory>

Q_IMPORT_QML_PLUGIN(ZorvikPlugin)

namespace {

// A colour none of Zorvik's surfaces draws.
const QColor desktopColour(0xff, 0x00, 0xff);

// The desktop beneath every window: one plain colour over the whole screen.
class PlainDesktop : public QRasterWindow
{
public:
    PlainDesktop()
    {
        setFlags(Qt::Window | Qt::FramelessWindowHint | Qt::X11BypassWindowManagerHint);
        setGeometry(QGuiApplication::primaryScreen()->geometry());
        show();
        XWindowCheck::waitFor([this] { return isExposed(); });
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter(this).fillRect(QRect(QPoint(), size()), desktopColour);
    }
};

// Which window each press went to.
class PressLog : public QObject
{
public:
    QList<QWindow *> windows;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::MouseButtonPress) {
            if (auto *window = qobject_cast<QWindow *>(watched))
                windows << window;
        }
        return false;
    }
};

bool samePixel(QRgb a, QRgb b)
{
    return qAbs(qRed(a) - qRed(b)) <= 24 && qAbs(qGreen(a) - qGreen(b)) <= 24
        && qAbs(qBlue(a) - qBlue(b)) <= 24;
}

bool isBlack(QRgb pixel)
{
    return qRed(pixel) <= 8 && qGreen(pixel) <= 8 && qBlue(pixel) <= 8;
}

// The share of `area` (desktop coordinates) where the screen shows something
// else than `before`, what it showed before the window came: a window
// mapped but never drawn leaves the pixels beneath it as they were, or
// shows black, which counts as drawn only for a window that draws black
// itself.
double drawnShare(const QImage &screen, const QImage &before, const QRegion &area, bool drawsBlack)
{
    qint64 all = 0;
    qint64 drawn = 0;
    for (const QRect &rect : area.intersected(screen.rect())) {
        for (int y = rect.top(); y <= rect.bottom(); ++y) {
            const auto *line = reinterpret_cast<const QRgb *>(screen.constScanLine(y));
            const auto *old = reinterpret_cast<const QRgb *>(before.constScanLine(y));
            for (int x = rect.left(); x <= rect.right(); ++x) {
                ++all;
                if (!samePixel(line[x], old[x]) && (drawsBlack || !isBlack(line[x])))
                    ++drawn;
            }
        }
    }
    return all == 0 ? 0.0 : double(drawn) / double(all);
}

// The share of `area` that the screen still shows as `before` did.
double keptShare(const QImage &screen, const QImage &before, const QRegion &area)
{
    qint64 all = 0;
    qint64 kept = 0;
    for (const QRect &rect : area.intersected(screen.rect())) {
        for (int y = rect.top(); y <= rect.bottom(); ++y) {
            for (int x = rect.left(); x <= rect.right(); ++x) {
                ++all;
                if (samePixel(screen.pixel(x, y), before.pixel(x, y)))
                    ++kept;
            }
        }
    }
    return all == 0 ? 0.0 : double(kept) / double(all);
}

NotchPanel *shownPanel(NotchPanel::Level level)
{
    for (QWindow *window : QGuiApplication::topLevelWindows()) {
        auto *panel = qobject_cast<NotchPanel *>(window);
        if (panel && panel->level() == level && panel->isVisible())
            return panel;
    }
    return nullptr;
}

// A notch panel's drawn card in desktop coordinates.
QRegion cardOnScreen(const NotchPanel &panel)
{
    return panel.cardRegion().translated(panel.geometry().topLeft());
}

void movePointer(const QPoint &point)
{
    static void *library = dlopen("libXtst.so.6", RTLD_NOW);
    using Motion = int (*)(Display *, int, int, int, unsigned long);
    auto motion = library ? reinterpret_cast<Motion>(dlsym(library, "XTestFakeMotionEvent")) : nullptr;
    Display *display = qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->display();
    if (motion) {
        motion(display, -1, point.x(), point.y(), 0);
        XFlush(display);
    }
}

// How much of a surface must show drawn: a window that draws is whole but for
// a few pixels of its edge.
constexpr double drawnEnough = 0.9;

// How long a window may take to show drawn: far beyond what a loaded machine
// takes (the first main window takes about a second there).
constexpr std::chrono::seconds deadline { 30 };

// Waits on the event loop until `predicate` holds; false after `deadline`.
bool waitFor(const std::function<bool()> &predicate)
{
    const QDeadlineTimer timeout(deadline);
    while (!predicate()) {
        if (timeout.hasExpired())
            return false;
        QCoreApplication::processEvents();
        QThread::msleep(20);
    }
    return true;
}

class Rig
{
public:
    Rig()
        : m_platform(QStringLiteral("UTC"), QDateTime::currentDateTimeUtc())
        , m_engine(m_platform.clock)
        , m_alertPanel(m_screens, m_engine, m_platform.clock, m_platform.clock)
        , m_livePanel(m_engine, m_platform.clock, m_platform.clock)
    {
        AppPlatform &platform = *m_platform.platform;
        platform.alertPanel = &m_alertPanel;
        platform.attachAlertPanel
            = [this](NotchAlertController &alerts) { m_alertPanel.attach(alerts.model(), alerts.actions()); };
        platform.livePanel = &m_livePanel;
        platform.screens = &m_screens;
        platform.attachLivePanel = [this](NotchLiveController &live) { m_livePanel.attach(live); };
        m_root = std::make_unique<ZorvikApp>(platform);
        m_windows = std::make_unique<AppWindows>(*m_root, m_engine);
        auto item = std::make_unique<FakeTrayItem>();
        m_item = item.get();
        m_tray = std::make_unique<AppTray>(*m_root, *m_windows, m_engine, std::move(item));
    }

    ~Rig()
    {
        m_alertPanel.hide();
        m_livePanel.hide();
        m_tray.reset();
        m_windows.reset();
        m_root->prepareToQuit();
    }

    ZorvikApp &root() { return *m_root; }
    AppWindows &windows() { return *m_windows; }
    FakeTrayItem &trayItem() { return *m_item; }
    ManualClock &clock() { return m_platform.clock; }

    // Lets the manual clock run beside the real one for `ms`: the alert's
    // and the pill's sequences step on it, their animations on real time.
    void run(int ms)
    {
        QElapsedTimer elapsed;
        elapsed.start();
        while (elapsed.elapsed() < ms) {
            m_platform.clock.advance(std::chrono::milliseconds(20));
            QCoreApplication::processEvents();
            QThread::msleep(20);
        }
    }

    // Runs both clocks until `done` holds; false after `deadline`.
    bool runUntil(const std::function<bool()> &done)
    {
        const QDeadlineTimer timeout(deadline);
        while (!done()) {
            if (timeout.hasExpired())
                return false;
            run(20);
        }
        return true;
    }

private:
    FakeAppPlatform m_platform;
    QtScreenSource m_screens;
    QmlEngineHolder m_engine;
    LazyAlertPanel m_alertPanel;
    LazyLivePanel m_livePanel;
    std::unique_ptr<ZorvikApp> m_root;
    std::unique_ptr<AppWindows> m_windows;
    FakeTrayItem *m_item = nullptr;
    std::unique_ptr<AppTray> m_tray;
};

class Check
{
public:
    explicit Check(XWindowCheck &report)
        : m_report(report)
        , m_dir(XvfbFramebuffer::directory())
    { }

    bool readable()
    {
        QString error;
        const bool read = !m_dir.isEmpty() && !XvfbFramebuffer::read(m_dir, &error).isNull();
        m_report.expect(read,
            QStringLiteral("the X server's framebuffer is read (run through scripts/on-xvfb --fbdir) %1")
                .arg(error));
        return read;
    }

    QImage screen() const { return XvfbFramebuffer::read(m_dir); }

    // Waits until `area` shows drawn over what `before` showed, and stays
    // so; reports the share seen last.
    void expectDrawn(
        const QString &what, const QImage &before, const std::function<QRegion()> &area, bool drawsBlack)
    {
        double share = 0;
        int steady = 0;
        // The share must hold over a few readings: a window's first frame may
        // come in parts.
        const bool drawn = waitFor([&] {
            share = drawnShare(screen(), before, area(), drawsBlack);
            steady = share >= drawnEnough ? steady + 1 : 0;
            return steady >= 3;
        });
        m_report.expect(drawn, QStringLiteral("%1 is drawn: %2% of it").arg(what).arg(qRound(share * 100)));
        std::printf("drawn share\t%s\t%d%%\n", qPrintable(what), qRound(share * 100));
    }

    // The screen once `area` has come to rest: the same over a few readings.
    // A surface reported drawn may still be growing or fading in, and what
    // shows of it then is no measure of what must stay.
    QImage restingScreen(const QRegion &area) const
    {
        QImage last = screen();
        int same = 0;
        waitFor([&] {
            QThread::msleep(100);
            QImage next = screen();
            same = keptShare(next, last, area) >= 0.999 ? same + 1 : 0;
            last = std::move(next);
            return same >= 3;
        });
        return last;
    }

    // Waits until `area` shows what `before` showed there.
    void expectKept(const QString &what, const QImage &before, const QRegion &area)
    {
        double share = 0;
        waitFor([&] {
            share = keptShare(screen(), before, area);
            return share >= drawnEnough;
        });
        m_report.expect(
            share >= drawnEnough, QStringLiteral("%1: %2% of it").arg(what).arg(qRound(share * 100)));
    }

private:
    XWindowCheck &m_report;
    QString m_dir;
};

void alertFirst(XWindowCheck &report, Rig &rig)
{
    Check check(report);
    if (!check.readable())
        return;
    const QImage desktop = check.screen();
    rig.windows().previewAlert(AppWindows::welcomeSample());
    rig.runUntil([&] { return rig.root().alerts().model().isInteractive(); });
    NotchPanel *alert = shownPanel(NotchPanel::Level::Alert);
    report.expect(alert != nullptr, QStringLiteral("the alert shows"));
    if (!alert)
        return;
    check.expectDrawn(
        QStringLiteral("the alert"), desktop, [alert] { return cardOnScreen(*alert); }, true);

    // A second launch, or the tray, opens the main window.
    const QImage withAlert = check.restingScreen(cardOnScreen(*alert));
    rig.windows().openMain();
    QQuickWindow *main = rig.windows().mainWindow();
    report.expect(
        main && waitFor([main] { return main->isExposed(); }), QStringLiteral("the main window is shown"));
    if (!main)
        return;
    // The alert stays above every other window: the part of the main window
    // it covers is the alert's.
    check.expectDrawn(
        QStringLiteral("the main window opened while an alert is up"), withAlert,
        [main, alert] { return QRegion(main->geometry()).subtracted(cardOnScreen(*alert)); }, false);
    check.expectKept(
        QStringLiteral("the alert stays above the main window"), withAlert, cardOnScreen(*alert));

    // Another launch brings the main window forward again while it has the
    // keyboard already: no focus change comes, and the raise alone must not
    // bury the alert. The main window's frame over the card comes within a
    // moment of the raise, so the alert is read once that has passed.
    rig.windows().openMain();
    rig.run(1000);
    check.expectKept(QStringLiteral("the alert stays above the main window brought forward again"), withAlert,
        cardOnScreen(*alert));

    // A click on the alert where it shows goes to the alert.
    PressLog presses;
    qApp->installEventFilter(&presses);
    const QRect card = cardOnScreen(*alert).boundingRect();
    const QPoint onCard(card.left() + 24, card.center().y());
    report.expect(cardOnScreen(*alert).contains(onCard) && main->geometry().contains(onCard),
        QStringLiteral("the point clicked at %1 lies on the alert and on the main window")
            .arg(QDebug::toString(onCard)));
    XWindowCheck::clickAt(onCard);
    waitFor([&] { return !presses.windows.isEmpty(); });
    qApp->removeEventFilter(&presses);
    QWindow *pressed = presses.windows.value(0);
    report.expect(pressed == alert,
        QStringLiteral("a click on the alert reaches the alert (%1 got it)")
            .arg(pressed == alert     ? QStringLiteral("the alert")
                    : pressed == main ? QStringLiteral("the main window")
                    : pressed         ? QStringLiteral("another window")
                                      : QStringLiteral("no window")));
}

void windowsFirst(XWindowCheck &report, Rig &rig)
{
    Check check(report);
    if (!check.readable())
        return;
    const auto expectAlertDrawn = [&](const QString &what, const QImage &before) {
        rig.runUntil([&] { return rig.root().alerts().model().isInteractive(); });
        NotchPanel *alert = shownPanel(NotchPanel::Level::Alert);
        report.expect(alert != nullptr, QStringLiteral("%1 shows").arg(what));
        if (alert)
            check.expectDrawn(
                what, before, [alert] { return cardOnScreen(*alert); }, true);
    };
    const auto dismissAlert = [&] {
        rig.root().alerts().dismissAll();
        rig.run(600);
        rig.clock().advance(std::chrono::seconds(2));
        rig.run(200);
    };

    // The welcome's "Show Me".
    QImage before = check.screen();
    rig.windows().openWelcome();
    QQuickWindow *welcome = rig.windows().welcomeWindow();
    report.expect(welcome && waitFor([welcome] { return welcome->isExposed(); }),
        QStringLiteral("the welcome window is shown"));
    if (!welcome)
        return;
    check.expectDrawn(
        QStringLiteral("the welcome window"), before, [welcome] { return QRegion(welcome->geometry()); },
        false);
    before = check.screen();
    QMetaObject::invokeMethod(welcome->property("flow").value<QObject *>(), "showSampleAlert");
    expectAlertDrawn(QStringLiteral("the welcome's sample alert"), before);
    dismissAlert();
    welcome->close();

    // Settings > Alerts > "Show on Screen".
    before = check.screen();
    rig.windows().openSettings();
    QQuickWindow *settings = rig.windows().settingsWindow();
    report.expect(settings && waitFor([settings] { return settings->isExposed(); }),
        QStringLiteral("the settings window is shown"));
    if (!settings)
        return;
    check.expectDrawn(
        QStringLiteral("the settings window"), before, [settings] { return QRegion(settings->geometry()); },
        false);
    before = check.screen();
    QMetaObject::invokeMethod(settings->property("presentation").value<QObject *>(), "showSampleInNotch");
    expectAlertDrawn(QStringLiteral("the settings' sample alert"), before);
    dismissAlert();
    settings->close();
    rig.run(200);

    // The tray panel's Focus start: the live pill, and its card under the pointer.
    before = check.screen();
    emit rig.trayItem().activated(std::nullopt);
    QQuickWindow *trayPanel = nullptr;
    waitFor([&] {
        for (QWindow *window : QGuiApplication::topLevelWindows()) {
            auto *quick = qobject_cast<QQuickWindow *>(window);
            if (quick && !qobject_cast<NotchPanel *>(quick) && quick->isExposed()
                && quick->property("model").isValid())
                trayPanel = quick;
        }
        return trayPanel != nullptr;
    });
    report.expect(trayPanel != nullptr, QStringLiteral("the tray panel is shown"));
    if (!trayPanel)
        return;
    check.expectDrawn(
        QStringLiteral("the tray panel"), before, [trayPanel] { return QRegion(trayPanel->geometry()); },
        false);
    before = check.screen();
    QMetaObject::invokeMethod(trayPanel->property("model").value<QObject *>(), "focusStart");
    rig.run(800);
    NotchPanel *pill = shownPanel(NotchPanel::Level::LivePill);
    report.expect(pill != nullptr, QStringLiteral("the Focus live pill shows"));
    if (!pill)
        return;
    check.expectDrawn(
        QStringLiteral("the Focus live pill"), before, [pill] { return cardOnScreen(*pill); }, true);
    const QRect resting = cardOnScreen(*pill).boundingRect();
    movePointer(resting.center());
    rig.run(200);
    movePointer(resting.center() + QPoint(2, 0));
    rig.run(1200);
    report.expect(cardOnScreen(*pill).boundingRect().height() > resting.height() + 20,
        QStringLiteral("the pointer on the pill opens its card (%1, resting %2)")
            .arg(QDebug::toString(cardOnScreen(*pill).boundingRect()), QDebug::toString(resting)));
    check.expectDrawn(
        QStringLiteral("the live pill's hover card"), before, [pill] { return cardOnScreen(*pill); }, true);
}

} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "xcb");
    // A screen with a notch gets the live pill.
    qputenv("ZORVIK_NOTCH", "200x32");
    qputenv("ZORVIK_TEST_RUN", "1");
    QGuiApplication app(argc, argv);
    // Each line as it comes: a check that runs out of time still says how far it got.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    QStandardPaths::setTestModeEnabled(true);
    QCommandLineParser parser;
    const QCommandLineOption alertFirstOption(
        QStringLiteral("alert-first"), QStringLiteral("An alert is up, then the main window opens."));
    const QCommandLineOption windowsFirstOption(QStringLiteral("windows-first"),
        QStringLiteral("Windows are up, then the alerts and the live pill show."));
    parser.addOptions({ alertFirstOption, windowsFirstOption });
    parser.process(app);

    XWindowCheck report;
    movePointer(QPoint(40, 700));
    PlainDesktop desktop;
    {
        Rig rig;
        if (parser.isSet(alertFirstOption))
            alertFirst(report, rig);
        else
            windowsFirst(report, rig);
    }
    std::printf("%s\n",
        RenderLoop::drawsWithOpenGL() ? qPrintable(
            QStringLiteral("OpenGL, render loop %1").arg(qEnvironmentVariable("QSG_RENDER_LOOP")))
                                      : "Qt Quick's software renderer");
    report.expectNoQmlWarnings(QStringLiteral("the windows' QML"));
    return report.exitCode();
}
