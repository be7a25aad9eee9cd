#pragma once

#include <QColor>
#include <QImage>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

// The soft shadow under a card: the item's rounded box, moved down by
// `verticalOffset` and blurred by a Gaussian of `blur` pixels' reach, in
// `color`. One small image of a blurred corner-to-corner box is made per
// look and stretched over any size as nine patches, where a blur effect
// cost every card two offscreen passes and shaders compiled at run time.
//
// Under Qt Quick's software renderer the patches are sampled at the nearest
// pixel, so the raster engine copies them straight to the window. A smoothed
// stretch goes through its span filler instead, which Qt hands to its thread
// pool in slices for anything taller than about a hundred rows: a screenful
// of cards woke the pool hundreds of times a frame, and a scroll step cost
// several times its painting. The stretched patches are one row or column
// of the image, so the nearest pixel draws them the same.
class CardShadow : public QQuickItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double cornerRadius READ cornerRadius WRITE setCornerRadius NOTIFY changed)
    Q_PROPERTY(double blur READ blur WRITE setBlur NOTIFY changed)
    Q_PROPERTY(double verticalOffset READ verticalOffset WRITE setVerticalOffset NOTIFY changed)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY changed)
    // The box in front is opaque: the middle patch, which only it would
    // cover, is not drawn.
    Q_PROPERTY(bool hollow READ hollow WRITE setHollow NOTIFY changed)

public:
    // The blurred box in device pixels: `margin` is how far the shadow
    // reaches beyond the box, `corner` the size of each corner patch; the
    // image is 2 * corner + 1 square, its middle row and column the edges
    // that stretch.
    struct Patches
    {
        QImage image;
        int margin = 0;
        int corner = 0;
    };
    static Patches render(double cornerRadius, double blur, const QColor &color, double devicePixelRatio);

    explicit CardShadow(QQuickItem *parent = nullptr);

    double cornerRadius() const { return m_cornerRadius; }
    void setCornerRadius(double radius);
    double blur() const { return m_blur; }
    void setBlur(double blur);
    double verticalOffset() const { return m_verticalOffset; }
    void setVerticalOffset(double offset);
    QColor color() const { return m_color; }
    void setColor(const QColor &color);
    bool hollow() const { return m_hollow; }
    void setHollow(bool hollow);

signals:
    void changed();

protected:
    QSGNode *updatePaintNode(QSGNode *old, UpdatePaintNodeData *) override;

private:
    template<typename T> void assign(T &member, const T &value);

    double m_cornerRadius = 0;
    double m_blur = 6;
    double m_verticalOffset = 0;
    QColor m_color = QColor(0, 0, 0, 25);
    bool m_hollow = false;
};
