#include "Services/UsageClient.h"

#include "Platform/HttpClient.h"

#include <QJsonDocument>
#include <QJsonObject>

#ifndef ZORVIK_ANALYTICS_ENDPOINT
#define ZORVIK_ANALYTICS_ENDPOINT ""
#endif
#ifndef ZORVIK_ANALYTICS_APP_ID
#define ZORVIK_ANALYTICS_APP_ID ""
#endif

UsageClient::UsageClient(
    QUrl endpoint, TimerService &timers, const std::optional<QSslConfiguration> &ssl, QObject *parent)
    : QObject(parent)
    , m_endpoint(std::move(endpoint))
    , m_client(new HttpClient(timers, maximumAnswerBytes, this))
{
    if (ssl)
        m_client->setTlsConfiguration(*ssl);
}

UsageClient::~UsageClient() = default;

QUrl UsageClient::configuredEndpoint()
{
    const QString text = QStringLiteral(ZORVIK_ANALYTICS_ENDPOINT).trimmed();
    return text.isEmpty() ? QUrl() : QUrl(text, QUrl::StrictMode);
}

QString UsageClient::configuredAppId()
{
    return QStringLiteral(ZORVIK_ANALYTICS_APP_ID).trimmed();
}

void UsageClient::start(const QString &appId)
{
    m_appId = appId.trimmed();
    m_started = true;
}

bool UsageClient::canSend() const
{
    // Usage counts travel encrypted or not at all.
    return m_started && !m_appId.isEmpty() && m_endpoint.isValid()
        && m_endpoint.scheme() == QLatin1String("https") && !m_endpoint.host().isEmpty();
}

void UsageClient::send(const QString &name, const QMap<QString, QString> &parameters)
{
    if (!canSend())
        return;
    QJsonObject values;
    for (auto it = parameters.cbegin(); it != parameters.cend(); ++it)
        values.insert(it.key(), it.value());
    const QJsonObject body {
        { QStringLiteral("appId"), m_appId },
        { QStringLiteral("signal"), name },
        { QStringLiteral("parameters"), values },
    };

    // Nothing of the answer is used; the client holds no more of it than
    // the cap, and an answer past the cap ends the exchange.
    m_client->post(m_endpoint, QJsonDocument(body).toJson(QJsonDocument::Compact), requestTimeout,
        [this](std::optional<QByteArray>) { emit finished(); });
}
