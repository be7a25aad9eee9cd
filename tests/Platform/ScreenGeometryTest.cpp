/*
 * Tests the screen helpers that the notch alert uses. It checks how a notch declaration like
 * "185x32" is parsed, how ScreenGeometry picks the notch screen and the active screen from a
 * FakeScreenSource, and where NotchAlertGeometry and NotchAlertPanel place the alert on a screen.
 * Screens come from the screen helper: a name, a geometry, then optionally a top inset and a notch
 * size.
 */
#include "Support/FakeScreenSource.h"
#include "Features/NotchAlert/NotchAlertGeometry.h"
#include "Features/NotchAlert/NotchAlertPanel.h"

#include <gtest/gtest.h>

TEST(ScreenGeometry, NotchDeclarationNeedsTwoPositiveNumbers)
{
    EXPECT_EQ(QtScreenSource::parseNotchDeclaration(QStringLiteral("185x32")), QSize(185, 32));
    // Surrounding spaces and a capital X are accepted. Zero, negative, missing, extra or
    // fractional parts are all rejected.
    EXPECT_EQ(QtScreenSource::parseNotchDeclaration(QStringLiteral(" 200 X 37 ")), QSize(200, 37));
    for (const char *bad :
        { "", "185", "185x", "x32", "0x32", "185x0", "-5x32", "185x32x2", "wide", "1.5x2" })
        EXPECT_EQ(QtScreenSource::parseNotchDeclaration(QString::fromLatin1(bad)), std::nullopt) << bad;
}

TEST(ScreenGeometry, NotchOnlyWithPositiveSize)
{
    EXPECT_EQ(ScreenGeometry::notchSize(screen("a", { 0, 0, 1512, 982 }, 0, QSize(185, 32))), QSize(185, 32));
    EXPECT_EQ(ScreenGeometry::notchSize(screen("b", { 0, 0, 1920, 1080 })), std::nullopt);
    ScreenDescription flat = screen("c", { 0, 0, 1920, 1080 });
    flat.notch = QRect(800, 0, 185, 0);
    // A notch rectangle with zero height counts as no notch.
    EXPECT_EQ(ScreenGeometry::notchSize(flat), std::nullopt);
}

TEST(ScreenGeometry, NotchScreenIsTheFirstWithANotch)
{
    FakeScreenSource source;
    EXPECT_EQ(ScreenGeometry::notchScreen(source), std::nullopt);
    source.list
        = { screen("left", { 0, 0, 1920, 1080 }), screen("laptop", { 1920, 0, 1512, 982 }, 0, QSize(185, 32)),
              screen("other", { 3432, 0, 1512, 982 }, 0, QSize(200, 32)) };
    EXPECT_EQ(ScreenGeometry::notchScreen(source)->name, "laptop");
    // The notch is centred on its screen's top edge: (1512 − 185) / 2 = 663.5 is truncated to 663,
    // which is then offset by the screen's x of 1920.
    EXPECT_EQ(ScreenGeometry::notchScreen(source)->notch, QRect(1920 + 663, 0, 185, 32));
}

TEST(ScreenGeometry, ActiveScreenIsUnderThePointerElseTheMainOne)
{
    FakeScreenSource source;
    EXPECT_EQ(ScreenGeometry::activeScreen(source), std::nullopt);
    source.list = { screen("left", { 0, 0, 1920, 1080 }), screen("right", { 1920, 0, 1280, 800 }) };
    source.main = source.list.first();
    struct Case
    {
        QPoint pointer;
        const char *expected;
    };
    // Containment includes the left and top edges and excludes the right and bottom ones. x 3200
    // is 1920 + 1280, and y 800 is the right screen's height, so both fall back to source.main.
    for (const Case &c : { Case { { 10, 10 }, "left" }, Case { { 1919, 1079 }, "left" },
             Case { { 1920, 0 }, "right" }, Case { { 3199, 799 }, "right" },
             // The right and bottom edges lie outside: back to the main screen.
             Case { { 3200, 10 }, "left" }, Case { { 2000, 800 }, "left" } }) {
        source.pointer = c.pointer;
        EXPECT_EQ(ScreenGeometry::activeScreen(source)->name, c.expected)
            << c.pointer.x() << "," << c.pointer.y();
    }
}

TEST(NotchAlertGeometry, FromAScreenWithANotch)
{
    // With a notch, the expected menuBarHeight is 24 even though the inset is 37, and top()
    // follows the notch height of 32.
    const NotchAlertGeometry geometry
        = NotchAlertGeometry::forScreen(screen("laptop", { 0, 0, 1512, 982 }, 37, QSize(185, 32)));
    EXPECT_EQ(geometry.notchSize, QSizeF(185, 32));
    EXPECT_EQ(geometry.menuBarHeight, 24);
    EXPECT_EQ(geometry.restingWidth, std::nullopt);
    EXPECT_EQ(geometry.style, AlertStyle::Full);
    EXPECT_EQ(geometry.top(), 32);
}

TEST(NotchAlertGeometry, WithoutANotchTheTopPanelIsTheInset)
{
    // Without a notch, menuBarHeight takes the third argument. With no inset it falls back to 24,
    // which top() also returns.
    EXPECT_EQ(NotchAlertGeometry::forScreen(screen("a", { 0, 0, 1920, 1080 }, 32)).menuBarHeight, 32);
    EXPECT_EQ(NotchAlertGeometry::forScreen(screen("a", { 1920, 100, 1920, 1080 }, 27)).menuBarHeight, 27);
    // No panel along the top edge (or one that hides itself).
    const NotchAlertGeometry bare = NotchAlertGeometry::forScreen(screen("b", { 0, 0, 1920, 1080 }));
    EXPECT_EQ(bare.notchSize, std::nullopt);
    EXPECT_EQ(bare.menuBarHeight, 24);
    EXPECT_EQ(bare.top(), 24);
}

TEST(NotchAlertGeometry, PanelSitsAtTheTopCentreOfItsScreen)
{
    const ScreenDescription right = screen("right", { 1920, 0, 1280, 800 }, 28);
    NotchAlertGeometry geometry = NotchAlertGeometry::forScreen(right);
    // The panel is centred horizontally: (1280 − 468) / 2 = 406 for Full and (1280 − 440) / 2 =
    // 420 for Compact. Its height is the 28 inset plus 180 or 80.
    EXPECT_EQ(NotchAlertPanel::frameOn(right, geometry), QRect(1920 + 406, 0, 468, 28 + 180));
    geometry.style = AlertStyle::Compact;
    EXPECT_EQ(NotchAlertPanel::frameOn(right, geometry), QRect(1920 + 420, 0, 440, 28 + 80));
}
