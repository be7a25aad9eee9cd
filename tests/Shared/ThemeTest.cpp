#include "Shared/Theme.h"
#include "Domain/AppearanceRules.h"
#include "Shared/Appearance.h"
#include "Support/CaseName.h"
#include "Support/FakeAppearanceSource.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <optional>

namespace {

struct SchemeCase
{
    const char *name;
    std::optional<uint> portal;
    QColor paletteWindow;
    bool dark;
};

class AppearanceRulesTest : public ::testing::TestWithParam<SchemeCase>
{
};

TEST_P(AppearanceRulesTest, PortalDecidesElsePaletteLightness)
{
    const SchemeCase c = GetParam();
    const auto lightness
        = c.paletteWindow.isValid() ? std::optional(c.paletteWindow.lightnessF()) : std::nullopt;
    EXPECT_EQ(AppearanceRules::isDark(c.portal, lightness), c.dark);
}

INSTANTIATE_TEST_SUITE_P(Cases, AppearanceRulesTest,
    ::testing::Values(SchemeCase { "portalDarkOverLightPalette", 1u, QColor(Qt::white), true },
        SchemeCase { "portalLightOverDarkPalette", 2u, QColor(Qt::black), false },
        SchemeCase { "noPreferenceDarkPalette", 0u, QColor(30, 30, 30), true },
        SchemeCase { "noPreferenceLightPalette", 0u, QColor(240, 240, 240), false },
        SchemeCase { "unknownPreferenceDarkPalette", 7u, QColor(30, 30, 30), true },
        SchemeCase { "noPortalDarkPalette", std::nullopt, QColor(20, 20, 40), true },
        SchemeCase { "noPortalLightPalette", std::nullopt, QColor(239, 239, 239), false },
        SchemeCase { "noPortalInvalidPalette", std::nullopt, QColor(), false }),
    CaseName());

class ThemeTest : public ::testing::Test
{
protected:
    void SetUp() override { Appearance::instance()->setSource(&source); }
    void TearDown() override { Appearance::instance()->setSource(nullptr); }

