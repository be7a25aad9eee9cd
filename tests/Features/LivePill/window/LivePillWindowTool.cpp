// The live pill's window on a real X display (Xvfb in CTest), on a screen whose
// notch ZORVIK_NOTCH declares:
//
//   zorvik_live_pill_window --check      shows the pill and checks that its panel hangs from the
//                                        notch, that the drawn pill is the only part taking the
//                                        pointer, that a click beside it reaches the window
//                                        beneath and that a click on a pause pill opens its card;
//                                        exits non-zero on failure
//
// The pill's sequences run on a manual clock; the view's own animations run on
// real time and are waited out.

#include "Features/LivePill/NotchLiveController.h"
#include "Features/LivePill/NotchLivePanel.h"
#include "Persistence/AppSettings.h"
#include "Persistence/DefaultsStore.h"
#include "Shared/AppFonts.h"
#include "Support/FakeFullScreenMonitor.h"
#include "Support/ManualClock.h"

#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QQmlEngine>
#include <QRasterWindow>
#include <QScreen>
#include <QTemporaryDir>
#include <QThread>
#include <QtQml/qqmlextensionplugin.h>

#include <X11/Xlib.h>
#include <dlfcn.h>

#include <cstdio>
#include <memory>

Q_IMPORT_QML_PLUGIN(ZorvikPlugin)

namespace {

// A window beneath the panel that remembers the clicks it gets.
class Desktop : public QRasterWindow
{
public:
    QList<QPoint> clicks;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(QRect(QPoint(), size()), QColor(0xe9, 0xed, 0xf2));
    }
    void mousePressEvent(QMouseEvent *event) override { clicks << event->position().toPoint(); }
};

void spin(int ms)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < ms) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(5);
    }
}

template<class Predicate> bool waitFor(Predicate predicate, int timeoutMs = 5000)
{
    QElapsedTimer timer;
    timer.start();
    while (!predicate()) {
        if (timer.elapsed() > timeoutMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(5);
    }
    return true;
}

Display *display()
{
    return qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->display();
}

QRect serverFrame(QWindow &window)
{
    Window root = 0, child = 0;
    int x = 0, y = 0;
    unsigned int width = 0, height = 0, border = 0, depth = 0;
    XGetGeometry(display(), Window(window.winId()), &root, &x, &y, &width, &height, &border, &depth);
    XTranslateCoordinates(display(), Window(window.winId()), root, 0, 0, &x, &y, &child);
    return QRect(x, y, int(width), int(height));
}

// A real click through the X server (XTEST), so that the server's own routing,
// input shapes included, decides which window gets it.
bool clickAt(const QPoint &point)
{
    void *library = dlopen("libXtst.so.6", RTLD_NOW);
    if (!library) {
        std::fprintf(stderr, "libXtst.so.6 is missing: %s\n", dlerror());
        return false;
    }
    using Motion = int (*)(Display *, int, int, int, unsigned long);
    using Button = int (*)(Display *, unsigned int, int, unsigned long);
    auto motion = reinterpret_cast<Motion>(dlsym(library, "XTestFakeMotionEvent"));
    auto button = reinterpret_cast<Button>(dlsym(library, "XTestFakeButtonEvent"));
    if (!motion || !button)
        return false;
    motion(display(), -1, point.x(), point.y(), 0);
    button(display(), 1, True, 0);
    button(display(), 1, False, 0);
    XFlush(display());
    return true;
}

QStringList qmlWarnings;
QtMessageHandler previousHandler = nullptr;

void collectQmlWarnings(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type != QtDebugMsg && type != QtInfoMsg && message.contains(QLatin1String(".qml")))
        qmlWarnings << message;
    if (previousHandler)
        previousHandler(type, context, message);
}

