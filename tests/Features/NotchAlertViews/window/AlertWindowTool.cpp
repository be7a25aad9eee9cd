// The notch alert's window on a real X display (Xvfb in CTest):
//
//   zorvik_alert_window --check          places the panel and checks its frame against the
//                                        screen geometry and that a click outside the card
//                                        reaches the window beneath; exits non-zero on failure
//   zorvik_alert_window --render DIR     writes screenshots of the full card and the compact
//                                        strip in each phase, over a light and a dark desktop
//
// Model transitions run on a manual clock, so each phase can be held for its screenshot; the
// view's own animations run on the tool's animation clock, a frame at a time, so that a motion
// is caught at the same point and a check sees the same frames however loaded the machine is.

#include "Features/NotchAlert/NotchAlertModel.h"
#include "Features/NotchAlert/NotchAlertPanel.h"
#include "Features/NotchAlert/NotchPanelView.h"
#include "Shared/AppFonts.h"
#include "Support/AnimationClock.h"
#include "Support/ManualClock.h"
#include "Support/ShapeFollowWatch.h"
#include "Support/StandInDesktop.h"
#include "Support/XWindowCheck.h"
#include "Support/XvfbFramebuffer.h"

#include <QCommandLineParser>
#include <QDir>
#include <QGuiApplication>
#include <QQmlEngine>
#include <QScreen>
#include <QtQml/qqmlextensionplugin.h>

#include <cstdio>
#include <memory>

Q_IMPORT_QML_PLUGIN(ZorvikPlugin)

namespace {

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
    StandInDesktop desktop;
    AnimationClock animations;

    explicit Stage(QGuiApplication &application)
        : app(application)
    {
        engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
        panel.attach(model, {});
    }

    // Plays `ms` of the views' animations and holds them there, a motion
    // caught partway for a picture.
    void play(int ms) { XWindowCheck::play(std::chrono::milliseconds(ms)); }
    // Plays the animations of the latest step to their end: none runs longer.
    void settle() { XWindowCheck::playToRest(std::chrono::milliseconds(900)); }
    void advance(int ms)
    {
        clock.advance(std::chrono::milliseconds(ms));
        settle();
    }
};

// Grows an alert of `style` out of the notch and takes it down again,
// comparing the window's shapes with the drawn card after every frame.
void checkShapeFollowsCard(XWindowCheck &report, Stage &stage, AlertStyle style)
{
    const QString name = rawValue(style);
    NotchShapeItem *backdrop = NotchPanelView::backdrop(stage.panel.view());
    report.expect(backdrop != nullptr, QStringLiteral("the view draws a backdrop"));
    if (!backdrop)
        return;
    stage.panel.place(style);
    ShapeFollowWatch watch(stage.panel.window(), *backdrop, stage.panel.window().isShaped());
    stage.model.present(sample(QStringLiteral("Look away"), QStringLiteral("Twenty feet, twenty seconds.")));
    stage.settle();
    stage.advance(280);
    stage.advance(120);
    report.expect(stage.model.isInteractive(), QStringLiteral("%1: the alert is shown").arg(name));
    // The growth animates over several hundred milliseconds: even a slow
    // renderer presents a good number of frames in between.
    report.expect(watch.frames() >= 5 && watch.mismatches().isEmpty(),
        QStringLiteral("%1: the shapes follow the card in each of %2 frames of the growth %3")
            .arg(name)
            .arg(watch.frames())
            .arg(watch.firstMismatches()));
    QString why;
    const bool settled = watch.matchesNow(&why);
    report.expect(settled, QStringLiteral("%1: the settled shapes are the card's %2").arg(name, why));
    const QRect card = watch.drawnCard().boundingRect();
    const NotchOutline expanded = stage.panel.presentation().geometry().outline(NotchAlertPhase::Expanded);
    // The flares reach the full width only along the top edge itself.
    report.expect(card.width() >= expanded.width - 2 * expanded.topRadius
            && card.width() <= expanded.width + 1 && qAbs(card.height() - expanded.height) <= 1,
        QStringLiteral("%1: the settled card %2 has the expanded size").arg(name, QDebug::toString(card)));

    watch.reset();
    stage.model.dismiss();
    stage.advance(400);
    stage.advance(400);
    report.expect(watch.mismatches().isEmpty(),
        QStringLiteral("%1: the shapes follow the card in each of %2 frames of the collapse %3")
            .arg(name)
            .arg(watch.frames())
            .arg(watch.firstMismatches()));
    stage.clock.advance(std::chrono::seconds(2));
    stage.settle();
    stage.panel.hide();
}

