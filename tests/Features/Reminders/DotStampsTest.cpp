// The day timeline's dots and today's beads as their canvases paint them
// from images of their looks, against the same dots drawn as circles one by
// one.

#include "Features/Reminders/DotStamps.h"
#include "Features/Reminders/DayTimelineCanvas.h"
#include "Features/Reminders/TodayBeadsCanvas.h"
#include "Support/TestTime.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

const Calendar utc = Calendar::forZone(QStringLiteral("UTC"));

QDateTime at(int hour, int minute, int second = 0)
{
    return wall(utc, 2026, 6, 15, hour, minute, second);
}

TodayAlerts::Dot dot(const QDateTime &date, qint64 id, TodayAlerts::State state)
{
    return { date, { { id, QStringLiteral("Reminder"), state } } };
}

struct Difference
{
    int largest = 0; // of any channel of any pixel, in levels of 255
    double coverage = 0; // the alpha summed over the image, relative
};

Difference differenceOf(const QImage &a, const QImage &b)
{
    Difference difference;
    double alphaA = 0;
    double alphaB = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb one = a.pixel(x, y);
            const QRgb other = b.pixel(x, y);
            difference.largest = std::max({ difference.largest, std::abs(qRed(one) - qRed(other)),
                std::abs(qGreen(one) - qGreen(other)), std::abs(qBlue(one) - qBlue(other)),
                std::abs(qAlpha(one) - qAlpha(other)) });
            alphaA += qAlpha(one);
            alphaB += qAlpha(other);
        }
    }
    difference.coverage = alphaA > 0 ? std::abs(alphaA - alphaB) / alphaA : 0;
    return difference;
}

// `item` painted as the scene graph's painter node has it: scaled to the
// device's pixels, by the painter or by the image's ratio. `circles` adds a
// shear too small to move a pixel, which leaves the dots drawn as circles.
QImage paintItem(QQuickPaintedItem &item, double scale, bool imageRatio, bool circles)
{
    const int width = int(std::ceil(item.width() * scale));
    const int height = int(std::ceil(item.height() * scale));
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    if (imageRatio)
        image.setDevicePixelRatio(scale);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    if (!imageRatio)
        painter.scale(scale, scale);
    if (circles)
        painter.shear(0, 1e-6);
    item.paint(&painter);
    return image;
}

class DayTimelineCanvasPaint : public testing::Test
{
protected:
    DayTimelineCanvasPaint()
    {
        timeline.setCalendar(utc);
        timeline.setWidth(797.3);
        TodayAlerts::Day day;
        day.span = TodayAlerts::Interval { at(9, 0), at(17, 0) };
        // Every state, a minute and 7 seconds apart: each dot's centre falls
        // on another fraction of a pixel, and neighbours overlap.
        const TodayAlerts::State states[]
            = { TodayAlerts::State::Done, TodayAlerts::State::Missed, TodayAlerts::State::Coming };
        for (int i = 0; i < 60; ++i)
            day.dots.append(dot(at(9, 0).addSecs(67 * (i + 1)), i % 4 + 1, states[i % 3]));
        timeline.setDay(day);
    }

    // A canvas made for the timeline as it is: a canvas that sees the dots
    // change eases them on the wall clock, and two paints of it would not
    // show the same sizes.
    std::unique_ptr<DayTimelineCanvas> canvas()
    {
        auto made = std::make_unique<DayTimelineCanvas>();
        made->setPresentation(&timeline);
        made->setSize(QSizeF(797.3 + 2 * DayTimelineCanvas::overhang(), 60));
        made->setTrackColor(QColor(200, 200, 200));
        made->setElapsedColor(QColor(120, 120, 220));
        made->setDoneColor(QColor(52, 168, 83));
        made->setComingColor(QColor(140, 140, 150));
        made->setStrongComingColor(QColor(30, 30, 40));
        made->setMissedFillColor(QColor(255, 255, 255, 200));
        made->setMissedEdgeColor(QColor(234, 67, 53));
        return made;
    }

