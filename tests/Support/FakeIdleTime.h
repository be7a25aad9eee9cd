#pragma once

#include "Platform/IdleTime.h"

#include <QStringList>

// Idle time set by the test; each question is written to `log` when given.
// With `canWatch`, a watch for input is held until the test calls input().
class FakeIdleTime final : public IdleTime
{
public:
    std::optional<double> seconds = 0.0;
    QStringList *log = nullptr;
    bool canWatch = false;

    std::optional<double> secondsSinceLastInput() override
    {
        if (log)
            log->append(QStringLiteral("idle"));
        return seconds;
    }

    bool watchForInput(double below, std::function<void()> back) override
    {
        stopWatching();
        if (!canWatch)
            return false;
        m_below = below;
        m_back = std::move(back);
        return true;
    }
    void stopWatching() override
    {
        m_below.reset();
        m_back = nullptr;
    }

    // The threshold of the watch held, if any.
    std::optional<double> watchedBelow() const { return m_below; }

    // The user touches the machine: the idle time drops to `now`, and a watch
    // it goes below ends and calls back, as the event loop would.
    void input(double now = 0)
    {
        seconds = now;
        if (m_back && now < *m_below)
            fire();
    }
    // The watching source goes away: a watch held calls back.
    void lose()
    {
        seconds.reset();
        if (m_back)
            fire();
    }
    // A watch held calls back while the idle time stays as it is.
    void callBack()
    {
        if (m_back)
            fire();
    }

private:
    void fire()
    {
        auto back = std::move(m_back);
        stopWatching();
        back();
    }

    std::optional<double> m_below;
    std::function<void()> m_back;
};