bool samePixel(QRgb a, QRgb b)
{
    return qAbs(qRed(a) - qRed(b)) <= 3 && qAbs(qGreen(a) - qGreen(b)) <= 3 && qAbs(qBlue(a) - qBlue(b)) <= 3;
}

// What the screen shows of a settled alert of `style`, read from the X
// server's own framebuffer: beside and below the card the desktop (the panel
// transparent with a compositor, cut away without), and on the card its
// black. The screen shows it once the server (and the compositing manager,
// in its own time) has drawn the last frame: the check waits for that.
void checkMarginsOnScreen(XWindowCheck &report, Stage &stage, AlertStyle style)
{
    const QString name = rawValue(style);
    const QString dir = XvfbFramebuffer::directory();
    if (dir.isEmpty()) {
        std::printf("skip %s: the display keeps no framebuffer file (run through scripts/render-alerts)\n",
            qPrintable(name));
        return;
    }
    QString error;
    stage.settle();
    report.expect(XWindowCheck::waitFor([&] { return stage.desktop.isShownOn(XvfbFramebuffer::read(dir)); }),
        QStringLiteral("%1: the screen shows the desktop before the alert").arg(name));
    const QImage desktop = stage.desktop.picture();

    stage.panel.place(style);
    stage.model.present(sample(QStringLiteral("Look away"), QStringLiteral("Twenty feet, twenty seconds.")));
    stage.settle();
    stage.advance(280);
    stage.advance(120);
    const QRect frame = stage.panel.window().geometry();
    const QRect card = stage.panel.cardRegion().boundingRect();
    // The corners of the panel's frame lie outside the card and its shadow;
    // in the band of the card beside the notch or over the top panel nothing
    // is drawn on its black.
    const QList<QPoint> margins { frame.topLeft() + QPoint(4, 4), frame.topRight() + QPoint(-4, 4),
        frame.bottomLeft() + QPoint(4, -4), frame.bottomRight() + QPoint(-4, -4) };
    const QPoint onCard(card.center().x(), card.top() + 6);
    QImage after;
    const auto shown = [&] {
        after = XvfbFramebuffer::read(dir, &error);
        if (after.isNull())
            return false;
        for (const QPoint &point : margins) {
            if (!samePixel(after.pixel(point), desktop.pixel(point)))
                return false;
        }
        const QColor drawn(after.pixel(onCard));
        return drawn.red() < 24 && drawn.green() < 24 && drawn.blue() < 24;
    };
    if (!XWindowCheck::waitFor(shown)) {
        report.expect(!after.isNull(), QStringLiteral("%1: the framebuffer reads %2").arg(name, error));
        for (const QPoint &point : margins) {
            report.expect(!after.isNull() && samePixel(after.pixel(point), desktop.pixel(point)),
                QStringLiteral("%1: the margin at %2 shows the desktop (%3, the desktop's %4)")
                    .arg(name, QDebug::toString(point), QColor(after.pixel(point)).name(),
                        QColor(desktop.pixel(point)).name()));
        }
        const QColor drawn = after.isNull() ? QColor(Qt::white) : QColor(after.pixel(onCard));
        report.expect(drawn.red() < 24 && drawn.green() < 24 && drawn.blue() < 24,
            QStringLiteral("%1: the card at %2 is black (%3)")
                .arg(name, QDebug::toString(onCard), drawn.name()));
    } else {
        report.expect(
            true, QStringLiteral("%1: beside the card the screen shows the desktop, on it black").arg(name));
    }

    stage.model.dismiss();
    stage.advance(400);
    stage.advance(400);
    stage.clock.advance(std::chrono::seconds(2));
    stage.settle();
    stage.panel.hide();
}

