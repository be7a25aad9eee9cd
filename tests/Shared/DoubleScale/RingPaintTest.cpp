// The progress rings as Qt Quick's software renderer draws them on a screen
// of twice the density. A ring drawn through a multisampled layer came out
// empty there, while OpenGL, and the software renderer at single density,
// drew it.

#include "Services/FocusTimer.h"
#include "Support/CaseName.h"
#include "Support/FocusScreenRig.h"

#include <QColor>
#include <QImage>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtQml/qqmlextensionplugin.h>

#include <gtest/gtest.h>

#include <chrono>
#include <memory>

Q_IMPORT_QML_PLUGIN(ZorvikPlugin)

using namespace std::chrono_literals;

namespace {

// This program's windows are drawn at twice their size in points; the
// application, made after this, reads it.
const bool doubleScale = [] {
    qputenv("QT_SCALE_FACTOR", "2");
    return true;
}();

struct RingCase
{
    const char *name;
    // A window holding the ring as `ring`, whose `arcColor` and `trackColor`
    // are the colours the ring's arc and track are drawn in. The arc covers
    // the ring's right half, from the top clockwise.
    const char *scene;
    // From the ring's edge to the middle of its line, in points.
    double inset;
};

const RingCase ringCases[] = {
    { "Focus ring", R"(
        import QtQuick
        import Zorvik
        Window {
            id: window
            required property FocusRingPresentation presentation
            readonly property color arcColor: ring.ringColor
            readonly property color trackColor: ring.colors.track
            width: 240; height: 240
            color: ring.colors.windowBackground
            FocusRing { id: ring; objectName: "ring"; presentation: window.presentation }
        })",
        12 },
    { "live ring", R"(
        import QtQuick
        import Zorvik
        Window {
            readonly property color arcColor: ring.tint
            readonly property color trackColor: "black"
            width: 240; height: 240
            color: "black"
            LiveRing {
                id: ring
                objectName: "ring"
                width: 28; height: 28
                progress: 0.5
                tint: "#5fe3a1"
                lineWidth: 3
            }
        })",
        1.5 },
    { "tray panel's Focus ring", R"(
        import QtQuick
        import Zorvik
        Window {
            readonly property color arcColor: ring.colors.accent
            readonly property color trackColor: ring.colors.track
            width: 240; height: 240
            color: ring.colors.windowBackground
            FocusMiniRing { id: ring; objectName: "ring"; progress: 0.5; text: "15:00" }
        })",
        1.3 },
};

bool near(const QColor &seen, const QColor &drawn)
{
    return std::abs(seen.red() - drawn.red()) <= 24 && std::abs(seen.green() - drawn.green()) <= 24
        && std::abs(seen.blue() - drawn.blue()) <= 24;
}

class RingPaint : public testing::TestWithParam<RingCase>
{
protected:
    static void SetUpTestSuite() { QQuickWindow::setGraphicsApi(QSGRendererInterface::Software); }
};

TEST_P(RingPaint, DrawsItsArcAtTwiceTheDensity)
{
    ASSERT_TRUE(doubleScale);
    FocusScreenRig rig;
    // Half the first round gone: the arc of what is left covers the right half.
    rig.screen()->ring()->setVisible(true);
    rig.timer().start();
    rig.clock().advance(15min);

    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    QQmlComponent component(&engine);
    component.setData(GetParam().scene, QUrl(QStringLiteral("qrc:/test/RingWindow.qml")));
    std::unique_ptr<QQuickWindow> window(qobject_cast<QQuickWindow *>(component.createWithInitialProperties(
        { { QStringLiteral("presentation"), QVariant::fromValue(rig.screen()->ring()) } })));
    ASSERT_TRUE(window) << component.errorString().toStdString();
    window->show();
    const QImage image = window->grabWindow();
    // Sampled in pixels, the image's own.
    ASSERT_EQ(window->effectiveDevicePixelRatio(), 2.0);
    ASSERT_EQ(image.width(), 480);
    ASSERT_DOUBLE_EQ(rig.screen()->ring()->progress(), 0.5);

    const QQuickItem *ring = window->findChild<QQuickItem *>(QStringLiteral("ring"));
    ASSERT_TRUE(ring);
    const QColor arc = window->property("arcColor").value<QColor>();
    const QColor track = window->property("trackColor").value<QColor>();
    // The middle of the ring's line at three and at nine o'clock, in pixels.
    const double side = ring->width();
    const double inset = GetParam().inset;
    const QPoint right((side - inset) * 2, side);
    const QPoint left(inset * 2, side);
    EXPECT_TRUE(near(image.pixelColor(right), arc))
        << "at three o'clock " << qPrintable(image.pixelColor(right).name()) << ", the arc is "
        << qPrintable(arc.name());
    EXPECT_FALSE(near(image.pixelColor(left), arc))
        << "at nine o'clock " << qPrintable(image.pixelColor(left).name()) << ", the track is "
        << qPrintable(track.name());
}

INSTANTIATE_TEST_SUITE_P(Table, RingPaint, testing::ValuesIn(ringCases), CaseName());

} // namespace
