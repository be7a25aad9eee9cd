#include "Shared/Theme.h"

#include "Shared/Appearance.h"

#include <QQmlEngine>

#include <cmath>

Theme::Theme()
    : m_light(new ThemePalette(false, this))
    , m_dark(new ThemePalette(true, this))
{
    connect(Appearance::instance(), &Appearance::isDarkChanged, this, &Theme::colorsChanged);
}

Theme *Theme::instance()
{
    static Theme *shared = new Theme;
    return shared;
}

Theme *Theme::create(QQmlEngine *, QJSEngine *)
{
    Theme *shared = instance();
    QQmlEngine::setObjectOwnership(shared, QQmlEngine::CppOwnership);
    return shared;
}

ThemePalette *Theme::colors() const
{
    return Appearance::instance()->isDark() ? m_dark : m_light;
}

ThemeSurfaces Theme::surfacesOf(const ThemePalette *palette)
{
    return { palette->windowBackground, palette->card, palette->cardEdge };
}

ThemeSurfaces Theme::welcomeSurfaces(bool systemIsDark)
{
    QColor border = Qt::white;
    if (systemIsDark) {
        border.setAlphaF(0.06f);
        return { QColor(9, 14, 24), QColor(18, 26, 42), border };
    }
    border.setAlphaF(0.08f);
    return { QColor(28, 42, 68), QColor(38, 55, 85), border };
}

QList<QColor> Theme::heroStops()
{
    return { QColor::fromRgbF(0.05f, 0.07f, 0.13f), QColor::fromRgbF(0.09f, 0.13f, 0.23f) };
}

QColor Theme::composite(const QColor &top, const QColor &below)
{
    const float a = top.alphaF();
    return QColor::fromRgbF(top.redF() * a + below.redF() * (1 - a),
        top.greenF() * a + below.greenF() * (1 - a), top.blueF() * a + below.blueF() * (1 - a));
}

namespace {

// Relative luminance of an opaque sRGB colour.
qreal luminance(const QColor &color)
{
    const auto channel
        = [](qreal c) { return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(color.redF()) + 0.7152 * channel(color.greenF())
        + 0.0722 * channel(color.blueF());
}

} // namespace

qreal Theme::contrastRatio(const QColor &text, const QColor &surface)
{
    const QColor opaqueSurface = QColor(surface.rgb());
    const qreal a = luminance(composite(text, opaqueSurface));
    const qreal b = luminance(opaqueSurface);
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}
