#pragma once

#include <QObject>

#include <functional>

// Calls an action on the next turn of the event loop, once however often it
// is asked for before then: a burst of requests (a flood of calls from the
// bus, one reconfiguration's several signals) comes to one call. Held by
// `context`, whose going drops a call still to come.
class NextTurnCall
{
public:
    NextTurnCall(QObject *context, std::function<void()> action)
        : m_context(context)
        , m_action(std::move(action))
    { }
    NextTurnCall(const NextTurnCall &) = delete;
    NextTurnCall &operator=(const NextTurnCall &) = delete;

    void request()
    {
        if (m_pending)
            return;
        m_pending = true;
        QMetaObject::invokeMethod(
            m_context,
            [this] {
                m_pending = false;
                m_action();
            },
            Qt::QueuedConnection);
    }

private:
    QObject *m_context;
    std::function<void()> m_action;
    bool m_pending = false;
};
