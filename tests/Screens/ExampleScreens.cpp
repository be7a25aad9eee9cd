// The shape every tour program follows, on a plain framed screen header: the
// scene is built once and shot in both appearances.
#include "Screens/ScreenTour.h"

void takeScreens(ScreenTour &tour)
{
    QQuickView *view = tour.load(R"(
        import QtQuick
        import Zorvik
        Rectangle {
            property string title
            width: 480; height: 160
            color: Theme.colors.windowBackground
            ScreenHeader { x: 24; y: 24; title: parent.title; subtitleText: "Light and dark" }
        })",
        { { QStringLiteral("title"), QStringLiteral("Screen tour") } });
    tour.shoot(QStringLiteral("header"), view);
}