    DayTimelinePresentation timeline;
};

TEST_F(DayTimelineCanvasPaint, DotsLookAsCirclesDrawnOneByOne)
{
    struct Case
    {
        const char *name;
        double scale;
        bool imageRatio;
        qint64 highlighted;
    };
    const Case cases[] = {
        { "one to one", 1, false, 0 },
        { "a reminder highlighted: strong and faded dots", 1, false, 2 },
        { "scaled by the painter", 2, false, 2 },
        { "scaled by the image's ratio", 2, true, 0 },
        { "a fractional scale", 1.25, false, 3 },
    };
    for (const Case &one : cases) {
        SCOPED_TRACE(one.name);
        timeline.setHighlighted(one.highlighted);
        const std::unique_ptr<DayTimelineCanvas> painted = canvas();
        const QImage stamped = paintItem(*painted, one.scale, one.imageRatio, false);
        const QImage drawn = paintItem(*painted, one.scale, one.imageRatio, true);
        const Difference difference = differenceOf(stamped, drawn);
        // A centre lands within an eighth of a pixel of the circle's: edge
        // pixels differ by a fifth at most, and the ink in all by a few
        // parts in a thousand (rings of a few pixels by up to one in a
        // hundred). A dot a pixel off, or a tenth too large, differs by most
        // of the range.
        EXPECT_LE(difference.largest, 80);
        EXPECT_LT(difference.coverage, 0.02);
    }
}

TEST(TodayBeadsCanvasPaint, BeadsLookAsCirclesDrawnOneByOne)
{
    TodayBeadsCanvas beads;
    beads.setDoneColor(QColor(52, 168, 83));
    beads.setComingColor(QColor(140, 140, 150));
    beads.setMissedColor(QColor(234, 67, 53));
    QStringList states;
    for (int i = 0; i < 90; ++i)
        states << QStringList { QStringLiteral("done"), QStringLiteral("missed"),
            QStringLiteral("coming") }[i % 3];
    beads.setBeads(states);
    // A width whose beads fall on fractions of a pixel.
    beads.setSize(QSizeF(301.7, 80));
    for (const double scale : { 1.0, 1.5, 2.0 }) {
        SCOPED_TRACE(scale);
        const Difference difference
            = differenceOf(paintItem(beads, scale, false, false), paintItem(beads, scale, false, true));
        EXPECT_LE(difference.largest, 80);
        EXPECT_LT(difference.coverage, 0.02);
    }
}

TEST(DotStamps, KeepALookOnceAndStayBounded)
{
    QImage image(400, 40, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    DotStamps stamps;
    const DotStamps::Dot look { Qt::red, Qt::black, 8, 1.5 };
    {
        DotStamps::Painting dots(stamps, &painter);
        // The same look at whole pixels, and at another whole pixel's
        // quarter.
        for (int x = 10; x < 390; x += 10)
            dots.draw(QPointF(x + 0.5, 20.25), look);
        EXPECT_EQ(stamps.size(), 1);
        // A dot easing in size makes a look per frame: the collection starts
        // anew rather than growing.
        for (int frame = 0; frame < 1000; ++frame)
            dots.draw(QPointF(200, 20), { Qt::red, Qt::black, 5 + frame * 0.01, 1.5 });
        EXPECT_LE(stamps.size(), DotStamps::capacity);
    }
    // Nothing to draw: no look kept.
    DotStamps none;
    {
        DotStamps::Painting dots(none, &painter);
        for (const QPointF &center : { QPointF(qQNaN(), 10), QPointF(10, qInf()) })
            dots.draw(center, look);
        dots.draw(QPointF(10, 10), { Qt::red, Qt::black, 0, 0 });
    }
    EXPECT_EQ(none.size(), 0);
    // The painter is as it was.
    EXPECT_TRUE(painter.transform().isIdentity());
}

} // namespace
