#pragma once

#include "Shared/ThemePalette.h"
#include "Shared/ThemeSurfaces.h"

#include <QColor>
#include <QObject>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

// The application's palette: the dynamic colours of the light and the dark
// appearance, the three fixed colours and the surfaces. `colors` and `surfaces`
// follow the current appearance; a subtree that is always dark reads `dark`.
class Theme : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(ThemePalette *light READ light CONSTANT)
    Q_PROPERTY(ThemePalette *dark READ dark CONSTANT)
    Q_PROPERTY(ThemePalette *colors READ colors NOTIFY colorsChanged)
    Q_PROPERTY(ThemeSurfaces surfaces READ surfaces NOTIFY colorsChanged)
    Q_PROPERTY(QColor mint READ mint CONSTANT)
    Q_PROPERTY(QColor sky READ sky CONSTANT)
    Q_PROPERTY(QColor navy READ navy CONSTANT)
    Q_PROPERTY(qreal disabledOpacity READ disabledOpacity CONSTANT)
public:
    static Theme *instance();
    static Theme *create(QQmlEngine *, QJSEngine *);

    ThemePalette *light() const { return m_light; }
    ThemePalette *dark() const { return m_dark; }
    ThemePalette *colors() const;
    ThemeSurfaces surfaces() const { return surfacesOf(colors()); }

    static QColor mint() { return QColor::fromRgbF(0.40f, 0.92f, 0.68f); }
    static QColor sky() { return QColor::fromRgbF(0.45f, 0.74f, 1.0f); }
    static QColor navy() { return QColor::fromRgbF(0.11f, 0.165f, 0.267f); }

    // How much of a disabled control shows: its primary and secondary texts
    // keep the 3:1 that disabled text needs.
    static qreal disabledOpacity() { return 0.7; }

    Q_INVOKABLE ThemePalette *paletteFor(bool isDark) const { return isDark ? m_dark : m_light; }
    // The default surfaces of one palette.
    static ThemeSurfaces surfacesOf(const ThemePalette *palette);
    // The welcome window's fixed surfaces: dark whatever the appearance.
    Q_INVOKABLE static ThemeSurfaces welcomeSurfaces(bool systemIsDark);
    // The two stops of the hero band's gradient, darkest first; texts on the
    // band stand on anything between them.
    static QList<QColor> heroStops();

    // `top` drawn over the opaque `below`, as the eye sees it.
    static QColor composite(const QColor &top, const QColor &below);
    // The contrast ratio (1 to 21) of `text` drawn on the opaque `surface`,
    // a translucent text first blended onto the surface.
    static qreal contrastRatio(const QColor &text, const QColor &surface);

signals:
    void colorsChanged();

private:
    Theme();

    ThemePalette *m_light;
    ThemePalette *m_dark;
};
