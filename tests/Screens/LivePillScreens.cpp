// The live pill at the notch and its open card, for a running Focus block (with
// its sound's mute button), a micro break moved out of its alert, and a pause
// of the reminders.
#include "Features/LivePill/NotchLiveModel.h"
#include "Features/LivePill/NotchLivePresentation.h"
#include "Screens/ScreenTour.h"
#include "Support/ManualClock.h"

namespace {

// The pill's springs and the card's opening, played to their rest.
void waitOutAnimations(QQuickWindow *window)
{
    // Plays 1200 ms of animation on the window, so the pill and card are shot at rest rather than
    // mid-motion.
    ScreenTour::play(std::chrono::milliseconds(1200), window);
}

} // namespace

void takeScreens(ScreenTour &tour)
{
    // Static, so the clock, model and presentation outlive the view that reads them.
    static ManualClock clock(QDateTime(QDate(2026, 3, 2), QTime(14, 0), Qt::UTC));
    static NotchLiveModel model(clock);
    static NotchLivePresentation presentation(clock, clock);
    NotchLiveGeometry geometry;
    // A 200 by 32 notch, which the pill is laid out around.
    geometry.notchSize = QSizeF(200, 32);
    presentation.setGeometry(geometry);
    presentation.setModel(&model);

    QQuickView *view = tour.load(R"(
        import QtQuick
        import Zorvik
        Rectangle {
            id: root
            required property NotchLivePresentation presentation
            width: 560; height: 200
            color: Theme.colors.windowBackground
            NotchLiveView { x: 40; presentation: root.presentation }
        })",
        { { QStringLiteral("presentation"), QVariant::fromValue(&presentation) } });

    FocusSession session;
    session.phase = FocusSession::Phase::Focus;
    session.round = 2;
    session.phaseDuration = 25 * 60;
    // Round 2 of a 25-minute focus phase that ends 14 min 32 s after 14:00, at 14:14:32.
    session.endsAt = clock.now().addSecs(14 * 60 + 32);
    LiveActivity focus = LiveActivity::focus(session);
    focus.controls.append(LiveActivity::Control::Mute);

    LiveActivity micro;
    micro.systemImage = QStringLiteral("eye");
    micro.tint = LiveActivity::Tint::Mint;
    micro.title = QStringLiteral("Look away from the screen");
    micro.subtitle = QStringLiteral("Rest your eyes on something far away.");
    // Ends 42 s from now out of a 60 s break, so 18 s have already passed.
    micro.endsAt = clock.now().addSecs(42);
    micro.duration = 60;
    micro.controls = { LiveActivity::Control::FinishBreak, LiveActivity::Control::StopBreak };
    micro.opensOnClick = true;

    // A pause that began 30 minutes ago (13:30) and ends 90 minutes from now (15:30).
    const LiveActivity pause
        = LiveActivity::reminderPause(clock.now().addSecs(-1800), clock.now().addSecs(5400));

    const auto settle = [view] { waitOutAnimations(view); };
    const struct
    {
        const char *name;
        LiveActivity activity;
    } states[] = { { "focus", focus }, { "microbreak", micro }, { "pause", pause } };
    for (const auto &state : states) {
        // Shrinks first, because the previous state was left expanded; each state's pill shot must
        // start from the closed pill. The clock then moves 200 ms past the moment the activity was
        // shown.
        model.shrink();
        model.show(state.activity);
        clock.advance(std::chrono::milliseconds(200));
        tour.shoot(QStringLiteral("livepill-%1-pill").arg(QLatin1String(state.name)), view, settle);
        model.expand();
        tour.shoot(QStringLiteral("livepill-%1-card").arg(QLatin1String(state.name)), view, settle);
    }
}
