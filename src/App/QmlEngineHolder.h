#pragma once

#include "Platform/TimerService.h"

#include <QQmlEngine>

#include <chrono>
#include <functional>
#include <memory>
#include <vector>

// The one QML engine of the application, made when the first window or alert
// needs it: an idle Zorvik after a login launch keeps the engine, the scene
// graph and OpenGL out of memory. It goes again a while after the last view
// went: with no window and no alert the engine, its compiled components and
// caches are dropped and the heap is trimmed, so a day of opening and closing
// the main window ends where a login launch starts.
//
// A launch that shows nothing ends the same way: the heap that starting up
// used and freed (the store's opening, the tray item's images) is handed
// back once it has settled.
class QmlEngineHolder
{
public:
    // Long enough that a window closed and soon opened again finds the engine
    // warm; short enough that memory is back within the minute.
    static constexpr std::chrono::seconds idleDelay { 30 };

    // From the end of a launch to its start-up's freed heap handed back:
    // the launch's own answers (the first look for a model server, the tray
    // host reading the item) are in by then.
    static constexpr std::chrono::seconds settleDelay { 10 };

    // The heap is trimmed this long after a view closed, once the view's
    // objects, deleted later, are gone: what a window freed goes back at
    // once rather than at the engine's drop.
    static constexpr std::chrono::seconds trimDelay { 1 };

    // `trimHeap` hands freed heap memory back to the system (malloc_trim by
    // default).
    explicit QmlEngineHolder(TimerService &timers, std::function<void()> trimHeap = {});
    ~QmlEngineHolder();
    QmlEngineHolder(const QmlEngineHolder &) = delete;
    QmlEngineHolder &operator=(const QmlEngineHolder &) = delete;

    // The engine, ready for windows: the render loop is chosen.
    QQmlEngine &engine();
    // The engine for reading types, with the render loop not yet chosen: the
    // choice waits for the graphics driver, which a first window loads on
    // another thread meanwhile. Call engine() before making a window in it.
    QQmlEngine &engineForTypes();
    bool exists() const { return m_engine != nullptr; }

    // Something that makes views in the engine: `showing` tells whether one
    // of them is in use (a window that exists, an alert on screen); `drop`
    // takes down what it keeps hidden for later, before the engine goes.
    void addUser(std::function<bool()> showing, std::function<void()> drop = {});
    // A user's view closed or hid: the heap is trimmed `trimDelay` from
    // now, and the engine goes `idleDelay` from now unless a view shows
    // again by then.
    void viewClosed();
    // The launch has finished: when no view shows `settleDelay` from now,
    // the heap is trimmed. A launch that made the engine leaves this to its
    // views' closing.
    void launchFinished();

private:
    bool anyShowing() const;
    void releaseIfIdle();

    struct User
    {
        std::function<bool()> showing;
        std::function<void()> drop;
    };

    TimerSlot m_idle;
    TimerSlot m_trim;
    std::function<void()> m_trimHeap;
    std::vector<User> m_users;
    std::unique_ptr<QQmlEngine> m_engine;
};
