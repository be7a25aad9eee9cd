// A card as Qt Quick's software renderer paints it, where OpenGL would draw
// on the CPU. Qt's raster engine hands a fill it cannot copy straight (a
// translucent strip, a smoothed stretch) to the application-wide thread
// pool in slices once it is about a hundred rows tall. A screen of cards
// repainted at every scroll step then woke the pool hundreds of times a
// frame, and the waking cost several times the painting.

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

struct Look
{
    const char *name;
    bool hovered;
    // A card too tall for a whole shadow image draws its shadow in patches.
    int height = 400;
};

class ThemeCardPaint : public testing::TestWithParam<Look>
{
protected:
    static void SetUpTestSuite() { QQuickWindow::setGraphicsApi(QSGRendererInterface::Software); }

    void SetUp() override
    {
        engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
        QQmlComponent component(&engine);
        // As tall as a card with a long note, at the fractional place a
        // grid's columns put it.
        component.setData(QStringLiteral(R"(
            import QtQuick
            import Zorvik
            Window {
                width: 400; height: %1 + 120
                color: "white"
                property alias card: card
                ThemeCard {
                    id: card
                    objectName: "card"
                    x: 40.5; y: 30.25
                    width: 300; height: %1
                    cornerRadius: 14
                    Item { width: 300; height: %1 }
                }
            })")
                              .arg(GetParam().height)
                              .toUtf8(),
            QUrl(QStringLiteral("qrc:/test/CardWindow.qml")));
        window.reset(qobject_cast<QQuickWindow *>(component.create()));
        ASSERT_TRUE(window) << component.errorString().toStdString();
        card = window->findChild<QQuickItem *>(QStringLiteral("card"));
        ASSERT_TRUE(card);
        card->setProperty("isHovered", GetParam().hovered);
        window->show();
    }

    QQmlEngine engine;
    std::unique_ptr<QQuickWindow> window;
    QQuickItem *card = nullptr;
};

TEST_P(ThemeCardPaint, PaintsWithoutHandingFillsToTheThreadPool)
{
    QImage frame;
    EXPECT_TRUE(runsWithoutThePool([&] { frame = window->grabWindow(); }));
    ASSERT_FALSE(frame.isNull());

    // Still a card with its shadow: shaded below it, where only the shadow
    // reaches, and the card's own fill inside.
    const QColor background(Qt::white);
    const int height = GetParam().height;
    const QColor below = frame.pixelColor(190, 30 + height + 3);
    EXPECT_LT(below.lightness(), background.lightness()) << "no shadow below the card";
    const QColor beside = frame.pixelColor(40 + 300 + 2, 30 + height / 2);
    EXPECT_LT(beside.lightness(), background.lightness()) << "no shadow beside the card";
    const QColor inside = frame.pixelColor(190, 30 + height / 2);
    EXPECT_EQ(inside, card->property("colors").value<QObject *>()->property("card").value<QColor>());
}

INSTANTIATE_TEST_SUITE_P(ThemeCard, ThemeCardPaint,
    testing::Values(Look { "AtRest", false }, Look { "Hovered", true }, Look { "Tall", false, 900 }),
    [](const testing::TestParamInfo<Look> &info) { return std::string(info.param.name); });

} // namespace
