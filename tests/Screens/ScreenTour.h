#pragma once

#include <QQuickView>
#include <QString>
#include <QVariantMap>

#include <chrono>
#include <functional>
#include <memory>

class AnimationClock;
class FakeAppearanceSource;
class ManualClock;

// The tour of what a person sees: each tests/Screens/<Name>Screens.cpp is one
// program that sets up its surfaces on fakes and the manual clock, and hands
// each state to `shoot`, which writes it in the light and the dark appearance.
//
//   zorvik_screens_<name> --out DIR     writes DIR/<shot>-light.png and -dark.png
//            [--pace FACTOR]            with real time passing FACTOR times as fast
//            [--wall-clock-shift=SECONDS]   and the wall clock SECONDS later
//   zorvik_screens_<name> --check DIR   fails unless every image written shows something
//   zorvik_screens_<name> --compare DIR --against OTHER [--pending PREFIX]... [--exact]
//                                       fails unless every image in DIR looks like the one
//                                       of the same name in OTHER (the same tour under the
//                                       other renderer; with --exact, under the same one,
//                                       to the last pixel); images named PREFIX... are
//                                       compared but only reported
//
// A program defines `void takeScreens(ScreenTour &tour)`; main() is here.
//
// The views' animations run on the tour's own clock (AnimationClock): they
// move only as the tour plays them, a frame at a time, so that every shot
// catches the same moment however fast the machine is. The views that keep
// time themselves (the exercise figures) run on the tour's manual clock
// (`useClock`).
class ScreenTour
{
public:
    explicit ScreenTour(QString outDir);
    ~ScreenTour();

    // A view of the QML text (`import Zorvik` is available) with its root's
    // initial properties, sized to the root object unless `size` is given.
    // The view stays owned by the tour.
    QQuickView *load(const QByteArray &qml, const QVariantMap &properties = {}, QSize size = {});

    // Writes the window as <name>-light.png and <name>-dark.png; `prepare`
    // runs after each appearance change and before the window settles, for
    // states that must be set up again.
    void shoot(const QString &name, QQuickWindow *window, const std::function<void()> &prepare = {});

    // The clock of the shots from now on for the views that keep time
    // themselves: each exercise figure, and the editor's animation preview
    // that dates the figure's start, read it instead of the system clock,
    // whose moment differs from one render to the next. It must outlive
    // the tour's views.
    void useClock(ManualClock &clock) { m_clock = &clock; }

    // Plays the views' animations until what a change of appearance or
    // state set moving has come to rest (for a second at most: something
    // that loops), the window presenting each frame.
    static void settle(QQuickWindow *window);
    // Plays `duration` of the views' animations, the window presenting each
    // frame: for the longer motions (a card growing in on a spring).
    static void play(std::chrono::milliseconds duration, QQuickWindow *window);

    // Marks the tour failed: a check of what it drew found `why`.
    void fail(const QString &why);
    bool failed() const { return m_failed; }
    int finish();

private:
    // Puts the time keepers the window shows on the tour's clock.
    void holdTime(QQuickWindow *window);

    QString m_outDir;
    std::unique_ptr<FakeAppearanceSource> m_appearance;
    ManualClock *m_clock = nullptr;
    std::vector<std::unique_ptr<QQuickView>> m_views;
    QStringList m_written;
    bool m_failed = false;
};

void takeScreens(ScreenTour &tour);
