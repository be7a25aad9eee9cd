#pragma once

#include <QColor>
#include <QHash>
#include <QImage>
#include <QPointF>
#include <QTransform>

class QPainter;

// Small filled circles, as the day timeline and today's beads draw hundreds
// of them, each look made once as an image and copied where its dots go. An
// antialiased circle drawn anew costs the raster engine a path of its own,
// and a day with hundreds of alert times spent most of a frame on them. A
// look is kept by its colours, its size in device pixels and the quarter
// pixel its centre falls on, so a copy lands within an eighth of a pixel of
// where the circle would be drawn.
class DotStamps
{
public:
    // An edge lies inside the circle, as a border does; a transparent fill
    // leaves a ring.
    struct Dot
    {
        QColor fill;
        QColor edge;
        double diameter = 0;
        double edgeWidth = 0;
    };

    // Dots drawn on `painter` in its own coordinates while it lives: copies
    // of their looks where the painter only moves and scales evenly (its
    // transform is off meanwhile), circles anywhere else. The painter's
    // opacity applies.
    class Painting
    {
    public:
        Painting(DotStamps &stamps, QPainter *painter);
        ~Painting();
        Painting(const Painting &) = delete;
        Painting &operator=(const Painting &) = delete;

        void draw(const QPointF &center, const Dot &dot);

    private:
        DotStamps &m_stamps;
        QPainter *m_painter;
        QTransform m_toDevice;
        // What the device scales by with the transform off.
        double m_ratio = 1;
        bool m_stamped = false;
    };

    // Looks kept at once; more start the collection anew. A dot easing in
    // size makes a look per frame.
    static constexpr int capacity = 256;
    int size() const { return int(m_images.size()); }

private:
    struct Key
    {
        QRgb fill = 0;
        QRgb edge = 0;
        // Sixteenths of a device pixel.
        int diameter = 0;
        int edgeWidth = 0;
        // Quarters of a pixel.
        int phaseX = 0;
        int phaseY = 0;
        // The device's pixels per point the image is made for, in
        // sixteenths.
        int ratio = 16;

        friend bool operator==(const Key &, const Key &) = default;
        friend size_t qHash(const Key &key, size_t seed = 0)
        {
            return qHashMulti(
                seed, key.fill, key.edge, key.diameter, key.edgeWidth, key.phaseX, key.phaseY, key.ratio);
        }
    };

    // `dot` centred at `center`, both in device pixels, on a painter with
    // its transform reset, whose device scales by `ratio`.
    void stamp(QPainter *painter, double ratio, const QPointF &center, const Dot &dot);
    static QImage make(const Key &key);
    static void drawCircle(QPainter *painter, const QPointF &center, const Dot &dot);

    QHash<Key, QImage> m_images;
};
