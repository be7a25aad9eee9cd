#pragma once

#include <QObject>
#include <QString>

#include <memory>
#include <optional>

// SQLite's quick check of every page of the store, run on a connection and
// thread of its own so that it costs the launch nothing: on a long-time
// user's store it takes tens of milliseconds, more than the whole open may.
// Damage found is written into a mark beside the store (its name begins
// with the store's, so it moves aside with the store's companions); the
// next open finds the mark and treats the store as damaged. A check that
// cannot finish (busy, I/O, stopped) says nothing about the pages and leaves
// no mark.
class StorePageCheck : public QObject
{
    Q_OBJECT

public:
    enum class Result { Healthy, Damaged, Unknown };
    Q_ENUM(Result)

    // "<store file>-damaged"
    static QString markPath(const QString &storeFile);
    // The cause written into the mark by an earlier check, or nothing when
    // there is no mark.
    static std::optional<QString> markedDamage(const QString &storeFile);

    explicit StorePageCheck(const QString &storeFile, QObject *parent = nullptr);
    // Stops a running check and waits for its thread.
    ~StorePageCheck() override;

    // Starts the check unless one is running or has finished.
    void start();
    // Interrupts a running check and waits for it; it then finishes Unknown.
    void stop();
    bool isRunning() const;

    // The check here and now on a connection of its own, marking damage it
    // finds; `cause` gets SQLite's answer or error.
    static Result checkAndMark(const QString &storeFile, QString *cause = nullptr);

signals:
    // On the object's thread, once the check is over. A damaged store's mark
    // is already written.
    void finished(StorePageCheck::Result result, const QString &cause);

private:
    struct Worker;
    static Result check(const QString &storeFile, QString *cause, Worker *worker);

    QString m_storeFile;
    std::shared_ptr<Worker> m_worker;
};
