// The shadow under the application's popups, menus, tooltips and questions,
// where it matters most: over a white card, whose own colour is the
// popup's. Without a shadow the popup's edge there is a faint hairline.
// CTest runs these once under Qt Quick's software renderer and once under
// OpenGL: each draws the shadow the same way, and both must draw it.

#include "Shared/AppFonts.h"
#include "Shared/Appearance.h"
#include "Support/AnimationClock.h"
#include "Support/FakeAppearanceSource.h"

#include <QImage>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

Q_IMPORT_QML_PLUGIN(ZorvikPlugin)

namespace {

struct Case
{
    const char *name;
    // Declares the popup (objectName "popup") and what opens it, on a card
    // that fills most of the window.
    const char *scene;
    // Opens it, in the scene's root.
    const char *open;
};

const Case cases[] = {
    // Parented inside a clipping item, as a popup of a scrolled list is: the
    // clip is no popup's.
    { "ThemePopup", R"(
        Item {
            x: 60; y: 60; width: 120; height: 30
            clip: true
            CapsuleButton { id: opener; text: "Custom…" }
            ThemePopup {
                id: popup
                objectName: "popup"
                parent: opener
                y: opener.height + 4
                contentItem: Text { text: "Every 25 minutes"; color: Theme.colors.textPrimary; font.pixelSize: 13 }
            }
        })",
        "popup.open()" },
    // As the tray panel pops its Pause menu: under a button at the top right,
    // the menu pushed in from the window's edge and lying over the card.
    { "ThemeMenu", R"(
        TextButton { id: opener; x: parent.width - 56; y: 28; text: "II" }
        ThemeMenu {
            id: popup
            objectName: "popup"
            ThemeMenuItem { text: "Pause for 30 Minutes" }
            ThemeMenuItem { text: "Pause for 1 Hour" }
            ThemeMenuItem { text: "Pause for 2 Hours" }
            ThemeMenuItem { text: "Pause Until Tomorrow" }
        })",
        "popup.popup(opener, 0, opener.height)" },
    { "ThemeToolTip", R"(
        CapsuleButton {
            id: opener
            x: 120; y: 60
            text: "Change"
            ThemeToolTip { id: popup; objectName: "popup"; delay: 0; text: "Change working hours in Settings" }
        })",
        "popup.open()" },
    { "QuestionDialog", R"(
        QuestionDialog {
            id: popup
            objectName: "popup"
            title: "Delete “Drink water”?"
            message: "Its history stays in Stats."
            actText: "Delete"
        })",
        "popup.open()" },
};

struct Look
{
    Case popup;
    bool dark;
};

// The mean of the three channels over `area`.
double brightness(const QImage &image, const QRect &area)
{
    double sum = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            sum += qRed(pixel) + qGreen(pixel) + qBlue(pixel);
        }
    }
    return sum / (3.0 * area.width() * area.height());
}

class PopupShadow : public testing::TestWithParam<Look>
{
protected:
    void SetUp() override
    {
        AppFonts::install();
        Appearance::instance()->setSource(&appearance);
        appearance.setDark(GetParam().dark);
        engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
        QQmlComponent component(&engine);
        component.setData(
            QStringLiteral(R"(
            import QtQuick
            import Zorvik
            Window {
                width: 520; height: 380
                color: Theme.colors.windowBackground
                function openPopup() { %2 }
                ThemeCard {
                    x: 20; y: 20; width: 480; height: 340
                    cornerRadius: 12
                    Item { width: 480; height: 340 }
                }
                %1
            })")
                .arg(QString::fromUtf8(GetParam().popup.scene), QString::fromUtf8(GetParam().popup.open))
                .toUtf8(),
            QUrl(QStringLiteral("qrc:/test/PopupOnCard.qml")));
        window.reset(qobject_cast<QQuickWindow *>(component.create()));
        ASSERT_TRUE(window) << component.errorString().toStdString();
        window->show();
        // A tooltip places itself within the window's scene, which an X
        // server sizes in its own time.
        ASSERT_TRUE(QTest::qWaitFor(
            [this] { return window->contentItem()->size() == QSizeF(window->size()); }, 5000));
        clock.playToRest(std::chrono::seconds(1), { window.get() });
        QMetaObject::invokeMethod(window.get(), "openPopup");
        clock.playToRest(std::chrono::seconds(1), { window.get() });
        QObject *popup = window->findChild<QObject *>(QStringLiteral("popup"));
        ASSERT_TRUE(popup);
        ASSERT_TRUE(popup->property("opened").toBool());
        background = popup->property("background").value<QQuickItem *>();
        ASSERT_TRUE(background);
    }

    void TearDown() override { Appearance::instance()->setSource(nullptr); }

    AnimationClock clock;
    FakeAppearanceSource appearance;
    QQmlEngine engine;
    std::unique_ptr<QQuickWindow> window;
    QQuickItem *background = nullptr;
};

// Just outside the popup's edges the card under it is shaded: plainly below
// it, where the shadow falls, and less beside it, where only the blur
// reaches. The card is read further out, where no shadow reaches.
TEST_P(PopupShadow, ShadesTheCardJustOutsideItsEdges)
{
    const QImage frame = window->grabWindow().convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(frame.isNull());
    const QRect box
        = background->mapRectToScene(QRectF(0, 0, background->width(), background->height())).toAlignedRect();
    // Beyond the largest shadow's reach (a blur of 12, 4 down).
    constexpr int clear = 20;
    struct Side
    {
        const char *name;
        QRect shaded;
        QRect card;
        // The most the shaded strip keeps of the card's brightness.
        double keeps;
    };
    const Side sides[] = {
        { "below", QRect(box.left() + box.width() / 4, box.bottom() + 2, box.width() / 2, 2),
            QRect(box.left() + box.width() / 4, box.bottom() + clear, box.width() / 2, 2), 0.95 },
        { "beside", QRect(box.left() - 3, box.top() + box.height() / 4, 2, box.height() / 2),
            QRect(box.left() - clear - 2, box.top() + box.height() / 4, 2, box.height() / 2), 0.99 },
    };
    for (const Side &side : sides) {
        ASSERT_TRUE(frame.rect().contains(side.card)) << side.name << " lies outside the window";
        const double card = brightness(frame, side.card);
        const double shaded = brightness(frame, side.shaded);
        EXPECT_LT(shaded, card * side.keeps)
            << "no shadow " << side.name << " the popup: " << shaded << " there, " << card << " on the card";
    }
}

std::vector<Look> looks()
{
    std::vector<Look> all;
    for (const Case &popup : cases) {
        for (bool dark : { false, true })
            all.push_back({ popup, dark });
    }
    return all;
}

INSTANTIATE_TEST_SUITE_P(
    OnACard, PopupShadow, testing::ValuesIn(looks()), [](const testing::TestParamInfo<Look> &info) {
        return std::string(info.param.popup.name) + (info.param.dark ? "Dark" : "Light");
    });

} // namespace
