#include "Platform/WindowIdentity.h"

#include <QGuiApplication>
#include <QPlatformSurfaceEvent>
#include <QWindow>

#include <xcb/xcb.h>

namespace {

xcb_atom_t atom(xcb_connection_t *connection, const char *name)
{
    const xcb_intern_atom_cookie_t cookie = xcb_intern_atom(connection, 0, uint16_t(qstrlen(name)), name);
    xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(connection, cookie, nullptr);
    const xcb_atom_t result = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    free(reply);
    return result;
}

} // namespace

WindowIdentity::WindowIdentity(QString desktopEntry, QObject *parent)
    : QObject(parent)
    , m_desktopEntry(std::move(desktopEntry))
{
    if (qGuiApp)
        qGuiApp->installEventFilter(this);
}

void WindowIdentity::apply(QWindow &window, const QString &desktopEntry)
{
    auto *native = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!native || !native->connection() || desktopEntry.isEmpty())
        return;
    xcb_connection_t *connection = native->connection();
    const QByteArray name = desktopEntry.toUtf8();
    const xcb_atom_t utf8 = atom(connection, "UTF8_STRING");
    for (const char *property : { "_KDE_NET_WM_DESKTOP_FILE", "_GTK_APPLICATION_ID" }) {
        xcb_change_property(connection, XCB_PROP_MODE_REPLACE, xcb_window_t(window.winId()),
            atom(connection, property), utf8, 8, uint32_t(name.size()), name.constData());
    }
    xcb_flush(connection);
}

bool WindowIdentity::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::PlatformSurface
        && static_cast<QPlatformSurfaceEvent *>(event)->surfaceEventType()
            == QPlatformSurfaceEvent::SurfaceCreated) {
        if (auto *window = qobject_cast<QWindow *>(watched))
            apply(*window, m_desktopEntry);
    }
    return QObject::eventFilter(watched, event);
}
