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

} // namespace
