#include "Shared/CardShadow.h"

#include <gtest/gtest.h>

#include <QColor>

#include <cmath>

namespace {

double alphaAt(const CardShadow::Patches &patches, int x, int y)
{
    return qAlpha(patches.image.pixel(x, y)) / 255.0;
}

struct Look
{
    double cornerRadius;
    double blur;
    double devicePixelRatio;
};

class CardShadowLooks : public testing::TestWithParam<Look>
{
};

// The middle row and column are what stretches along a card's edges: they
// must hold the straight edge's profile, the box's edge half shaded, its
// inside fully, the image's rim not at all.
TEST_P(CardShadowLooks, TheStretchedEdgeIsAStraightBlurredEdge)
{
    const Look look = GetParam();
    const QColor color(20, 30, 40, 51);
    const CardShadow::Patches patches
        = CardShadow::render(look.cornerRadius, look.blur, color, look.devicePixelRatio);
    const int size = patches.image.width();
    ASSERT_EQ(size, patches.image.height());
    ASSERT_EQ(size, 2 * patches.corner + 1);
    EXPECT_EQ(patches.margin, int(std::ceil(look.blur * look.devicePixelRatio)));

    const int middle = patches.corner;
    const double full = color.alphaF();
    EXPECT_NEAR(alphaAt(patches, middle, middle), full, 0.01);
    EXPECT_LT(alphaAt(patches, middle, 0), 0.02 * full + 1 / 255.0);
    // The box's edge lies between pixels margin - 1 and margin.
    const double edge
        = (alphaAt(patches, middle, patches.margin - 1) + alphaAt(patches, middle, patches.margin)) / 2;
    EXPECT_NEAR(edge, full / 2, 0.08 * full + 1 / 255.0);
    // The neighbours of the middle row and column draw the same edge, so
    // stretching them leaves no seam; the four sides are alike.
    for (int i = 0; i < size; ++i) {
        EXPECT_NEAR(alphaAt(patches, middle - 1, i), alphaAt(patches, middle, i), 1.5 / 255.0);
        EXPECT_NEAR(alphaAt(patches, i, middle), alphaAt(patches, middle, i), 1.5 / 255.0);
        EXPECT_NEAR(alphaAt(patches, middle, size - 1 - i), alphaAt(patches, middle, i), 1.5 / 255.0);
    }
    // Premultiplied in the given colour.
    const QRgb inside = patches.image.pixel(middle, middle);
    EXPECT_NEAR(qRed(inside), 20 * full, 1);
    EXPECT_NEAR(qBlue(inside), 40 * full, 1);
}

INSTANTIATE_TEST_SUITE_P(CardShadow, CardShadowLooks,
    testing::Values(Look { 14, 6, 1 }, Look { 14, 10, 1 }, Look { 10, 6, 2 }, Look { 0, 3, 1 }));

TEST(CardShadow, NoBlurIsTheBoxItself)
{
    const CardShadow::Patches patches = CardShadow::render(0, 0, QColor(0, 0, 0, 255), 1);
    EXPECT_EQ(patches.margin, 0);
    EXPECT_NEAR(alphaAt(patches, 0, 0), 1.0, 0.01);
}

TEST(CardShadow, NonsenseSizesMakeASmallShadowNotACrash)
{
    const CardShadow::Patches patches = CardShadow::render(std::nan(""), -4, QColor(0, 0, 0, 128), 0);
    EXPECT_EQ(patches.margin, 0);
    EXPECT_EQ(patches.image.width(), 1);
}

// Under the software renderer the shadow is drawn whole, made at the card's
// size: it must be what the nine patches stretched over that size draw.
TEST(CardShadow, TheWholeShadowIsThePatchesStretched)
{
    const CardShadow::Patches patches = CardShadow::render(14, 6, QColor(20, 30, 40, 51), 1);
    const int corner = patches.corner;
    const int side = patches.image.width();
    const QSize size(300, 170);

    for (const bool hollow : { false, true }) {
        SCOPED_TRACE(hollow ? "hollow" : "filled");
        const QImage whole = CardShadow::spread(patches, size, hollow);
        ASSERT_EQ(whole.size(), size);
        // The corners as they are.
        for (const int d : { 0, corner / 2, corner - 1 }) {
            EXPECT_EQ(whole.pixel(d, d), patches.image.pixel(d, d));
            EXPECT_EQ(whole.pixel(size.width() - 1 - d, size.height() - 1 - d),
                patches.image.pixel(side - 1 - d, side - 1 - d));
        }
        // The edges are the middle column and row, all along.
        for (const int x : { corner, size.width() / 2, size.width() - corner - 1 }) {
            for (const int d : { 0, patches.margin, corner - 1 }) {
                EXPECT_EQ(whole.pixel(x, d), patches.image.pixel(corner, d));
                EXPECT_EQ(whole.pixel(x, size.height() - 1 - d), patches.image.pixel(corner, side - 1 - d));
            }
        }
        for (const int y : { corner, size.height() / 2, size.height() - corner - 1 })
            EXPECT_EQ(whole.pixel(size.width() - 1, y), patches.image.pixel(side - 1, corner));
        // The middle is left out only when the card in front covers it.
        const QRgb middle = whole.pixel(size.width() / 2, size.height() / 2);
        EXPECT_EQ(middle, hollow ? QRgb(0) : patches.image.pixel(corner, corner));
    }
}

// A box smaller than two corners takes half the room for each, and a
// nonsense size still makes an image.
TEST(CardShadow, ASmallWholeShadowSharesItsRoomBetweenTheCorners)
{
    const CardShadow::Patches patches = CardShadow::render(14, 6, QColor(0, 0, 0, 255), 1);
    const QImage small = CardShadow::spread(patches, QSize(20, 30), true);
    ASSERT_EQ(small.size(), QSize(20, 30));
    EXPECT_EQ(small.pixel(9, 0), patches.image.pixel(9, 0));
    EXPECT_EQ(small.pixel(10, 0), patches.image.pixel(patches.image.width() - 10, 0));

    EXPECT_EQ(CardShadow::spread(patches, QSize(0, -3), false).size(), QSize(1, 1));
}

} // namespace
