// The notch alert's window on a real X display (Xvfb in CTest):
//
//   zorvik_alert_window --check          places the panel and checks its frame against the
//                                        screen geometry and that a click outside the card
//                                        reaches the window beneath; exits non-zero on failure
//   zorvik_alert_window --render DIR     writes screenshots of the full card and the compact
//                                        strip in each phase, over a light and a dark desktop
//
// Model transitions run on a manual clock, so each phase can be held for its screenshot; the
// view's own animations run on real time and are waited out.

#include "Features/NotchAlert/NotchAlertModel.h"
#include "Features/NotchAlert/NotchAlertPanel.h"
#include "Support/ManualClock.h"
#include "Shared/AppFonts.h"

#include <QCommandLineParser>
#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QQmlEngine>
#include <QRasterWindow>
#include <QScreen>
#include <QThread>
#include <QTimeZone>
#include <QtQml/qqmlextensionplugin.h>

#include <X11/Xlib.h>
#include <dlfcn.h>

#include <cstdio>
#include <memory>

Q_IMPORT_QML_PLUGIN(ZorvikPlugin)

namespace {

// A stand-in for the user's desktop: a window beneath the panel that
// remembers the clicks it gets.
class Desktop : public QRasterWindow
{
public:
    bool dark = false;
    QList<QPoint> clicks;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        const QColor base = dark ? QColor(0x1e, 0x22, 0x2a) : QColor(0xe9, 0xed, 0xf2);
        const QColor windowColor = dark ? QColor(0x2b, 0x30, 0x3b) : QColor(0xfd, 0xfd, 0xfe);
        const QColor bar = dark ? QColor(0x14, 0x16, 0x1b) : QColor(0xf6, 0xf7, 0xf9);
        const QColor text = dark ? QColor(0x5a, 0x62, 0x70) : QColor(0xc9, 0xcf, 0xd8);
        painter.fillRect(QRect(QPoint(), size()), base);
        painter.fillRect(QRect(0, 0, width(), 28), bar);
        painter.setPen(text);
        painter.drawLine(0, 28, width(), 28);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRect window(width() / 2 - 420, 90, 840, 420);
        painter.setBrush(windowColor);
        painter.setPen(text);
        painter.drawRoundedRect(window, 12, 12);
        for (int i = 0; i < 7; ++i)
            painter.fillRect(
                QRect(window.x() + 40, window.y() + 60 + i * 40, 300 + (i * 97) % 400, 12), text);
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

// The panel's frame as the X server has it, from the window's own geometry.
QRect serverFrame(QWindow &window)
{
    Window root = 0, child = 0;
    int x = 0, y = 0;
    unsigned int width = 0, height = 0, border = 0, depth = 0;
    XGetGeometry(display(), Window(window.winId()), &root, &x, &y, &width, &height, &border, &depth);
    XTranslateCoordinates(display(), Window(window.winId()), root, 0, 0, &x, &y, &child);
    return QRect(x, y, int(width), int(height));
}

// A real pointer click through the X server (XTEST), so that the server's own
// routing, input shapes included, decides which window gets it.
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

NotchAlertContent sample(const QString &title, const QString &detail)
{
    NotchAlertContent content;
    content.id = QUuid::createUuid();
    content.title = title;
    content.detail = detail;
    content.systemImage = QStringLiteral("eye");
    content.snoozeMinutes = 10;
    return content;
}

struct Stage
{
    QGuiApplication &app;
    ManualClock clock { QDateTime::currentDateTimeUtc() };
    QtScreenSource screens;
    QQmlEngine engine;
    NotchAlertModel model { clock };
    NotchAlertPanel panel { screens, engine, clock, clock };
    Desktop desktop;

    explicit Stage(QGuiApplication &application)
        : app(application)
    {
        engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
        panel.attach(model, {});
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        desktop.setFlags(Qt::Window | Qt::FramelessWindowHint | Qt::X11BypassWindowManagerHint);
        desktop.setGeometry(screen);
        desktop.show();
        waitFor([&] { return desktop.isExposed(); });
    }

