#pragma once

#include <QList>
#include <QString>
#include <QUrl>

#include <optional>

// A model server with an OpenAI-compatible API (llama.cpp's server, Ollama,
// LM Studio, vLLM) and the model to ask there.
struct LocalModelServer
{
    // The API root, ending in /v1: the models list and the chat endpoint hang off it.
    QUrl apiBase;
    QString model;

    friend bool operator==(const LocalModelServer &, const LocalModelServer &) = default;

    QUrl modelsUrl() const;
    QUrl chatUrl() const;

    // The API root of a server address as people write it: "http://host:port"
    // gains /v1, an address with a path is taken as the root itself. Only
    // http and https with a host are addresses.
    static std::optional<QUrl> apiBaseFrom(const QString &address);
    // Where llama.cpp's server and Ollama listen by default, on this machine only.
    static QList<QUrl> usualLocalApiBases();
    static bool isLoopback(const QUrl &url);
};
