#pragma once

#include "Platform/TimerService.h"
#include "Services/Intelligence/LocalModelServer.h"
#include "Services/Intelligence/ModelServerClient.h"

#include <QObject>
#include <QProcessEnvironment>

#include <chrono>
#include <functional>
#include <optional>

// Finds a model server that answers now: asks each address's models list in
// turn, briefly, and takes the first that answers with the model to use.
class LocalModelProbe : public QObject
{
    Q_OBJECT

public:
    struct Settings
    {
        // API roots to ask, in order.
        QList<QUrl> apiBases;
        // The model to use; empty: the first the server lists.
        QString model;
    };
    using Answer = std::function<void(std::optional<LocalModelServer>)>;

    // A server has this long to answer, from the moment the request is
    // sent: how long this program took to get there (a busy start) is not
    // the server's.
    static constexpr std::chrono::milliseconds timeout { 1000 };
    // To take the connection. A server on this machine takes it, or refuses
    // it, at once; this bounds an address elsewhere that never answers.
    static constexpr std::chrono::milliseconds connectTimeout { 5000 };

    // ZORVIK_LM_URL (one address) and ZORVIK_LM_MODEL when set; otherwise the
    // usual addresses on this machine. An address that is not http(s) leaves
    // nothing to ask.
    static Settings settingsFrom(const QProcessEnvironment &environment);

    LocalModelProbe(Settings settings, TimerService &timers, QObject *parent = nullptr);

    // Answers later, on the main thread; never after this probe is gone.
    void find(Answer answer);

private:
    void ask(int index, const std::shared_ptr<Answer> &answer);

    Settings m_settings;
    ModelServerClient m_client;
};
