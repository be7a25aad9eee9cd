#include "Platform/StatusNotifierItemAdaptor.h"

#include "Platform/StatusNotifierItem.h"

StatusNotifierItemAdaptor::StatusNotifierItemAdaptor(StatusNotifierItem *item)
    : QDBusAbstractAdaptor(item)
    , m_item(item)
    , m_activation(this, [this] { emit m_item->activated(m_pendingAt); })
{
    setAutoRelaySignals(false);
}

QString StatusNotifierItemAdaptor::id() const
{
    return m_item->m_id;
}

QString StatusNotifierItemAdaptor::title() const
{
    return m_item->m_title;
}

StatusNotifierPixmaps StatusNotifierItemAdaptor::iconPixmap() const
{
    return m_item->m_icon;
}

StatusNotifierToolTip StatusNotifierItemAdaptor::toolTip() const
{
    return { QString(), {}, m_item->m_toolTipTitle, m_item->m_toolTipText };
}

QString StatusNotifierItemAdaptor::label() const
{
    return m_item->m_label;
}

QString StatusNotifierItemAdaptor::labelGuide() const
{
    // The guide reserves the label's width; the label itself is as good.
    return m_item->m_label;
}

void StatusNotifierItemAdaptor::Activate(int x, int y)
{
    activate(x, y);
}

void StatusNotifierItemAdaptor::SecondaryActivate(int, int) { }

void StatusNotifierItemAdaptor::ContextMenu(int x, int y)
{
    activate(x, y);
}

void StatusNotifierItemAdaptor::Scroll(int, const QString &) { }

void StatusNotifierItemAdaptor::activate(int x, int y)
{
    // Hosts that know no position send 0, 0.
    std::optional<QPoint> at;
    if (x != 0 || y != 0)
        at = QPoint(x, y);
    // Each click opens or closes the panel, which makes or deletes a window:
    // a flood of calls would keep the main thread at it long after the
    // flood, with alerts late behind it. The calls that arrive before the
    // loop comes round count as one click, at the latest position.
    m_pendingAt = at;
    m_activation.request();
}
