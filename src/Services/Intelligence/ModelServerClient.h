#pragma once

#include "Platform/HttpClient.h"

// The exchanges with a model server: JSON over plain HTTP, with the caps of
// a models list or a chat answer. No proxy: the server is on this machine
// unless the user points elsewhere.
class ModelServerClient : public HttpClient
{
public:
    static constexpr qint64 maximumAnswerBytes = 4 * 1024 * 1024;

    explicit ModelServerClient(TimerService &timers, QObject *parent = nullptr)
        : HttpClient(timers, maximumAnswerBytes, parent)
    { }
};
