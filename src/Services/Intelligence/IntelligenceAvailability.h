#pragma once

#include "Platform/TimerService.h"
#include "Services/Intelligence/LocalModelServer.h"
#include "Services/Intelligence/ReminderIntelligence.h"

#include <QObject>

#include <functional>
#include <memory>
#include <optional>

// Holds the application's one language-model service while a model server
// answers, and nothing while none does. Screens show their model-backed
// features only while `service` is set, and follow `serviceChanged`.
//
// The server is looked for at creation and again by refresh(), which the
// application runs each time it becomes active; nothing is polled meanwhile.
// The service is replaced only when a server appears or goes away (or another
// server or model takes its place): while the same one keeps answering, the
// same instance stays, with what it has warmed up.
class IntelligenceAvailability : public QObject
{
    Q_OBJECT
    Q_PROPERTY(ReminderIntelligence *service READ service NOTIFY serviceChanged)

public:
    using Answer = std::function<void(std::optional<LocalModelServer>)>;
    // Looks for a server without blocking, and answers once.
    using Probe = std::function<void(Answer)>;
    using Factory = std::function<std::unique_ptr<ReminderIntelligence>(const LocalModelServer &)>;

    // Starts looking at once.
    IntelligenceAvailability(Probe probe, Factory factory, QObject *parent = nullptr);
    ~IntelligenceAvailability() override;

    // The one the application uses: a server named by ZORVIK_LM_URL and
    // ZORVIK_LM_MODEL, else llama.cpp's server or Ollama on this machine.
    static std::unique_ptr<IntelligenceAvailability> forLocalServer(
        TimerService &timers, QObject *parent = nullptr);

    // The service to use now; null while no model can be used. Owned here:
    // keep a QPointer to it across returns to the event loop.
    ReminderIntelligence *service() const { return m_service.get(); }
    // Looks again; a look still under way answers for this one too.
    void refresh();
    bool isRefreshing() const { return m_refreshing; }
    // refresh() each time the application becomes active.
    void observeAppActivation();

signals:
    void serviceChanged();
    // A look has answered, whether or not the service changed.
    void answered();

private:
    void take(const std::optional<LocalModelServer> &server);

    Probe m_probe;
    Factory m_factory;
    std::optional<LocalModelServer> m_server;
    std::unique_ptr<ReminderIntelligence> m_service;
    bool m_refreshing = false;
    bool m_observing = false;
};
