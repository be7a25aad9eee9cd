/*
 * Finds a usable model server by asking each configured API base in order for its models list, and
 * answers with the first base that yields a model. settingsFrom() reads the model and the address
 * from the environment and falls back to the usual local bases. find() posts the search onto the
 * event loop, and ask() moves through the bases one callback at a time, so the answer never
 * arrives during the call to find().
 */
#include "Services/Intelligence/LocalModelProbe.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QTimer>

Q_LOGGING_CATEGORY(lcModelProbe, "zorvik.intelligence")

namespace {

// The first model's id in an OpenAI-style models list, or an empty text when
// the answer is a models list without one; nothing when it is not a models list.
std::optional<QString> firstModel(const QByteArray &body)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(body, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    const QJsonValue data = document.object().value(QLatin1String("data"));
    if (!data.isArray())
        return std::nullopt;
    for (const QJsonValue &entry : data.toArray()) {
        const QString id = entry.toObject().value(QLatin1String("id")).toString();
        if (!id.isEmpty())
            return id;
    }
    // Still a models list: with a configured model, ask() accepts this server even though the list
    // names no model.
    return QString();
}

} // namespace

LocalModelProbe::Settings LocalModelProbe::settingsFrom(const QProcessEnvironment &environment)
{
    Settings settings;
    settings.model = environment.value(QStringLiteral("ZORVIK_LM_MODEL")).trimmed();
    const QString address = environment.value(QStringLiteral("ZORVIK_LM_URL")).trimmed();
    if (address.isEmpty()) {
        settings.apiBases = LocalModelServer::usualLocalApiBases();
    } else if (const std::optional<QUrl> apiBase = LocalModelServer::apiBaseFrom(address)) {
        // An explicit address replaces the usual local bases, so only that server is tried.
        settings.apiBases = { *apiBase };
    } else {
        // apiBases stays empty, so ask(0) answers with no server at once.
        qCWarning(lcModelProbe) << "ZORVIK_LM_URL is not an http or https address of a model server; "
                                   "the language model stays off";
    }
    return settings;
}

LocalModelProbe::LocalModelProbe(Settings settings, TimerService &timers, QObject *parent)
    : QObject(parent)
    , m_settings(std::move(settings))
    , m_client(timers)
{ }

void LocalModelProbe::find(Answer answer)
{
    // Always answer from the event loop, even with nothing to ask.
    QTimer::singleShot(
        0, this, [this, answer = std::make_shared<Answer>(std::move(answer))] { ask(0, answer); });
}

void LocalModelProbe::ask(int index, const std::shared_ptr<Answer> &answer)
{
    if (index >= m_settings.apiBases.size()) {
        (*answer)(std::nullopt);
        return;
    }
    LocalModelServer server { m_settings.apiBases.at(index), m_settings.model };
    m_client.get(server.modelsUrl(), { connectTimeout, timeout },
        [this, index, answer, server](std::optional<QByteArray> body) mutable {
            const std::optional<QString> listed = body ? firstModel(*body) : std::nullopt;
            // A configured model is kept as is; only without one does the first listed id fill it
            // in. For example, with no configured model and ids "" and "a", the server gets "a".
            if (listed && server.model.isEmpty())
                server.model = *listed;
            if (!listed || server.model.isEmpty()) {
                // A failed request, an answer that is not a models list, or a list with no id and
                // no configured model all move on to the next base.
                ask(index + 1, answer);
                return;
            }
            (*answer)(server);
        });
}