    // Lets the view finish the animation of the latest step.
    void settle() { spin(900); }
    void advance(int ms)
    {
        clock.advance(std::chrono::milliseconds(ms));
        settle();
    }
};

// Warnings of the alert's QML, from making the panel to taking it down.
QStringList qmlWarnings;
QtMessageHandler previousHandler = nullptr;

void collectQmlWarnings(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type != QtDebugMsg && type != QtInfoMsg && message.contains(QLatin1String(".qml")))
        qmlWarnings << message;
    if (previousHandler)
        previousHandler(type, context, message);
}

int check(QGuiApplication &app)
{
    previousHandler = qInstallMessageHandler(collectQmlWarnings);
    auto stage = std::make_unique<Stage>(app);
    int failures = 0;
    const auto expect = [&](bool ok, const QString &what) {
        std::printf("%s %s\n", ok ? "ok  " : "FAIL", qPrintable(what));
        if (!ok)
            ++failures;
    };
    const bool composited = NotchPanel::compositorRuns();
    std::printf("compositing manager: %s\n", composited ? "running" : "none");

    const std::optional<AlertPlacement> placement = stage->panel.place(AlertStyle::Full);
    expect(placement.has_value(), QStringLiteral("the panel is placed on a screen"));
    const std::optional<ScreenDescription> screen = ScreenGeometry::activeScreen(stage->screens);
    NotchAlertGeometry geometry = NotchAlertGeometry::forScreen(*screen);
    const QRect expected = NotchAlertPanel::frameOn(*screen, geometry);
    stage->model.present(sample(QStringLiteral("Look away"), QStringLiteral("Twenty feet, twenty seconds.")));
    stage->advance(280);
    stage->advance(120);
    expect(stage->model.isInteractive(), QStringLiteral("the alert is shown"));
    expect(waitFor([&] { return serverFrame(stage->panel.window()) == expected; }),
        QStringLiteral("X frame %1 equals the geometry's %2")
            .arg(QDebug::toString(serverFrame(stage->panel.window())), QDebug::toString(expected)));
    expect(stage->panel.window().isShaped() == !composited,
        QStringLiteral("bounding shape cut to the card exactly when nothing composites"));

    const QRegion card = stage->panel.cardRegion();
    const QRect cardBox = card.boundingRect();
    const NotchOutline outline = geometry.outline(NotchAlertPhase::Expanded);
    // The flares reach the full width only along the top edge itself.
    expect(cardBox.width() >= outline.width - 2 * outline.topRadius && cardBox.width() <= outline.width + 1
            && qAbs(cardBox.height() - outline.height) <= 1 && cardBox.top() == expected.top()
            && qAbs(cardBox.center().x() - expected.center().x()) <= 1,
        QStringLiteral("card region %1 is the expanded outline at the top centre")
            .arg(QDebug::toString(cardBox)));

    // Inside the panel's frame, beside the card: the desktop must get the click.
    const QPoint beside(expected.left() + 10, expected.top() + 20);
    expect(
        expected.contains(beside) && !card.contains(beside), QStringLiteral("test point lies in the margin"));
    stage->desktop.clicks.clear();
    expect(clickAt(beside), QStringLiteral("click sent through XTEST"));
    expect(waitFor([&] { return !stage->desktop.clicks.isEmpty(); }, 3000),
        QStringLiteral("the click outside the card reached the window beneath"));

    // On the card itself the desktop gets nothing.
    stage->desktop.clicks.clear();
    const QPoint onCard(expected.center().x(), expected.top() + int(geometry.top()) + 30);
    clickAt(onCard);
    spin(300);
    expect(stage->desktop.clicks.isEmpty(), QStringLiteral("a click on the card stays with the panel"));

    stage->panel.hide();
    // Taking the panel down must not leave the view reading a presentation that is gone.
    stage.reset();
    qInstallMessageHandler(previousHandler);
    expect(qmlWarnings.isEmpty(),
        QStringLiteral("the alert's QML printed no warnings: %1").arg(qmlWarnings.join(QLatin1Char('\n'))));
    return failures == 0 ? 0 : 1;
}

void shoot(Stage &stage, const QString &dir, const QString &name)
{
    const QRect frame = stage.panel.window().geometry().adjusted(-60, 0, 60, 40);
    const QImage image = QGuiApplication::primaryScreen()
                             ->grabWindow(0, frame.x(), frame.y(), frame.width(), frame.height())
                             .toImage();
    const QString file = QDir(dir).filePath(name + QStringLiteral(".png"));
    image.save(file);
    std::printf("%s\n", qPrintable(file));
}

int render(QGuiApplication &app, const QString &dir)
{
    QDir().mkpath(dir);
    Stage stage(app);
    const QString mode
        = NotchPanel::compositorRuns() ? QStringLiteral("composited") : QStringLiteral("shaped");
    for (bool dark : { false, true }) {
        stage.desktop.dark = dark;
        stage.desktop.update();
        for (AlertStyle style : { AlertStyle::Full, AlertStyle::Compact }) {
            const QString prefix
                = QStringLiteral("%1-%2-%3-").arg(rawValue(style), dark ? "dark" : "light", mode);
            stage.panel.place(style);
            NotchAlertContent content = sample(QStringLiteral("Look away from the screen"),
                QStringLiteral("Find something twenty feet away and rest your eyes on it."));
            content.animation = ExerciseAnimation::LookAway;
            content.durationSeconds = 20;
            content.queuedCount = 2;
            content.offersHadBreak = true;
            stage.model.present(content);
            stage.settle();
            if (style == AlertStyle::Full)
                shoot(stage, dir, prefix + "1-peek");
            stage.advance(280);
            stage.advance(120);
            shoot(stage, dir, prefix + "2-expanded");
            content.breakEndsAt = stage.clock.now().addSecs(20);
            content.canHideInPill = true;
            content.queuedCount = 1;
            stage.model.present(content);
            stage.settle();
            shoot(stage, dir, prefix + "3-break");
            stage.model.complete(std::nullopt, NotchAlertModel::defaultCompletionMessage());
            stage.settle();
            shoot(stage, dir, prefix + "4-done");
            stage.advance(800);
            stage.advance(900);
            stage.clock.advance(std::chrono::seconds(2));
            stage.panel.hide();
        }
    }
    return 0;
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
    const QCommandLineOption renderOption(
        QStringLiteral("render"), QStringLiteral("Write screenshots into DIR."), QStringLiteral("DIR"));
    const QCommandLineOption compositorOption(QStringLiteral("expect-compositor"),
        QStringLiteral("Wait for a compositing manager first (up to 10 s)."));
    parser.addOptions({ checkOption, renderOption, compositorOption });
    parser.process(app);
    if (parser.isSet(compositorOption) && !waitFor([] { return NotchPanel::compositorRuns(); }, 10000)) {
        std::fprintf(stderr, "no compositing manager came up\n");
        return 1;
    }
    if (parser.isSet(renderOption))
        return render(app, parser.value(renderOption));
    return check(app);
}
