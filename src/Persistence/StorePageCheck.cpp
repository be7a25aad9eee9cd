#include "Persistence/StorePageCheck.h"

#include "Persistence/RegularFile.h"
#include "Persistence/WholeFile.h"

#include <QFile>
#include <QLoggingCategory>
#include <QMetaObject>

#include <sqlite3.h>

#include <atomic>
#include <mutex>
#include <thread>

Q_DECLARE_LOGGING_CATEGORY(lcStore)

// The connection of a running check, reachable from the owner's thread so
// that stopping can interrupt it.
struct StorePageCheck::Worker
{
    std::mutex mutex;
    sqlite3 *db = nullptr;
    bool stopping = false;
    std::atomic<bool> running { false };
    std::thread thread;

    void interrupt()
    {
        const std::lock_guard<std::mutex> lock(mutex);
        stopping = true;
        if (db)
            sqlite3_interrupt(db);
    }
};

namespace {

bool isDamage(int code)
{
    const int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

void writeMark(const QString &storeFile, const QString &cause)
{
    // Written aside and renamed into place: whatever stood there (a FIFO
    // would block this write) is replaced by a regular file.
    QString error;
    if (!WholeFile::write(StorePageCheck::markPath(storeFile), cause.toUtf8(), &error)) {
        qCCritical(lcStore) << "couldn't mark the damaged store for the next launch:" << error;
        return;
    }
    qCWarning(lcStore) << "the store's pages are damaged:" << cause
                       << "- it is moved aside at the next launch";
}

} // namespace

StorePageCheck::Result StorePageCheck::check(const QString &storeFile, QString *cause, Worker *worker)
{
    sqlite3 *db = nullptr;
    // Read-only: this connection never writes the file, so closing it can
    // neither checkpoint nor remove the write-ahead log.
    int rc = sqlite3_open_v2(
        storeFile.toUtf8().constData(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        *cause = QString::fromUtf8(sqlite3_errstr(rc));
        sqlite3_close(db);
        return Result::Unknown;
    }
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, 2000);
    if (worker) {
        const std::lock_guard<std::mutex> lock(worker->mutex);
        if (worker->stopping) {
            sqlite3_close(db);
            *cause = QStringLiteral("stopped");
            return Result::Unknown;
        }
        worker->db = db;
    }

    StorePageCheck::Result result = Result::Unknown;
    sqlite3_stmt *statement = nullptr;
    rc = sqlite3_prepare_v2(db, "PRAGMA quick_check(1)", -1, &statement, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_step(statement);
    if (rc == SQLITE_ROW) {
        const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(statement, 0));
        *cause = QString::fromUtf8(text ? text : "");
        result = *cause == QLatin1String("ok") ? Result::Healthy : Result::Damaged;
    } else {
        *cause = QString::fromUtf8(sqlite3_errmsg(db));
        // Busy, I/O or interrupted: nothing is known about the pages.
        result = isDamage(rc) ? Result::Damaged : Result::Unknown;
    }
    sqlite3_finalize(statement);

    if (worker) {
        const std::lock_guard<std::mutex> lock(worker->mutex);
        worker->db = nullptr;
    }
    sqlite3_close(db);
    return result;
}

QString StorePageCheck::markPath(const QString &storeFile)
{
    return storeFile + QStringLiteral("-damaged");
}

std::optional<QString> StorePageCheck::markedDamage(const QString &storeFile)
{
    // Read without blocking and only from a regular file: a FIFO or a device
    // put in its place would hold the launch in open() or never end.
    const RegularFile mark = RegularFile::read(markPath(storeFile), 64 * 1024);
    if (!mark.exists)
        return std::nullopt;
    if (mark.special) {
        // No check ever writes anything but a regular file here.
        qCWarning(lcStore).noquote() << "ignoring" << markPath(storeFile) << "as a damage mark:" << mark.why;
        return std::nullopt;
    }
    // The cause is a line or two; a mark that cannot be read still marks.
    return mark.bytes ? QString::fromUtf8(mark.bytes->left(4096)).trimmed() : QString();
}

StorePageCheck::StorePageCheck(const QString &storeFile, QObject *parent)
    : QObject(parent)
    , m_storeFile(storeFile)
{ }

StorePageCheck::~StorePageCheck()
{
    stop();
}

StorePageCheck::Result StorePageCheck::checkAndMark(const QString &storeFile, QString *cause)
{
    QString ignored;
    if (!cause)
        cause = &ignored;
    const Result result = check(storeFile, cause, nullptr);
    if (result == Result::Damaged)
        writeMark(storeFile, *cause);
    return result;
}

void StorePageCheck::start()
{
    if (m_worker)
        return;
    m_worker = std::make_shared<Worker>();
    m_worker->running = true;
    m_worker->thread = std::thread([this, worker = m_worker, storeFile = m_storeFile] {
        QString cause;
        const Result result = check(storeFile, &cause, worker.get());
        if (result == Result::Damaged)
            writeMark(storeFile, cause);
        else if (result == Result::Unknown)
            qCInfo(lcStore) << "the check of the store's pages did not finish:" << cause;
        // The owner joins this thread before it is destroyed, and Qt drops
        // the queued call of an object that is gone.
        QMetaObject::invokeMethod(
            this,
            [this, worker, result, cause] {
                worker->running = false;
                emit finished(result, cause);
            },
            Qt::QueuedConnection);
    });
}

void StorePageCheck::stop()
{
    if (!m_worker || !m_worker->thread.joinable())
        return;
    m_worker->interrupt();
    m_worker->thread.join();
    m_worker->running = false;
}

bool StorePageCheck::isRunning() const
{
    return m_worker && m_worker->running;
}
