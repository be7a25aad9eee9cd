#pragma once

#include "Platform/TimerService.h"

#include <QObject>
#include <QString>

#include <chrono>

class ModelContext;

// Writes answers and focus blocks again while the store refuses them (a full
// disk, an I/O error): every half minute, until they are all on disk; a
// store opened on a full disk is tried the same way until it takes a write.
// Any other save in the meantime takes them along too. Nothing runs while
// the store takes writes, nor while it refuses answers by a rule of its own
// (asking again cannot change that).
class StoreWriteRetry : public QObject
{
    Q_OBJECT

public:
    static constexpr std::chrono::seconds interval { 30 };

    StoreWriteRetry(ModelContext &context, TimerService &timers, QObject *parent = nullptr);

    // What the user is told while writes fail; empty while they succeed.
    static QString notice(const ModelContext &context);

private:
    void follow();

    ModelContext &m_context;
    TimerSlot m_retry;
};
