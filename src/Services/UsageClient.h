#pragma once

#include "Platform/TimerService.h"

#include <QMap>
#include <QObject>
#include <QSslConfiguration>
#include <QString>
#include <QUrl>

#include <chrono>
#include <optional>

class HttpClient;

// Sends each usage signal as one small HTTPS POST of JSON to the endpoint of
// this build: {"appId": ..., "signal": name, "parameters": {...}}. No user
// identifier, nothing else. Without an https endpoint or an application id,
// signals are dropped. Sending never waits for the answer, each POST ends
// within its time limit however the server answers, and failures are not
// retried.
class UsageClient : public QObject
{
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds requestTimeout { 15000 };
    // The answer to a signal is never used; a longer one ends the exchange.
    static constexpr qint64 maximumAnswerBytes = 64 * 1024;

    // `ssl` replaces the default TLS configuration (tests trust their own
    // certificate with it).
    UsageClient(QUrl endpoint, TimerService &timers,
        const std::optional<QSslConfiguration> &ssl = std::nullopt, QObject *parent = nullptr);
    ~UsageClient() override;

    // The endpoint and application id set at build time; empty when unset.
    static QUrl configuredEndpoint();
    static QString configuredAppId();

    // Configures the client with the application id and lets it send.
    void start(const QString &appId);
    bool isStarted() const { return m_started; }
    // Whether a signal sent now would leave the machine.
    bool canSend() const;

    void send(const QString &name, const QMap<QString, QString> &parameters);

signals:
    // After each POST ended, whatever its answer (tests wait for it).
    void finished();

private:
    QUrl m_endpoint;
    HttpClient *m_client;
    QString m_appId;
    bool m_started = false;
};
