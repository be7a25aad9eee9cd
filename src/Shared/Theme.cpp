#include "Shared/Theme.h"

#include "Shared/Appearance.h"

#include <QQmlEngine>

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