    FakeAppearanceSource source;
};

TEST_F(ThemeTest, ColorsFollowTheAppearanceAndNotifyOnlyOnChange)
{
    Theme *theme = Theme::instance();
    QSignalSpy spy(theme, &Theme::colorsChanged);
    EXPECT_EQ(theme->colors(), theme->light());
    source.setDark(true);
    EXPECT_EQ(theme->colors(), theme->dark());
    EXPECT_EQ(theme->surfaces().background, QColor(8, 12, 23));
    source.setReducesMotion(true);
    EXPECT_EQ(spy.count(), 1);
    EXPECT_TRUE(Appearance::instance()->reducesMotion());
}

TEST_F(ThemeTest, DynamicColoursHaveTheirTwoValues)
{
    const ThemePalette *light = Theme::instance()->light();
    const ThemePalette *dark = Theme::instance()->dark();
    EXPECT_EQ(light->windowBackground, QColor(228, 237, 247));
    EXPECT_EQ(dark->accent, QColor(102, 235, 173));
    EXPECT_EQ(light->glow.alpha(), 255);
    EXPECT_NEAR(dark->glow.alphaF(), 0.06, 0.005);
    EXPECT_EQ(dark->glow.rgb(), dark->accent.rgb());
    EXPECT_NEAR(dark->accentTint.alphaF(), 0.12, 0.005);
    EXPECT_EQ(light->cardEdge.rgb(), light->textPrimary.rgb());
    EXPECT_NEAR(light->cardEdge.alphaF(), 0.08, 0.005);
    EXPECT_EQ(dark->onAccent, QColor(11, 18, 34));
    EXPECT_EQ(light->now, QColor(196, 48, 38));
}

TEST_F(ThemeTest, FixedColoursAreFractions)
{
    EXPECT_NEAR(Theme::mint().greenF(), 0.92, 0.001);
    EXPECT_NEAR(Theme::sky().redF(), 0.45, 0.001);
    EXPECT_NEAR(Theme::navy().greenF(), 0.165, 0.001);
    EXPECT_NE(Theme::mint(), Theme::instance()->dark()->accent);
}

TEST_F(ThemeTest, WelcomeSurfacesAreDarkEitherWay)
{
    const ThemeSurfaces light = Theme::welcomeSurfaces(false);
    EXPECT_EQ(light.background, QColor(28, 42, 68));
    EXPECT_EQ(light.card, QColor(38, 55, 85));
    EXPECT_NEAR(light.cardBorder.alphaF(), 0.08, 0.005);
    const ThemeSurfaces dark = Theme::welcomeSurfaces(true);
    EXPECT_EQ(dark.background, QColor(9, 14, 24));
    EXPECT_EQ(dark.card, QColor(18, 26, 42));
    EXPECT_NEAR(dark.cardBorder.alphaF(), 0.06, 0.005);
    source.setDark(true);
    EXPECT_EQ(Theme::welcomeSurfaces(false), light);
}

// Every text colour against every surface it is drawn on, in both
// appearances: 4.5:1 at least, the least that small text needs to be read.
TEST_F(ThemeTest, EveryTextReadsOnEverySurfaceItStandsOn)
{
    struct Surface
    {
        QString name;
        QColor color;
    };
    const auto check
        = [](const ThemePalette *palette, const QList<Surface> &surfaces, const QStringList &texts) {
              for (const Surface &surface : surfaces) {
                  for (const QString &text : texts) {
                      const QColor color = palette->property(text.toLatin1()).value<QColor>();
                      ASSERT_TRUE(color.isValid()) << qPrintable(text);
                      EXPECT_GE(Theme::contrastRatio(color, surface.color), 4.5)
                          << (palette->isDark() ? "dark " : "light ") << qPrintable(text) << " on "
                          << qPrintable(surface.name);
                  }
              }
          };
    const QStringList texts { "textPrimary", "textSecondary", "textTertiary", "accent", "now", "skyAccent",
        "warning" };
    for (const ThemePalette *palette : { Theme::instance()->light(), Theme::instance()->dark() }) {
        const QColor window = palette->windowBackground;
        check(palette,
            { { "windowBackground", window }, { "glow", Theme::composite(palette->glow, window) },
                { "card", palette->card } },
            texts);
        // Labels of prominent buttons and selected pills; the Alpha badge.
        check(palette, { { "accent", palette->accent } }, { "onAccent" });
        // Warnings stand on a faint wash of their own colour.
        QColor wash = palette->warning;
        wash.setAlphaF(0.1f);
        check(palette, { { "warning wash", Theme::composite(wash, palette->card) } },
            { "warning", "textSecondary" });
        check(palette,
            { { "accentTint on card", Theme::composite(palette->accentTint, palette->card) },
                { "accentTint on window", Theme::composite(palette->accentTint, window) } },
            { "accent", "textPrimary" });
        // Disabled controls dim their texts, which then keep the 3:1 that
        // disabled text needs.
        for (const char *text : { "textPrimary", "textSecondary" }) {
            QColor dimmed = palette->property(text).value<QColor>();
            dimmed.setAlphaF(float(Theme::disabledOpacity()));
            for (const QColor &surface : { window, palette->card })
                EXPECT_GE(Theme::contrastRatio(dimmed, surface), 3.0)
                    << (palette->isDark() ? "dark " : "light ") << "disabled " << text;
        }
        // The focus ring stands beside texts and controls: it needs the 3:1
        // of a control's outline.
        EXPECT_GE(Theme::contrastRatio(palette->focusRing, window), 3.0);
        EXPECT_GE(Theme::contrastRatio(palette->focusRing, palette->card), 3.0);
    }
    // The always-dark places draw the dark palette: the welcome window on
    // either of its surface sets, and the hero band.
    QList<Surface> darkPlaces;
    for (bool systemIsDark : { false, true }) {
        const ThemeSurfaces welcome = Theme::welcomeSurfaces(systemIsDark);
        darkPlaces << Surface { "welcome background", welcome.background }
                   << Surface { "welcome card", welcome.card };
    }
    for (const QColor &stop : Theme::heroStops())
        darkPlaces << Surface { "hero band", stop };
    for (const Surface &place : darkPlaces)
        EXPECT_GE(Theme::contrastRatio(Theme::instance()->dark()->focusRing, place.color), 3.0)
            << "focus ring on " << qPrintable(place.name);
    check(Theme::instance()->dark(), darkPlaces,
        { "textPrimary", "textSecondary", "textTertiary", "accent", "warning" });
}

TEST_F(ThemeTest, ContrastRatioFollowsTheUsualDefinition)
{
    EXPECT_NEAR(Theme::contrastRatio(Qt::black, Qt::white), 21.0, 0.01);
    EXPECT_NEAR(Theme::contrastRatio(Qt::white, Qt::white), 1.0, 0.001);
    // Order does not matter; a translucent text is blended first.
    EXPECT_NEAR(Theme::contrastRatio(QColor(118, 118, 118), Qt::white), 4.54, 0.01);
    EXPECT_NEAR(Theme::contrastRatio(Qt::white, QColor(118, 118, 118)), 4.54, 0.01);
    QColor halfBlack(0, 0, 0);
    halfBlack.setAlphaF(0.5f);
    EXPECT_NEAR(Theme::contrastRatio(halfBlack, Qt::white),
        Theme::contrastRatio(QColor(128, 128, 128), Qt::white), 0.05);
}

} // namespace
