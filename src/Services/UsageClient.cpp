#include "Services/UsageClient.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

#include <memory>

#ifndef ZORVIK_ANALYTICS_ENDPOINT
#define ZORVIK_ANALYTICS_ENDPOINT ""
#endif
#ifndef ZORVIK_ANALYTICS_APP_ID
#define ZORVIK_ANALYTICS_APP_ID ""
#endif

UsageClient::UsageClient(QUrl endpoint, const std::optional<QSslConfiguration> &ssl, QObject *parent)
    : QObject(parent)
    , m_endpoint(std::move(endpoint))
    , m_ssl(ssl)
    , m_network(new QNetworkAccessManager(this))
{ }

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

    QNetworkRequest request(m_endpoint);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
    request.setTransferTimeout(int(requestTimeout.count()));
    if (m_ssl)
        request.setSslConfiguration(*m_ssl);
    QNetworkReply *reply = m_network->post(request, QJsonDocument(body).toJson(QJsonDocument::Compact));
    // Nothing of the answer is used: Qt holds no more than a little of it,
    // what arrives is dropped, and an answer past the cap ends the exchange.
    reply->setReadBufferSize(maximumAnswerBytes);
    // Told again once Qt's reading thread has its part of the exchange; the
    // first telling reaches only this side.
    QMetaObject::invokeMethod(
        reply, [reply] { reply->setReadBufferSize(maximumAnswerBytes); }, Qt::QueuedConnection);
    const auto received = std::make_shared<qint64>(0);
    connect(reply, &QNetworkReply::readyRead, this, [reply, received] {
        *received += reply->skip(reply->bytesAvailable());
        if (*received > maximumAnswerBytes)
            reply->abort();
    });
    connect(reply, &QNetworkReply::downloadProgress, this, [reply](qint64, qint64 total) {
        if (total > maximumAnswerBytes)
            reply->abort();
    });
    connect(reply, &QNetworkReply::finished, this, [this, reply] {
        reply->deleteLater();
        emit finished();
    });
}
