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
// the tool's animation clock, a frame at a time, as long as each check waits
// for what it needs.

#include "Features/LivePill/NotchLiveController.h"
#include "Features/LivePill/NotchLivePanel.h"
#include "Features/NotchAlert/NotchPanelView.h"
#include "Persistence/AppSettings.h"
#include "Persistence/DefaultsStore.h"
#include "Shared/AppFonts.h"
#include "Support/AnimationClock.h"
#include "Support/FakeFullScreenMonitor.h"
#include "Support/ManualClock.h"
#include "Support/ShapeFollowWatch.h"
#include "Support/StandInDesktop.h"
#include "Support/XWindowCheck.h"

#include <QCommandLineParser>
#include <QGuiApplication>
#include <QQmlEngine>
#include <QScreen>
#include <QTemporaryDir>
#include <QtQml/qqmlextensionplugin.h>

#include <cstdio>
#include <memory>

Q_IMPORT_QML_PLUGIN(ZorvikPlugin)

namespace {

int check()
{
    XWindowCheck report;
    AnimationClock animations;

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

    StandInDesktop desktop;
    // Every frame from the notch to the pill and on to the card.
    NotchShapeItem *backdrop = NotchPanelView::backdrop(panel->view());
    report.expect(backdrop != nullptr, QStringLiteral("the view draws a backdrop"));
    if (!backdrop)
        return report.exitCode();
    ShapeFollowWatch watch(panel->window(), *backdrop, !report.composited());
    const QRect screen = QGuiApplication::primaryScreen()->geometry();

    LiveActivity pause = LiveActivity::reminderPause(clock.now(), clock.now().addSecs(3600));
    controller->update(pause, LiveActivity::Source::Pause);
    clock.advance(std::chrono::seconds(1));
    // Each check below waits for the pill to settle, playing its growth a
    // frame at a time.
    report.expect(XWindowCheck::waitFor([&] { return controller->showing() == LiveActivity::Source::Pause; }),
        QStringLiteral("the pill shows the pause"));

    const QRect notch = ScreenGeometry::notchRect(screen, QSize(200, 32));
    const QRect expected(notch.x() + notch.width() / 2 - 240, screen.top(), 480, 32 + 132);
    report.expect(XWindowCheck::waitFor([&] {
        return qAbs(XWindowCheck::serverFrame(panel->window()).x() - expected.x()) <= 1
            && XWindowCheck::serverFrame(panel->window()).size() == expected.size()
            && XWindowCheck::serverFrame(panel->window()).y() == expected.y();
    }),
        QStringLiteral("X frame %1 hangs from the notch at %2")
            .arg(QDebug::toString(XWindowCheck::serverFrame(panel->window())), QDebug::toString(expected)));
    report.expect(panel->window().isShaped() == !report.composited(),
        QStringLiteral("bounding shape cut to the pill exactly when nothing composites"));
    report.expect(
        panel->window().level() == NotchPanel::Level::LivePill, QStringLiteral("stacked below the alert"));

    QRect pillBox;
    report.expect(XWindowCheck::waitFor([&] {
        pillBox = panel->shapeRegion().boundingRect();
        return pillBox.width() >= 288 - 2 * 6 && pillBox.width() <= 289 && qAbs(pillBox.height() - 32) <= 1
            && pillBox.top() == screen.top() && qAbs(pillBox.center().x() - notch.center().x()) <= 1;
    }),
        QStringLiteral("the pill %1 is 288 by 32 around the notch %2")
            .arg(QDebug::toString(pillBox), QDebug::toString(notch)));

    // In the panel's frame, beside the pill: the desktop must get the click.
    const QPoint beside(expected.left() + 20, expected.top() + 12);
    report.expect(!panel->shapeRegion().contains(beside), QStringLiteral("test point lies beside the pill"));
    desktop.clicks.clear();
    report.expect(XWindowCheck::clickAt(beside), QStringLiteral("click sent through XTEST"));
    report.expect(XWindowCheck::waitFor([&] { return !desktop.clicks.isEmpty(); }),
        QStringLiteral("the click beside the pill reached the window beneath"));

    // Below the pill, where the card would hang: still the desktop's.
    desktop.clicks.clear();
    XWindowCheck::clickAt(QPoint(notch.center().x(), expected.top() + 80));
    report.expect(XWindowCheck::waitFor([&] { return !desktop.clicks.isEmpty(); }),
        QStringLiteral("the click under the closed pill reached the window beneath"));

    // On the pill itself the desktop gets nothing, and the pause opens its
    // card. A click beside the pill after that one reaches the desktop after
    // it, had it gone there too.
    desktop.clicks.clear();
    XWindowCheck::clickAt(QPoint(pillBox.right() - 20, pillBox.top() + 16));
    XWindowCheck::clickAt(beside);
    report.expect(XWindowCheck::waitFor([&] { return !desktop.clicks.isEmpty(); }),
        QStringLiteral("the click beside the pill after it reached the window beneath"));
    report.expect(desktop.clicks == QList<QPoint> { beside },
        QStringLiteral("a click on the pill stays with the panel (the desktop got %1)")
            .arg(QDebug::toString(desktop.clicks)));
    report.expect(
        XWindowCheck::waitFor([&] { return controller->model().phase() == NotchLiveModel::Phase::Card; }),
        QStringLiteral("a click on the pause pill opens its card (phase %1)")
            .arg(int(controller->model().phase())));

    // The card opens on a spring well within this.
    XWindowCheck::play(std::chrono::milliseconds(600));
    report.expect(watch.frames() >= 5 && watch.mismatches().isEmpty(),
        QStringLiteral("the shapes follow the pill and the card in each of %1 frames %2")
            .arg(watch.frames())
            .arg(watch.firstMismatches()));

    controller->update(std::nullopt, LiveActivity::Source::Pause);
    clock.advance(std::chrono::seconds(1));
    report.expect(XWindowCheck::waitFor([&] { return !panel->window().isVisible(); }),
        QStringLiteral("the panel is ordered out once the pill has hidden"));

    controller.reset();
    panel.reset();
    report.expectNoQmlWarnings(QStringLiteral("the live view's QML"));
    return report.exitCode();
}

} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "xcb");
    // The views' animations run on the tool's own clock, which must be the
    // GUI thread's: the basic render loop leaves it so.
    qputenv("QSG_RENDER_LOOP", "basic");
    QGuiApplication app(argc, argv);
    AppFonts::install();
    QCommandLineParser parser;
    if (!XWindowCheck::readCommandLine(parser))
        return 1;
    if (qEnvironmentVariableIsEmpty(QtScreenSource::notchVariable)) {
        std::fprintf(stderr, "declare a notch with %s=WIDTHxHEIGHT\n", QtScreenSource::notchVariable);
        return 1;
    }
    return check();
}
