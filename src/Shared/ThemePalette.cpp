#include "Shared/ThemePalette.h"

namespace {

QColor rgb(int r, int g, int b, qreal alpha = 1.0)
{
    QColor color(r, g, b);
    color.setAlphaF(float(alpha));
    return color;
}

} // namespace

ThemePalette::ThemePalette(bool dark, QObject *parent)
    : QObject(parent)
    , m_dark(dark)
{
    // Every text colour reads at 4.5:1 or more on the window, the card and
    // (dark) the welcome and hero surfaces; ThemeTest keeps it so.
    if (!dark) {
        windowBackground = rgb(228, 237, 247);
        glow = rgb(223, 245, 236);
        card = rgb(255, 255, 255);
        cardEdge = rgb(28, 42, 68, 0.08);
        textPrimary = rgb(28, 42, 68);
        textSecondary = rgb(74, 88, 110);
        textTertiary = rgb(94, 106, 126);
        accent = rgb(13, 116, 88);
        accentTint = rgb(217, 244, 232);
        onAccent = rgb(255, 255, 255);
        skyAccent = rgb(28, 100, 180);
        track = rgb(219, 227, 235);
        placeholder = rgb(219, 227, 235);
        now = rgb(196, 48, 38);
        focusRing = skyAccent;
        warning = rgb(160, 80, 0);
    } else {
        windowBackground = rgb(8, 12, 23);
        glow = rgb(102, 235, 173, 0.06);
        card = rgb(22, 29, 45);
        cardEdge = rgb(255, 255, 255, 0.07);
        textPrimary = rgb(242, 244, 248);
        textSecondary = rgb(176, 184, 202);
        // Light enough for the hero band where its glows lighten it most.
        textTertiary = rgb(164, 174, 196);
        accent = rgb(102, 235, 173);
        accentTint = rgb(102, 235, 173, 0.12);
        onAccent = rgb(11, 18, 34);
        skyAccent = rgb(115, 189, 255);
        track = rgb(255, 255, 255, 0.1);
        placeholder = rgb(255, 255, 255, 0.04);
        now = rgb(255, 107, 95);
        focusRing = skyAccent;
        warning = rgb(255, 159, 10);
    }
}
