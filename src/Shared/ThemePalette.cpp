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
    if (!dark) {
        windowBackground = rgb(228, 237, 247);
        glow = rgb(223, 245, 236);
        card = rgb(255, 255, 255);
        cardEdge = rgb(28, 42, 68, 0.08);
        textPrimary = rgb(28, 42, 68);
        textSecondary = rgb(90, 106, 128);
        textTertiary = rgb(151, 164, 182);
        accent = rgb(26, 148, 112);
        accentTint = rgb(217, 244, 232);
        onAccent = rgb(255, 255, 255);
        skyAccent = rgb(47, 127, 216);
        track = rgb(219, 227, 235);
        placeholder = rgb(219, 227, 235);
        now = rgb(229, 72, 61);
    } else {
        windowBackground = rgb(8, 12, 23);
        glow = rgb(102, 235, 173, 0.06);
        card = rgb(22, 29, 45);
        cardEdge = rgb(255, 255, 255, 0.07);
        textPrimary = rgb(242, 244, 248);
        textSecondary = rgb(143, 153, 173);
        textTertiary = rgb(86, 96, 118);
        accent = rgb(102, 235, 173);
        accentTint = rgb(102, 235, 173, 0.12);
        onAccent = rgb(11, 18, 34);
        skyAccent = rgb(115, 189, 255);
        track = rgb(255, 255, 255, 0.1);
        placeholder = rgb(255, 255, 255, 0.04);
        now = rgb(255, 107, 95);
    }
}