int check()
{
    previousHandler = qInstallMessageHandler(collectQmlWarnings);
    int failures = 0;
    const auto expect = [&](bool ok, const QString &what) {
        std::printf("%s %s\n", ok ? "ok  " : "FAIL", qPrintable(what));
        if (!ok)
            ++failures;
    };
    const bool composited = NotchPanel::compositorRuns();
    std::printf("compositing manager: %s\n", composited ? "running" : "none");

    QTemporaryDir dir;
    DefaultsStore defaults(dir.filePath(QStringLiteral("defaults.json")));
    AppSettings settings(defaults);
    ManualClock clock(QDateTime::currentDateTimeUtc());
    QtScreenSource screens;
    FakeFullScreenMonitor fullScreen(clock);
    QQmlEngine engine;
    auto panel = std::make_unique<NotchLivePanel>(engine, clock, clock);
    auto controller
        = std::make_unique<NotchLiveController>(settings, screens, fullScreen, clock, panel.get());
    // Clicks go to the controller as the application routes them.
    panel->attach(
        controller->model(), [](LiveActivity::Control) {}, [&controller] { controller->open(); });

    Desktop desktop;
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    desktop.setFlags(Qt::Window | Qt::FramelessWindowHint | Qt::X11BypassWindowManagerHint);
    desktop.setGeometry(screen);
    desktop.show();
    waitFor([&] { return desktop.isExposed(); });

    LiveActivity pause = LiveActivity::reminderPause(clock.now(), clock.now().addSecs(3600));
    controller->update(pause, LiveActivity::Source::Pause);
    clock.advance(std::chrono::seconds(1));
    spin(1200);
    expect(controller->showing() == LiveActivity::Source::Pause, QStringLiteral("the pill shows the pause"));

    const QRect notch = ScreenGeometry::notchRect(screen, QSize(200, 32));
    const QRect expected(notch.x() + notch.width() / 2 - 240, screen.top(), 480, 32 + 132);
    expect(waitFor([&] {
        return qAbs(serverFrame(panel->window()).x() - expected.x()) <= 1
            && serverFrame(panel->window()).size() == expected.size()
            && serverFrame(panel->window()).y() == expected.y();
    }),
        QStringLiteral("X frame %1 hangs from the notch at %2")
            .arg(QDebug::toString(serverFrame(panel->window())), QDebug::toString(expected)));
    expect(panel->window().isShaped() == !composited,
        QStringLiteral("bounding shape cut to the pill exactly when nothing composites"));
    expect(panel->window().level() == NotchPanel::Level::LivePill, QStringLiteral("stacked below the alert"));

    const QRect pillBox = panel->shapeRegion().boundingRect();
    expect(pillBox.width() >= 288 - 2 * 6 && pillBox.width() <= 289 && qAbs(pillBox.height() - 32) <= 1
            && pillBox.top() == screen.top() && qAbs(pillBox.center().x() - notch.center().x()) <= 1,
        QStringLiteral("the pill %1 is 288 by 32 around the notch %2")
            .arg(QDebug::toString(pillBox), QDebug::toString(notch)));

    // In the panel's frame, beside the pill: the desktop must get the click.
    const QPoint beside(expected.left() + 20, expected.top() + 12);
    expect(!panel->shapeRegion().contains(beside), QStringLiteral("test point lies beside the pill"));
    desktop.clicks.clear();
    expect(clickAt(beside), QStringLiteral("click sent through XTEST"));
    expect(waitFor([&] { return !desktop.clicks.isEmpty(); }, 3000),
        QStringLiteral("the click beside the pill reached the window beneath"));

    // Below the pill, where the card would hang: still the desktop's.
    desktop.clicks.clear();
    clickAt(QPoint(notch.center().x(), expected.top() + 80));
    expect(waitFor([&] { return !desktop.clicks.isEmpty(); }, 3000),
        QStringLiteral("the click under the closed pill reached the window beneath"));

    // On the pill itself the desktop gets nothing, and the pause opens its card.
    desktop.clicks.clear();
    clickAt(QPoint(pillBox.right() - 20, pillBox.top() + 16));
    spin(600);
    expect(desktop.clicks.isEmpty(), QStringLiteral("a click on the pill stays with the panel"));
    expect(waitFor([&] { return controller->model().phase() == NotchLiveModel::Phase::Card; }, 2000),
        QStringLiteral("a click on the pause pill opens its card at once (phase %1)")
            .arg(int(controller->model().phase())));

    controller->update(std::nullopt, LiveActivity::Source::Pause);
    clock.advance(std::chrono::seconds(1));
    spin(300);
    expect(!panel->window().isVisible(), QStringLiteral("the panel is ordered out once the pill has hidden"));

    controller.reset();
    panel.reset();
    qInstallMessageHandler(previousHandler);
    expect(qmlWarnings.isEmpty(),
        QStringLiteral("the live view's QML printed no warnings: %1")
            .arg(qmlWarnings.join(QLatin1Char('\n'))));
    return failures == 0 ? 0 : 1;
}

} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "xcb");
    QGuiApplication app(argc, argv);
    AppFonts::install();
    QCommandLineParser parser;
    const QCommandLineOption checkOption(
        QStringLiteral("check"), QStringLiteral("Check the panel on this display."));
    const QCommandLineOption compositorOption(QStringLiteral("expect-compositor"),
        QStringLiteral("Wait for a compositing manager first (up to 10 s)."));
    parser.addOptions({ checkOption, compositorOption });
    parser.process(app);
    if (parser.isSet(compositorOption) && !waitFor([] { return NotchPanel::compositorRuns(); }, 10000)) {
        std::fprintf(stderr, "no compositing manager came up\n");
        return 1;
    }
    if (qEnvironmentVariableIsEmpty(QtScreenSource::notchVariable)) {
        std::fprintf(stderr, "declare a notch with %s=WIDTHxHEIGHT\n", QtScreenSource::notchVariable);
        return 1;
    }
    return check();
}
