// The New Reminder tile's dashed outline as Qt Quick's software renderer
// paints it, where OpenGL would draw on the CPU: as tall as a card, at the
// fractional place a grid's columns put it.

#include "Features/Reminders/DashedRoundRect.h"

#include "Support/ThreadPoolWatch.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtQml/qqmlextensionplugin.h>

#include <memory>

Q_IMPORT_QML_PLUGIN(ZorvikPlugin)

namespace {

constexpr double left = 40.5;
constexpr double top = 30.25;

class DashedRoundRectPaint : public testing::Test
{
protected:
    static void SetUpTestSuite() { QQuickWindow::setGraphicsApi(QSGRendererInterface::Software); }

    void SetUp() override
    {
        engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
        QQmlComponent component(&engine);
        component.setData(R"(
            import QtQuick
            import Zorvik
            Window {
                width: 400; height: 240
                color: "white"
                DashedRoundRect {
                    objectName: "outline"
                    x: 40.5; y: 30.25
                    width: 300; height: 152
                    radius: 14
                    lineWidth: 1.5
                    dash: 5
                    gap: 4
                    color: "gray"
                }
            })",
            QUrl(QStringLiteral("qrc:/test/OutlineWindow.qml")));
        window.reset(qobject_cast<QQuickWindow *>(component.create()));
        ASSERT_TRUE(window) << component.errorString().toStdString();
        outline = window->findChild<DashedRoundRect *>(QStringLiteral("outline"));
        ASSERT_TRUE(outline);
        window->show();
    }

    // How often the row changes between drawn and blank along the top edge,
    // between the corners.
    static int changesAlongTheTop(const QImage &frame)
    {
        const int y = int(top + 0.75);
        int changes = 0;
        bool wasDrawn = false;
        for (int x = int(left) + 20; x < int(left) + 280; ++x) {
            const bool drawn = frame.pixelColor(x, y).lightness() < 160;
            changes += drawn != wasDrawn && x > int(left) + 20;
            wasDrawn = drawn;
        }
        return changes;
    }

    QQmlEngine engine;
    std::unique_ptr<QQuickWindow> window;
    DashedRoundRect *outline = nullptr;
};

TEST_F(DashedRoundRectPaint, DrawsDashesAroundAnEmptyMiddleWithoutThePool)
{
    // Painted anew in the frame grabbed: the window may have drawn the
    // first look already when it showed.
    QImage frame;
    EXPECT_TRUE(runsWithoutThePool([&] {
        outline->setColor(Qt::black);
        frame = window->grabWindow();
    })) << "the outline handed fills to the thread pool";
    ASSERT_FALSE(frame.isNull());
    // A dash and a gap every 9 px along 260 px: about 29 of each.
    EXPECT_GE(changesAlongTheTop(frame), 50);
    EXPECT_EQ(frame.pixelColor(190, 106), QColor(Qt::white)) << "the middle is filled";
    // The corner is rounded: its outermost pixel stays blank.
    EXPECT_EQ(frame.pixelColor(int(left) + 1, int(top) + 1), QColor(Qt::white));
}

TEST_F(DashedRoundRectPaint, DrawsAWholeRingWithoutADashOrAGap)
{
    outline->setGap(0);
    outline->setColor(Qt::black);
    const QImage frame = window->grabWindow();
    ASSERT_FALSE(frame.isNull());
    EXPECT_EQ(changesAlongTheTop(frame), 0);
    EXPECT_LT(frame.pixelColor(190, int(top + 0.75)).lightness(), 160) << "no line along the top";
    EXPECT_EQ(frame.pixelColor(190, 106), QColor(Qt::white)) << "the ring is filled";
}

} // namespace
