// The Focus screen over the real focus timer, settings, store and sound
// controller on the manual clock: idle (also at the widths of the narrowest
// and the default main window), a running focus phase, paused, and a running
// break.
#include "Screens/ScreenTour.h"

#include "Features/Focus/FocusScreenPresentation.h"
#include "Services/FocusTimer.h"
#include "Support/FocusScreenRig.h"

using namespace std::chrono_literals;

void takeScreens(ScreenTour &tour)
{
    auto *rig = new FocusScreenRig;
    QQuickView *view = tour.load(R"(
        import QtQuick
        import Zorvik
        ThemeBackground {
            id: root
            required property FocusScreenPresentation presentation
            width: 720; height: 1180
            FocusScreen { anchors.fill: parent; presentation: root.presentation }
        })",
        { { QStringLiteral("presentation"), QVariant::fromValue(rig->screen()) } }, QSize(720, 1180));
    rig->setParent(view);
    tour.shoot(QStringLiteral("focus-idle"), view);

    // The screen as wide as the narrowest main window and the default one
    // leave it: the length tiles share the row at either width.
    view->resize(624, 1180);
    tour.shoot(QStringLiteral("focus-idle-narrowest-window"), view);
    view->resize(967, 1180);
    tour.shoot(QStringLiteral("focus-idle-default-window"), view);
    view->resize(720, 1180);

    rig->timer().start();
    rig->clock().advance(7min + 18s);
    tour.shoot(QStringLiteral("focus-running"), view);

    rig->timer().pause();
    tour.shoot(QStringLiteral("focus-paused"), view);

    rig->timer().resume();
    rig->timer().skip();
    rig->clock().advance(72s);
    tour.shoot(QStringLiteral("focus-break"), view);
}
