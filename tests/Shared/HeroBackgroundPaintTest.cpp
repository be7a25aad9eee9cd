// The hero panel's backdrop as Qt Quick's software renderer paints it. Its
// three glows are translucent gradients as tall as the panel: painted anew at
// every frame, Qt's raster engine handed each to the application-wide thread
// pool, and every scroll step at the top of a screen waited for the pool
// three times.

#include <QColor>
#include <QImage>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtQml/qqmlextensionplugin.h>

#include "Support/ThreadPoolWatch.h"

#include <gtest/gtest.h>

#include <memory>

Q_IMPORT_QML_PLUGIN(ZorvikPlugin)

namespace {

class HeroBackgroundPaint : public testing::Test
{
protected:
    static void SetUpTestSuite() { QQuickWindow::setGraphicsApi(QSGRendererInterface::Software); }

    void SetUp() override
    {
        engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
        QQmlComponent component(&engine);
        // As wide and tall as the Work screen's header, at the fractional
        // place a scroll leaves it.
        component.setData(R"(
            import QtQuick
            import Zorvik
            Window {
                width: 920; height: 330
                color: "white"
                HeroBackground {
                    objectName: "backdrop"
                    x: 0; y: 10.25
                    width: 920; height: 300
                }
            })",
            QUrl(QStringLiteral("qrc:/test/HeroWindow.qml")));
        window.reset(qobject_cast<QQuickWindow *>(component.create()));
        ASSERT_TRUE(window) << component.errorString().toStdString();
        backdrop = window->findChild<QQuickItem *>(QStringLiteral("backdrop"));
        ASSERT_TRUE(backdrop);
        window->show();
        first = window->grabWindow();
    }

    QQmlEngine engine;
    std::unique_ptr<QQuickWindow> window;
    QQuickItem *backdrop = nullptr;
    QImage first;
};

TEST_F(HeroBackgroundPaint, RepaintsWhereItMovesWithoutThePool)
{
    ASSERT_FALSE(first.isNull());
    QImage moved;
    EXPECT_TRUE(runsWithoutThePool([&] {
        backdrop->setY(backdrop->y() + 1);
        moved = window->grabWindow();
    })) << "the backdrop handed fills to the thread pool";
    ASSERT_FALSE(moved.isNull());
    // The same picture a pixel lower.
    for (const QPoint at : { QPoint(40, 40), QPoint(760, 20), QPoint(460, 250) })
        EXPECT_EQ(moved.pixelColor(at + QPoint(0, 1)), first.pixelColor(at)) << at.x() << "," << at.y();
}

TEST_F(HeroBackgroundPaint, ShowsTheMintGlowAtTheTopTrailingCorner)
{
    ASSERT_FALSE(first.isNull());
    // The mint glow sits over the top of the panel, four fifths across; the
    // leading side there has only the dark gradient.
    const QColor glow = first.pixelColor(754, 14);
    const QColor plain = first.pixelColor(200, 14);
    EXPECT_GT(glow.green() - glow.red(), plain.green() - plain.red() + 10)
        << qPrintable(glow.name()) << " beside " << qPrintable(plain.name());
}

} // namespace
