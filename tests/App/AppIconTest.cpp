#include "App/AppIcon.h"

#include <gtest/gtest.h>

// Every window's icon: the desktop entry's mark at the sizes window managers
// ask for, drawn on a rounded square with its corners left clear.
TEST(AppIcon, DrawsTheMarkAtEverySize)
{
    const QIcon icon = AppIcon::icon();
    for (const int size : { 16, 32, 48, 256 })
        EXPECT_EQ(icon.pixmap(size, size).size(), QSize(size, size)) << size;

    const QImage large = AppIcon::image(256);
    EXPECT_EQ(qAlpha(large.pixel(2, 2)), 0) << "a clear corner";
    EXPECT_EQ(QColor(large.pixel(128, 128)), QColor(0x1c, 0x2a, 0x44)) << "the dot where the hands meet";
    const QColor top(large.pixel(128, 30));
    const QColor bottom(large.pixel(128, 226));
    EXPECT_GT(top.green(), bottom.green()) << "mint above, blue below";
    EXPECT_LT(top.blue(), bottom.blue());
}
