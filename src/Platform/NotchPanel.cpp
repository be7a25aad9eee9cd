#include "Platform/NotchPanel.h"

#include <QGuiApplication>
#include <QList>
#include <QSurfaceFormat>

#include <X11/Xlib.h>
#include <xcb/shape.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace {

QList<NotchPanel *> &panels()
{
    static QList<NotchPanel *> list;
    return list;
}

struct X11
{
    xcb_connection_t *connection = nullptr;
    Display *display = nullptr;
};

X11 x11()
{
    auto *native = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!native)
        return {};
    return { native->connection(), native->display() };
}

std::vector<xcb_rectangle_t> rectangles(const QRegion &region, qreal scale)
{
    std::vector<xcb_rectangle_t> result;
    for (const QRect &rect : region) {
        const QRect scaled(qRound(rect.x() * scale), qRound(rect.y() * scale), qRound(rect.width() * scale),
            qRound(rect.height() * scale));
        result.push_back(
            { qint16(scaled.x()), qint16(scaled.y()), quint16(scaled.width()), quint16(scaled.height()) });
    }
    return result;
}

void setShape(xcb_connection_t *connection, xcb_window_t window, xcb_shape_kind_t kind,
    const std::vector<xcb_rectangle_t> &rects)
{
    xcb_shape_rectangles(connection, XCB_SHAPE_SO_SET, kind, XCB_CLIP_ORDERING_UNSORTED, window, 0, 0,
        quint32(rects.size()), rects.empty() ? nullptr : rects.data());
}

} // namespace

NotchPanel::NotchPanel(Level level, QWindow *parent)
    : QQuickWindow(parent)
    , m_level(level)
{
    setFlags(Qt::Window | Qt::FramelessWindowHint | Qt::X11BypassWindowManagerHint | Qt::WindowStaysOnTopHint
        | Qt::WindowDoesNotAcceptFocus | Qt::NoDropShadowWindowHint);
    QSurfaceFormat surface = format();
    surface.setAlphaBufferSize(8);
    setFormat(surface);
    setColor(Qt::transparent);
    panels().append(this);
    // Another of the application's windows coming forward (opened by a
    // second launch or the tray, clicked) takes the keyboard, and may have
    // been raised above the panels: they go back above it, so that what
    // shows of a panel is what takes its clicks.
    connect(qGuiApp, &QGuiApplication::focusWindowChanged, this, [this](QWindow *focus) {
        if (focus && isVisible() && !qobject_cast<NotchPanel *>(focus))
            raiseAll();
    });
}

NotchPanel::~NotchPanel()
{
    panels().removeAll(this);
}

void NotchPanel::placeAt(const QRect &frame)
{
    setGeometry(frame);
    m_shaped = !compositorRuns();
    if (!isVisible())
        show();
    applyShapes();
    raiseAll();
}

void NotchPanel::setCardRegion(const QRegion &region)
{
    if (region == m_card)
        return;
    m_card = region;
    applyShapes();
}

bool NotchPanel::compositorRuns()
{
    const X11 x = x11();
    if (!x.connection || !x.display)
        return false;
    const QByteArray name = "_NET_WM_CM_S" + QByteArray::number(DefaultScreen(x.display));
    xcb_intern_atom_reply_t *atom = xcb_intern_atom_reply(
        x.connection, xcb_intern_atom(x.connection, 0, name.size(), name.constData()), nullptr);
    if (!atom)
        return false;
    xcb_get_selection_owner_reply_t *owner = xcb_get_selection_owner_reply(
        x.connection, xcb_get_selection_owner(x.connection, atom->atom), nullptr);
    const bool runs = owner && owner->owner != XCB_NONE;
    std::free(owner);
    std::free(atom);
    return runs;
}

void NotchPanel::applyShapes()
{
    const X11 x = x11();
    if (!x.connection)
        return;
    const xcb_window_t window = xcb_window_t(winId());
    const std::vector<xcb_rectangle_t> card = rectangles(m_card, devicePixelRatio());
    setShape(x.connection, window, XCB_SHAPE_SK_INPUT, card);
    if (m_shaped) {
        setShape(x.connection, window, XCB_SHAPE_SK_BOUNDING, card);
    } else {
        // The whole window, so that the card's shadow shows on the composited desktop.
        xcb_shape_mask(x.connection, XCB_SHAPE_SO_SET, XCB_SHAPE_SK_BOUNDING, window, 0, 0, XCB_NONE);
    }
    xcb_flush(x.connection);
}

void NotchPanel::raiseAll()
{
    // Raising in level order leaves the alert above the live pill.
    QList<NotchPanel *> shown;
    for (NotchPanel *panel : panels()) {
        if (panel->isVisible())
            shown << panel;
    }
    std::stable_sort(shown.begin(), shown.end(),
        [](const NotchPanel *a, const NotchPanel *b) { return int(a->m_level) < int(b->m_level); });
    for (NotchPanel *panel : shown)
        panel->raise();
}

bool NotchPanel::event(QEvent *event)
{
    const bool handled = QQuickWindow::event(event);
    switch (event->type()) {
    case QEvent::Enter:
    case QEvent::Leave:
    case QEvent::MouseMove:
    case QEvent::HoverMove:
        emit pointerMoved();
        break;
    default:
        break;
    }
    return handled;
}
