#pragma once

#include "Services/Intelligence/IntelligenceResult.h"

#include <QMetaObject>
#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>

// The caller's handle on one language-model request. Copies share the
// request; dropping every copy does not cancel it. A default-made handle
// stands for a request that is over.
class IntelligenceRequest
{
public:
    // What a request shares between its service and the caller's handles.
    class State
    {
    public:
        virtual ~State() = default;
        bool isFinished() const { return m_finished; }
        // Ends the request as cancelled; nothing once it is over.
        virtual void cancel() = 0;

    protected:
        bool m_finished = false;
    };

    IntelligenceRequest() = default;
    explicit IntelligenceRequest(std::shared_ptr<State> state)
        : m_state(std::move(state))
    { }

    // Ends the request at once: the work stops and the callback (if its
    // receiver still exists) receives a cancelled result before this returns.
    // Nothing happens once the request is over.
    void cancel()
    {
        if (m_state)
            m_state->cancel();
    }
    bool isActive() const { return m_state && !m_state->isFinished(); }

private:
    std::shared_ptr<State> m_state;
};

// One request's callback and its delivery rules, for implementations of
// ReminderIntelligence (and their fakes): the callback runs at most once, never
// after its receiver is gone, and the receiver's destruction cancels the request.
template<typename T>
class IntelligenceCall final : public IntelligenceRequest::State,
                               public std::enable_shared_from_this<IntelligenceCall<T>>
{
public:
    using Done = std::function<void(IntelligenceResult<T>)>;

    static std::shared_ptr<IntelligenceCall> make(QObject *receiver, Done done)
    {
        auto call = std::shared_ptr<IntelligenceCall>(new IntelligenceCall(receiver, std::move(done)));
        if (receiver) {
            std::weak_ptr<IntelligenceCall> weak = call;
            call->m_receiverWatch = QObject::connect(receiver, &QObject::destroyed, [weak] {
                if (auto alive = weak.lock()) {
                    alive->m_receiverGone = true;
                    alive->cancel();
                }
            });
        }
        return call;
    }
    ~IntelligenceCall() override { QObject::disconnect(m_receiverWatch); }

    // Run once when the request ends early or late, before the callback:
    // stops the work still under way (aborts a transfer, cancels a timer).
    void setStop(std::function<void()> stop) { m_stop = std::move(stop); }

    void finish(IntelligenceResult<T> result)
    {
        if (m_finished)
            return;
        m_finished = true;
        QObject::disconnect(m_receiverWatch);
        // Keep this alive while the stop and the callback run: either may drop
        // the last other reference to it.
        const auto self = this->shared_from_this();
        if (auto stop = std::exchange(m_stop, nullptr))
            stop();
        Done done = std::exchange(m_done, nullptr);
        if (!done || m_receiverGone || (m_hadReceiver && !m_receiver))
            return;
        done(std::move(result));
    }
    void cancel() override { finish(IntelligenceResult<T>::cancelled()); }

private:
    IntelligenceCall(QObject *receiver, Done done)
        : m_receiver(receiver)
        , m_hadReceiver(receiver != nullptr)
        , m_done(std::move(done))
    { }

    QPointer<QObject> m_receiver;
    bool m_hadReceiver;
    bool m_receiverGone = false;
    Done m_done;
    std::function<void()> m_stop;
    QMetaObject::Connection m_receiverWatch;
};