int check(QGuiApplication &app)
{
    XWindowCheck report;
    auto stage = std::make_unique<Stage>(app);
    for (AlertStyle style : { AlertStyle::Full, AlertStyle::Compact }) {
        checkShapeFollowsCard(report, *stage, style);
        checkMarginsOnScreen(report, *stage, style);
    }

    const std::optional<AlertPlacement> placement = stage->panel.place(AlertStyle::Full);
    report.expect(placement.has_value(), QStringLiteral("the panel is placed on a screen"));
    const std::optional<ScreenDescription> screen = ScreenGeometry::activeScreen(stage->screens);
    NotchAlertGeometry geometry = NotchAlertGeometry::forScreen(*screen);
    const QRect expected = NotchAlertPanel::frameOn(*screen, geometry);
    stage->model.present(sample(QStringLiteral("Look away"), QStringLiteral("Twenty feet, twenty seconds.")));
    stage->advance(280);
    stage->advance(120);
    report.expect(stage->model.isInteractive(), QStringLiteral("the alert is shown"));
    report.expect(
        XWindowCheck::waitFor([&] { return XWindowCheck::serverFrame(stage->panel.window()) == expected; }),
        QStringLiteral("X frame %1 equals the geometry's %2")
            .arg(QDebug::toString(XWindowCheck::serverFrame(stage->panel.window())),
                QDebug::toString(expected)));
    report.expect(stage->panel.window().isShaped() == !report.composited(),
        QStringLiteral("bounding shape cut to the card exactly when nothing composites"));

    const QRegion card = stage->panel.cardRegion();
    const QRect cardBox = card.boundingRect();
    const NotchOutline outline = geometry.outline(NotchAlertPhase::Expanded);
    // The flares reach the full width only along the top edge itself.
    report.expect(cardBox.width() >= outline.width - 2 * outline.topRadius
            && cardBox.width() <= outline.width + 1 && qAbs(cardBox.height() - outline.height) <= 1
            && cardBox.top() == expected.top() && qAbs(cardBox.center().x() - expected.center().x()) <= 1,
        QStringLiteral("card region %1 is the expanded outline at the top centre")
            .arg(QDebug::toString(cardBox)));

    // Inside the panel's frame, beside the card: the desktop must get the click.
    const QPoint beside(expected.left() + 10, expected.top() + 20);
    report.expect(
        expected.contains(beside) && !card.contains(beside), QStringLiteral("test point lies in the margin"));
    stage->desktop.clicks.clear();
    report.expect(XWindowCheck::clickAt(beside), QStringLiteral("click sent through XTEST"));
    report.expect(XWindowCheck::waitFor([&] { return !stage->desktop.clicks.isEmpty(); }),
        QStringLiteral("the click outside the card reached the window beneath"));

    // On the card itself the desktop gets nothing. A click beside it after
    // that one reaches the desktop after it, had it gone there too.
    stage->desktop.clicks.clear();
    const QPoint onCard(expected.center().x(), expected.top() + int(geometry.top()) + 30);
    XWindowCheck::clickAt(onCard);
    XWindowCheck::clickAt(beside);
    report.expect(XWindowCheck::waitFor([&] { return !stage->desktop.clicks.isEmpty(); }),
        QStringLiteral("the click beside the card after it reached the window beneath"));
    report.expect(stage->desktop.clicks == QList<QPoint> { beside },
        QStringLiteral("a click on the card stays with the panel (the desktop got %1)")
            .arg(QDebug::toString(stage->desktop.clicks)));

    stage->panel.hide();
    // Taking the panel down must not leave the view reading a presentation that is gone.
    stage.reset();
    report.expectNoQmlWarnings(QStringLiteral("the alert's QML"));
    return report.exitCode();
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

NotchAlertContent focusBreak(const QDateTime &now)
{
    NotchAlertContent content = sample(
        QStringLiteral("Focus done"), QStringLiteral("Time for a 5 min break. Step away from the screen."));
    content.systemImage = QStringLiteral("cup.and.saucer.fill");
    content.snoozeMinutes = 5;
    content.durationSeconds = 300;
    content.breakEndsAt = now.addSecs(300);
    content.style = NotchAlertContent::Style::FocusEnded;
    return content;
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
            // Halfway through the content's blur-fade: the card expands
            // (later with a notch than without), and its content comes in
            // a little after.
            for (int waited = 0; stage.model.phase() != NotchAlertPhase::Expanded && waited < 1000;
                 waited += 20)
                stage.clock.advance(std::chrono::milliseconds(20));
            stage.play(120);
            stage.clock.advance(std::chrono::milliseconds(120));
            stage.play(70);
            shoot(stage, dir, prefix + "1b-content-blurs-in");
            stage.settle();
            shoot(stage, dir, prefix + "2-expanded");

            // Another alert joins the queue: the badge pops and rolls its digits.
            stage.model.setQueuedCount(3);
            stage.play(100);
            shoot(stage, dir, prefix + "2b-badge-rolls");
            stage.settle();

            // Another alert replaces this one on screen.
            NotchAlertContent next = sample(
                QStringLiteral("Drink some water"), QStringLiteral("A glass now keeps the headache away."));
            next.systemImage = QStringLiteral("drop.fill");
            next.queuedCount = 2;
            stage.model.present(next);
            stage.play(110);
            shoot(stage, dir, prefix + "2c-replaced");
            stage.settle();
            stage.model.present(content);
            stage.settle();

            // The break starts: "Hide in the notch" scales in, the waiting
            // badge (and "Skip all") go as the queue empties.
            content.breakEndsAt = stage.clock.now().addSecs(20);
            content.canHideInPill = true;
            content.queuedCount = 0;
            stage.model.present(content);
            stage.play(100);
            shoot(stage, dir, prefix + "3a-break-starts");
            stage.settle();
            shoot(stage, dir, prefix + "3-break");
            stage.model.complete(std::nullopt, NotchAlertModel::defaultCompletionMessage());
            stage.play(style == AlertStyle::Full ? 160 : 100);
            shoot(stage, dir, prefix + "4a-answered");
            stage.settle();
            shoot(stage, dir, prefix + "4-done");
            stage.advance(800);
            stage.advance(900);
            stage.clock.advance(std::chrono::seconds(2));
            stage.settle();
            stage.panel.hide();

            // The Focus break alert, whose detail is the break's caption.
            if (style == AlertStyle::Full) {
                stage.panel.place(style);
                stage.model.present(focusBreak(stage.clock.now()));
                stage.settle();
                stage.advance(280);
                stage.advance(120);
                shoot(stage, dir, prefix + "5-focus-break");
                stage.model.dismiss();
                stage.advance(800);
                stage.clock.advance(std::chrono::seconds(2));
                stage.settle();
                stage.panel.hide();
            }
        }
    }
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "xcb");
    // The views' animations run on the tool's own clock, which must be the
    // GUI thread's: the basic render loop leaves it so (the software scene
    // graph renders there anyway).
    qputenv("QSG_RENDER_LOOP", "basic");
    QGuiApplication app(argc, argv);
    AppFonts::install();
    QCommandLineParser parser;
    const QCommandLineOption renderOption(
        QStringLiteral("render"), QStringLiteral("Write screenshots into DIR."), QStringLiteral("DIR"));
    if (!XWindowCheck::readCommandLine(parser, { renderOption }))
        return 1;
    if (parser.isSet(renderOption))
        return render(app, parser.value(renderOption));
    return check(app);
}
