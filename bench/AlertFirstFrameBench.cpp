// How long after an alert is due its card is on screen: from the moment the
// controller places the panel and presents the alert to the first frame the
// window presents with the card (the notch shape) drawn in it. Goal: 150 ms.
//
//   AlertFirstFrame/first   the first alert after a launch: the QML engine
//                           and the panel are made then, as the application
//                           makes them on first use
//   AlertFirstFrame/later   an alert on a panel that has shown one before
//
// Runs on whatever display QT_QPA_PLATFORM names (offscreen under
// `make bench`; `xvfb-run bench/…` for a real X server, the figure users see).

#include "Features/NotchAlert/NotchAlertModel.h"
#include "Features/NotchAlert/NotchAlertPanel.h"
#include "Features/NotchAlert/NotchPanelView.h"
#include "Features/NotchAlert/NotchShapeItem.h"
#include "Platform/BootTimerService.h"
#include "Platform/Clock.h"
#include "Shared/AppFonts.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QThread>
#include <QtQml/qqmlextensionplugin.h>

#include <benchmark/benchmark.h>

#include <memory>

Q_IMPORT_QML_PLUGIN(ZorvikPlugin)

namespace {

NotchAlertContent sample()
{
    NotchAlertContent content;
    content.id = QUuid::createUuid();
    content.title = QStringLiteral("Look away");
    content.detail = QStringLiteral("Twenty feet, twenty seconds.");
    content.systemImage = QStringLiteral("eye");
    content.snoozeMinutes = 10;
    return content;
}

bool drawn(const NotchShapeItem *backdrop)
{
    if (!backdrop || backdrop->width() <= 0 || backdrop->height() <= 0)
        return false;
    for (const QQuickItem *item = backdrop; item; item = item->parentItem()) {
        if (!item->isVisible() || item->opacity() <= 0)
            return false;
    }
    return true;
}

// The application's pieces an alert needs, made on first use as the
// application makes them.
struct AlertStage
{
    SystemClock clock;
    BootTimerService timers;
    QtScreenSource screens;
    NotchAlertModel model { timers };
    std::unique_ptr<QQmlEngine> engine;
    std::unique_ptr<NotchAlertPanel> panel;

    NotchAlertPanel &madePanel()
    {
        if (!panel) {
            AppFonts::install();
            engine = std::make_unique<QQmlEngine>();
            engine->addImportPath(QStringLiteral("qrc:/qt/qml"));
            panel = std::make_unique<NotchAlertPanel>(screens, *engine, clock, timers);
            panel->attach(model, {});
        }
        return *panel;
    }

    // Milliseconds from the alert being due to the first presented frame with
    // the card drawn; negative when none came within five seconds.
    double showAlert()
    {
        QElapsedTimer due;
        due.start();
        NotchAlertPanel &shown = madePanel();
        const NotchShapeItem *backdrop = NotchPanelView::backdrop(shown.view());
        double firstFrame = -1;
        QMetaObject::Connection frames = QObject::connect(
            &shown.window(), &QQuickWindow::frameSwapped, &shown.window(),
            [&] {
                if (firstFrame < 0 && drawn(backdrop))
                    firstFrame = double(due.nsecsElapsed()) / 1e6;
            },
            Qt::DirectConnection);
        shown.place(AlertStyle::Full);
        model.present(sample());
        while (firstFrame < 0 && due.elapsed() < 5000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QObject::disconnect(frames);
        return firstFrame;
    }

    void takeDown()
    {
        model.dismiss();
        QElapsedTimer wait;
        wait.start();
        while (model.phase() != NotchAlertPhase::Hidden && wait.elapsed() < 3000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        if (panel)
            panel->hide();
        QCoreApplication::processEvents();
    }
};

void report(benchmark::State &state, double ms)
{
    if (ms < 0) {
        state.SkipWithError("no frame with the card within five seconds");
        return;
    }
    state.SetIterationTime(ms / 1000.0);
}

void firstAlert(benchmark::State &state)
{
    for (auto _ : state) {
        auto stage = std::make_unique<AlertStage>();
        report(state, stage->showAlert());
        stage->takeDown();
        state.PauseTiming();
        stage.reset();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(firstAlert)
    ->Name("AlertFirstFrame/first")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

void laterAlert(benchmark::State &state)
{
    AlertStage stage;
    stage.showAlert();
    stage.takeDown();
    for (auto _ : state) {
        report(state, stage.showAlert());
        stage.takeDown();
    }
}
BENCHMARK(laterAlert)
    ->Name("AlertFirstFrame/later")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);

} // namespace
