/*
 * Compares, at each presented frame, the card outline computed from the backdrop item with the
 * rectangles the X server reports for the window's input and bounding shapes, both taken in root
 * coordinates. The constructor hooks frameSwapped to framePresented, which counts frames and
 * records one line per mismatch. reset clears the count and the list, and firstMismatches joins at
 * most four of those lines for a report. matchesNow can also be called directly, between frames.
 */
#include "Support/ShapeFollowWatch.h"

#include "Features/NotchAlert/NotchShape.h"
#include "Features/NotchAlert/NotchShapeItem.h"

#include <QDebug>
#include <QGuiApplication>
#include <QQuickWindow>

#include <xcb/shape.h>
#include <xcb/xcb.h>

#include <cstdlib>

namespace {

// Null when the application does not run on the xcb platform, so serverShape then returns an empty
// region instead of querying the server.
xcb_connection_t *connection()
{
    auto *native = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return native ? native->connection() : nullptr;
}

// Short report text: the region's bounding rectangle and its rectangle count, or "nothing" for an
// empty region.
QString describe(const QRegion &region)
{
    return region.isEmpty() ? QStringLiteral("nothing")
                            : QStringLiteral("%1 in %2 rectangles")
                                  .arg(QDebug::toString(region.boundingRect()))
                                  .arg(region.rectCount());
}

} // namespace

ShapeFollowWatch::ShapeFollowWatch(QQuickWindow &window, NotchShapeItem &backdrop, bool shaped)
    : m_window(window)
    , m_backdrop(&backdrop)
    , m_shaped(shaped)
{
    // Direct: under the GUI-thread render loops the frame just presented is
    // the items' present state.
    connect(
        &window, &QQuickWindow::frameSwapped, this, &ShapeFollowWatch::framePresented, Qt::DirectConnection);
}

void ShapeFollowWatch::reset()
{
    m_frames = 0;
    m_mismatches.clear();
}

QString ShapeFollowWatch::firstMismatches() const
{
    return m_mismatches.mid(0, 4).join(QStringLiteral("; "));
}

QRegion ShapeFollowWatch::drawnCard() const
{
    // No size, or any hidden or fully transparent item on the way from the backdrop up through its
    // parents, means nothing is drawn, so the expected shape is empty.
    if (!m_backdrop || m_backdrop->width() <= 0 || m_backdrop->height() <= 0)
        return {};
    for (const QQuickItem *item = m_backdrop; item; item = item->parentItem()) {
        if (!item->isVisible() || item->opacity() <= 0)
            return {};
    }
    // The backdrop's rectangle as drawn, and the notch shape over it.
    const QRectF card(m_backdrop->mapToScene(QPointF(0, 0)), m_backdrop->size());
    const QPainterPath path = NotchShape::path(card, m_backdrop->topRadius(), m_backdrop->bottomRadius());
    // The path's fill polygon, rounded to integer points, gives a region in scene (window)
    // coordinates; adding the window's position moves it into root coordinates, as serverShape
    // does.
    return QRegion(path.toFillPolygon().toPolygon(), Qt::WindingFill).translated(m_window.position());
}

QRegion ShapeFollowWatch::serverShape(bool bounding) const
{
    xcb_connection_t *c = connection();
    if (!c)
        return {};
    const xcb_window_t window = xcb_window_t(m_window.winId());
    // A blocking round trip to the server; a failed request yields a null reply and so an empty
    // region.
    xcb_shape_get_rectangles_reply_t *reply = xcb_shape_get_rectangles_reply(c,
        xcb_shape_get_rectangles(c, window, bounding ? XCB_SHAPE_SK_BOUNDING : XCB_SHAPE_SK_INPUT), nullptr);
    if (!reply)
        return {};
    QRegion region;
    const xcb_rectangle_t *rects = xcb_shape_get_rectangles_rectangles(reply);
    const int count = xcb_shape_get_rectangles_rectangles_length(reply);
    // The server reports device pixels; dividing each value by the device pixel ratio brings them
    // to the logical pixels drawnCard uses, e.g. a rectangle at x 300, width 80 at ratio 2 becomes
    // x 150, width 40.
    const qreal scale = m_window.devicePixelRatio();
    for (int i = 0; i < count; ++i) {
        region += QRect(qRound(rects[i].x / scale), qRound(rects[i].y / scale),
            qRound(rects[i].width / scale), qRound(rects[i].height / scale));
    }
    // The reply is allocated by xcb and must be released with free.
    std::free(reply);
    return region.translated(m_window.position());
}

bool ShapeFollowWatch::matchesNow(QString *why) const
{
    const QRegion card = drawnCard();
    const QRegion input = serverShape(false);
    // Without the cut, the bounding shape is the whole window, so that a
    // compositor draws the shadow around the card.
    const QRegion bounding = serverShape(true);
    const QRegion expectedBounding = m_shaped ? card : QRegion(m_window.geometry());
    // The XOR of two regions is empty only when they cover exactly the same pixels, so a single
    // extra or missing pixel in either shape counts as a mismatch.
    const bool ok = (input ^ card).isEmpty() && (bounding ^ expectedBounding).isEmpty();
    if (!ok && why) {
        *why = QStringLiteral("card %1, input shape %2, bounding shape %3")
                   .arg(describe(card), describe(input), describe(bounding));
    }
    return ok;
}

void ShapeFollowWatch::framePresented()
{
    // Frames of a hidden window are neither counted nor compared.
    if (!m_window.isVisible())
        return;
    ++m_frames;
    QString why;
    if (!matchesNow(&why))
        m_mismatches << QStringLiteral("frame %1: %2").arg(m_frames).arg(why);
}
