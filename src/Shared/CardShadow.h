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
// Qt Quick's software renderer paints every frame on the CPU. There the
// nine patches are stretched out once, by hand, into one image of the whole
// shadow at the item's size (all the cards of a grid share one), which the
// raster engine then copies straight to the window. Stretching at each frame
// went through its scaling path, pixel by pixel, and a scroll step over a
// screen of cards spent a sixth of its work there; a smoothed stretch was
// worse still, handed to Qt's thread pool in slices for anything taller
// than about a hundred rows.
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
    // The whole shadow of `size` device pixels, the patches' edges
    // stretched as the nine patches draw them; without its middle when
    // `hollow`.
    static QImage spread(const Patches &patches, QSize size, bool hollow);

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
