// The area a scrolling view puts in front of its content, telling Qt Quick's
// software renderer that all of it changes at each move. The renderer paints
// frame after frame into the same picture, only where it thinks something
// changed; the area must leave that picture as a full repaint would draw it
// and add nothing of its own.

#include <QImage>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickRenderControl>
#include <QQuickRenderTarget>
#include <QQuickWindow>
#include <QtQml/qqmlextensionplugin.h>

#include <gtest/gtest.h>

#include <memory>

Q_IMPORT_QML_PLUGIN(ZorvikPlugin)

namespace {

// A clipped view of translucent and rounded cards under an area that is
// touched whenever the cards move.
const char *const scene = R"(
    import QtQuick
    import Zorvik
    Item {
        width: 240; height: 200
        property alias content: content
        property alias area: area
        Rectangle { anchors.fill: parent; color: "#eef2f8" }
        Item {
            anchors.fill: parent
            anchors.margins: 10
            clip: true
            Item {
                id: content
                objectName: "content"
                onYChanged: area.update()
                Repeater {
                    model: 12
                    Rectangle {
                        required property int index
                        x: (index % 3) * 72 + 0.5
                        y: Math.floor(index / 3) * 58 + 0.25
                        width: 64; height: 50
                        radius: 9
                        color: index % 2 ? Qt.rgba(0.2, 0.4, 0.8, 0.6) : "white"
                        border.color: "#c8d0dc"
                        border.width: 0.5
                        Text { x: 8; y: 8; text: "Card " + parent.index; color: "#1c2a44" }
                    }
                }
            }
        }
        RepaintArea {
            id: area
            anchors.fill: parent
            anchors.margins: 10
        }
    })";

// One window drawn by the software renderer into `picture`, frame by frame.
class Offscreen
{
public:
    explicit Offscreen(QQmlEngine &engine)
        : picture(240, 200, QImage::Format_ARGB32_Premultiplied)
    {
        picture.fill(Qt::black);
        window = std::make_unique<QQuickWindow>(&control);
        QQmlComponent component(&engine);
        component.setData(scene, QUrl(QStringLiteral("qrc:/test/RepaintArea.qml")));
        root.reset(qobject_cast<QQuickItem *>(component.create()));
        error = component.errorString();
        if (!root)
            return;
        root->setParentItem(window->contentItem());
        window->resize(240, 200);
        window->contentItem()->setSize(QSizeF(240, 200));
        window->setRenderTarget(QQuickRenderTarget::fromPaintDevice(&picture));
    }
    ~Offscreen() { root.reset(); }

    void draw()
    {
        control.polishItems();
        control.beginFrame();
        control.sync();
        control.render();
        control.endFrame();
    }
    QQuickItem *content() const { return root->property("content").value<QQuickItem *>(); }

    QQuickRenderControl control;
    QImage picture;
    std::unique_ptr<QQuickWindow> window;
    std::unique_ptr<QQuickItem> root;
    QString error;
};

class RepaintAreaTest : public testing::Test
{
protected:
    static void SetUpTestSuite() { QQuickWindow::setGraphicsApi(QSGRendererInterface::Software); }
    void SetUp() override { engine.addImportPath(QStringLiteral("qrc:/qt/qml")); }

    QQmlEngine engine;
};

TEST_F(RepaintAreaTest, AScrolledViewLooksAsIfDrawnAfresh)
{
    Offscreen scrolled(engine);
    ASSERT_TRUE(scrolled.root) << scrolled.error.toStdString();
    scrolled.draw();
    // Steps of whole and fractional pixels, down and back up.
    for (const double step : { 7.0, 3.5, 11.25, -6.0, 2.75 }) {
        scrolled.content()->setY(scrolled.content()->y() - step);
        scrolled.draw();
    }

    Offscreen fresh(engine);
    ASSERT_TRUE(fresh.root) << fresh.error.toStdString();
    fresh.content()->setY(scrolled.content()->y());
    fresh.draw();

    ASSERT_EQ(scrolled.picture.size(), fresh.picture.size());
    int differing = 0;
    for (int y = 0; y < fresh.picture.height(); ++y) {
        for (int x = 0; x < fresh.picture.width(); ++x)
            differing += scrolled.picture.pixel(x, y) != fresh.picture.pixel(x, y);
    }
    EXPECT_EQ(differing, 0) << "pixels left from an earlier frame";
    // The area draws nothing: the view's edge shows the background, the
    // cards show through.
    EXPECT_EQ(fresh.picture.pixelColor(15, 195), QColor("#eef2f8"));
    const double firstRow = 10 + 0.25 + fresh.content()->y();
    EXPECT_EQ(fresh.picture.pixelColor(60, int(firstRow) + 40), QColor(Qt::white));
}

} // namespace
