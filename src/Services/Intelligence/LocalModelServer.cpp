/*
 * Turns a server's API root into its endpoint URLs, turns an address as a user writes it into such
 * a root, lists the default roots on this machine and tells whether a URL's host is this machine.
 * The endpoints and the parser agree on one form: a root has no trailing slash, so each endpoint
 * is the root plus one slash and a leaf.
 */
#include "Services/Intelligence/LocalModelServer.h"

#include <QHostAddress>

namespace {

// Appends `leaf` after exactly one slash, whether or not the base path ends in one: "/v1" and
// "/v1/" with "models" both give "/v1/models".
QUrl below(QUrl base, const QString &leaf)
{
    QString path = base.path();
    if (!path.endsWith(QLatin1Char('/')))
        path += QLatin1Char('/');
    base.setPath(path + leaf);
    return base;
}

} // namespace

QUrl LocalModelServer::modelsUrl() const
{
    return below(apiBase, QStringLiteral("models"));
}

QUrl LocalModelServer::chatUrl() const
{
    return below(apiBase, QStringLiteral("chat/completions"));
}

std::optional<QUrl> LocalModelServer::apiBaseFrom(const QString &address)
{
    QUrl url(address.trimmed(), QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty())
        return std::nullopt;
    const QString scheme = url.scheme().toLower();
    if (scheme != QLatin1String("http") && scheme != QLatin1String("https"))
        return std::nullopt;
    // Credentials in the address would travel with every request; a query or
    // fragment would be glued to the endpoint paths. Neither is an API root.
    if (!url.userInfo().isEmpty() || url.hasQuery() || url.hasFragment())
        return std::nullopt;
    QString path = url.path();
    while (path.endsWith(QLatin1Char('/')))
        path.chop(1);
    url.setPath(path.isEmpty() ? QStringLiteral("/v1") : path);
    return url;
}

QList<QUrl> LocalModelServer::usualLocalApiBases()
{
    return {
        QUrl(QStringLiteral("http://127.0.0.1:8080/v1")), // llama.cpp's server
        QUrl(QStringLiteral("http://127.0.0.1:11434/v1")), // Ollama
    };
}

bool LocalModelServer::isLoopback(const QUrl &url)
{
    const QString host = url.host();
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    const QHostAddress address(host);
    return !address.isNull() && address.isLoopback();
}
