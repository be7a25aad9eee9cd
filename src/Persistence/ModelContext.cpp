#include "Persistence/ModelContext.h"

#include "Persistence/FocusBlockTable.h"
#include "Persistence/ReminderEventTable.h"
#include "Persistence/ReminderTable.h"
#include "Persistence/SqliteDatabase.h"

#include <QLoggingCategory>
#include <QMetaObject>
#include <QPointer>
#include <QScopeGuard>
#include <QVariant>

#include <algorithm>
#include <numeric>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <sqlite3.h>

Q_DECLARE_LOGGING_CATEGORY(lcStore)

namespace {

// A WHERE clause assembled from fixed fragments; the values stay parameters.
struct Filter
{
    QStringList clauses;
    QVariantList values;

    void add(const QString &clause) { clauses.append(clause); }
    void add(const QString &clause, const QVariant &value)
    {
        add(clause);
        values.append(value);
    }
    void addDate(const QString &clause, const std::optional<QDateTime> &date)
    {
        if (date)
            add(clause, date->toMSecsSinceEpoch());
    }
    QString sql() const
    {
        return clauses.isEmpty() ? QString()
                                 : QStringLiteral(" WHERE ") + clauses.join(QStringLiteral(" AND "));
    }
};

// The write itself is wrong (a constraint, a type, a size): writing it again
// can never succeed, so it is not kept. Anything else (a full disk, I/O, a
// lock, a read-only or damaged file) may pass.
bool refusesValue(int code)
{
    const int primary = code & 0xff;
    return primary == SQLITE_CONSTRAINT || primary == SQLITE_MISMATCH || primary == SQLITE_TOOBIG
        || primary == SQLITE_RANGE;
}

// Refused by a rule the store file holds of its own: this schema has no
// trigger and no check, so it is not the value that is wrong but the store.
bool refusedByStoreRule(int code)
{
    return code == SQLITE_CONSTRAINT_TRIGGER || code == SQLITE_CONSTRAINT_CHECK;
}

QString limitClause(int limit)
{
    return limit > 0 ? QStringLiteral(" LIMIT %1").arg(limit) : QString();
}

void bindValues(SqliteStatement &statement, const QVariantList &values)
{
    int index = 1;
    for (const QVariant &value : values) {
        if (value.typeId() == QMetaType::QString)
            statement.bind(index++, value.toString());
        else
            statement.bind(index++, value.toLongLong());
    }
}

QString findReminderSql()
{
    return ReminderTable::table().selectSql() + QStringLiteral(" WHERE id = ? LIMIT 1");
}

} // namespace

// Prepared statements, kept for the life of the context: the same few
// queries run over and over (an event per answer, a fetch per reschedule).
struct ModelContext::Statements
{
    explicit Statements(SqliteDatabase &database)
        : database(database)
    { }

    SqliteStatement &get(const QString &sql)
    {
        auto found = cache.find(sql);
        if (found == cache.end())
            found = cache.emplace(sql, nullptr).first;
        // A statement that could not be prepared (a locked or damaged
        // schema) is tried again next time rather than failing for good.
        if (!found->second || !found->second->isValid())
            found->second = std::make_unique<SqliteStatement>(database, sql.toUtf8().constData());
        found->second->reset();
        return *found->second;
    }

    SqliteDatabase &database;
    std::unordered_map<QString, std::unique_ptr<SqliteStatement>> cache;
};

ModelContext::ModelContext(SqliteDatabase &database, QObject *parent)
    : QObject(parent)
    , m_database(database)
    , m_statements(std::make_unique<Statements>(database))
{
    // Ids start above every id the store has handed out, as AUTOINCREMENT
    // would; a failing read leaves them to the next insert's reading.
    qint64 events = 0;
    qint64 blocks = 0;
    m_lastEventId = takeId("reminder_events", events) - 1;
    m_lastBlockId = takeId("focus_blocks", blocks) - 1;
}

ModelContext::~ModelContext()
{
    // Unsaved changes do not survive the context.
    if (m_inTransaction && m_database.inTransaction())
        m_database.exec("ROLLBACK");
    m_statements.reset();
}

qint64 ModelContext::takeId(const char *table, qint64 &last)
{
    // Another context of the same store may have handed out ids since.
    SqliteStatement &statement
        = m_statements->get(QStringLiteral("SELECT seq FROM sqlite_sequence WHERE name = ?"));
    statement.bind(1, QString::fromLatin1(table));
    qint64 stored = 0;
    if (statement.next())
        stored = statement.int64(0);
    statement.reset();
    last = std::max(last, stored) + 1;
    return last;
}

bool ModelContext::begin()
{
    // A transaction that failed stays failed until save() or rollback()
    // ends it: later writes wait among its kept ones, in order.
    if (m_failed)
        return false;
    if (m_inTransaction) {
        if (m_database.inTransaction())
            return true;
        // SQLite ended the transaction itself (after a full disk or an I/O
        // error): later writes must not slip in one by one.
        fail(QStringLiteral("the store dropped the unsaved changes"));
        return false;
    }
    if (m_storeHeld) {
        m_failed = true;
        m_failedCode = SQLITE_BUSY;
        m_lastError = m_heldError;
        return false;
    }
    if (!m_database.exec("BEGIN IMMEDIATE")) {
        fail(m_database.errorMessage());
        const int primary = m_failedCode & 0xff;
        if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED)
            noteStoreHeld();
        return false;
    }
    m_inTransaction = true;
    m_changesAtBegin = m_database.totalChanges();
    // Writes kept after a failed save go first, in their order, so the
    // store gets them before anything newer.
    const QList<ReminderEvent> events = std::exchange(m_unsavedEvents, {});
    const QList<FocusBlock> blocks = std::exchange(m_unsavedBlocks, {});
    for (ReminderEvent event : events) {
        bool readFailed = false;
        if (event.reminderId && !findReminder(*event.reminderId, &readFailed) && !readFailed)
            event.reminderId.reset(); // deleted meanwhile, as if after the answer
        m_eventsSinceSave.append(event);
        if (!m_failed)
            writeEvent(event, false);
    }
    for (const FocusBlock &block : blocks) {
        noteBlock(block);
        if (!m_failed)
            writeBlock(block, true);
    }
    return !m_failed;
}

void ModelContext::noteStoreHeld()
{
    m_heldError = m_lastError;
    if (std::exchange(m_storeHeld, true))
        return;
    QMetaObject::invokeMethod(
        this, [this] { m_storeHeld = false; }, Qt::QueuedConnection);
}

void ModelContext::fail(const QString &message)
{
    m_failed = true;
    m_failedCode = m_database.errorCode();
    m_lastError = message;
}

bool ModelContext::writeEvent(const ReminderEvent &event, bool replace)
{
    SqliteStatement &statement = m_statements->get(ReminderEventTable::table().insertWithIdSql(replace));
    ReminderEventTable::bind(statement, event);
    statement.bind(int(ReminderEventTable::table().columns.size()) + 1, event.id);
    const qint64 changesBefore = m_database.totalChanges();
    const bool written = run(statement);
    // A trigger of the store's own may also drop the row without a word.
    const bool dropped = written && m_database.totalChanges() == changesBefore;
    if (written && !dropped) {
        answerTaken();
        return true;
    }
    if (!dropped && !refusesValue(m_database.errorCode()))
        return false;
    m_eventsSinceSave.removeIf([&](const ReminderEvent &noted) { return noted.id == event.id; });
    const QString why = dropped ? QStringLiteral("the store dropped it") : m_database.errorMessage();
    qCWarning(lcStore).noquote() << "answer refused by the store, not saved:" << why << "- the answer"
                                 << event.outcomeRaw << "to" << event.reminderTitle.left(80) << "due"
                                 << event.fireDate.toString(Qt::ISODate) << "answered"
                                 << event.respondedAt.toString(Qt::ISODate);
    if (dropped || refusedByStoreRule(m_database.errorCode()))
        answerRefused();
    return false;
}

void ModelContext::answerTaken()
{
    if (!m_refusesAnswers)
        return;
    m_refusesAnswers = false;
    qCInfo(lcStore) << "the store takes answers again";
    if (m_writesFailing && unsavedCount() == 0)
        setWritesFailing(false);
    else if (m_writesFailing)
        emit writesFailingChanged(); // what is wrong has changed
}

void ModelContext::answerRefused()
{
    if (m_refusesAnswers)
        return;
    m_refusesAnswers = true;
    if (m_writesFailing)
        emit writesFailingChanged(); // what is wrong has changed
    else
        setWritesFailing(true);
}

bool ModelContext::writeBlock(const FocusBlock &block, bool replace)
{
    SqliteStatement &statement = m_statements->get(FocusBlockTable::table().insertWithIdSql(replace));
    FocusBlockTable::bind(statement, block);
    statement.bind(int(FocusBlockTable::table().columns.size()) + 1, block.id);
    if (run(statement))
        return true;
    if (refusesValue(m_database.errorCode())) {
        m_blocksSinceSave.removeIf([&](const FocusBlock &noted) { return noted.id == block.id; });
        qCWarning(lcStore).noquote() << "focus block refused by the store, not saved:"
                                     << m_database.errorMessage() << "- started"
                                     << block.start.toString(Qt::ISODate) << "focused for"
                                     << block.focusedSeconds << "s";
    }
    return false;
}

void ModelContext::noteBlock(const FocusBlock &block)
{
    for (FocusBlock &noted : m_blocksSinceSave) {
        if (noted.id == block.id) {
            noted = block;
            return;
        }
    }
    m_blocksSinceSave.append(block);
}

void ModelContext::keepUnsaved(bool failed)
{
    m_unsavedEvents.append(std::exchange(m_eventsSinceSave, {}));
    for (const FocusBlock &block : std::exchange(m_blocksSinceSave, {})) {
        auto same = std::find_if(m_unsavedBlocks.begin(), m_unsavedBlocks.end(),
            [&](const FocusBlock &kept) { return kept.id == block.id; });
        if (same != m_unsavedBlocks.end())
            *same = block;
        else
            m_unsavedBlocks.append(block);
    }
    // A refused write was dropped; the rest go with the next save.
    if (!failed || unsavedCount() == 0 || refusesValue(m_failedCode))
        return;
    const bool fullDisk = (m_failedCode & 0xff) == SQLITE_FULL;
    if (fullDisk != m_unsavedForFullDisk) {
        m_unsavedForFullDisk = fullDisk;
        if (m_writesFailing)
            emit writesFailingChanged();
    }
    if (!m_writesFailing)
        qCWarning(lcStore).noquote()
            << "answers not saved, kept in memory until the store takes writes again:" << m_lastError;
    setWritesFailing(true);
    // What reads give now includes the kept writes.
    QMetaObject::invokeMethod(this, &ModelContext::didSave, Qt::QueuedConnection);
}

void ModelContext::keepAfterFailedBegin()
{
    // No transaction could even start (the store is locked, read-only, or
    // its disk full): nothing else is pending, so the write is kept and the
    // failure told now rather than at some later save.
    if (m_inTransaction || !m_failed)
        return;
    const QString error = m_lastError;
    rollback();
    m_lastError = error;
}

void ModelContext::setWritesFailing(bool failing)
{
    if (failing == m_writesFailing)
        return;
    m_writesFailing = failing;
    emit writesFailingChanged();
}

bool ModelContext::retryUnsaved()
{
    if (unsavedCount() > 0) {
        if (m_inTransaction || m_failed)
            return false;
        save();
        return unsavedCount() == 0;
    }
    // Nothing kept, yet writes fail: the store opened on a full disk. A
    // store that refuses answers by its own rule stays as it is until one
    // is taken.
    if (!m_writesFailing || m_refusesAnswers || m_inTransaction || m_failed)
        return !m_inTransaction && !m_writesFailing;
    if (!writeProbe(nullptr))
        return false;
    qCInfo(lcStore) << "the store takes writes again";
    setWritesFailing(false);
    return true;
}

bool ModelContext::saveWaitingForLock(int lockWaitMs)
{
    const int usualWait = m_database.busyTimeout();
    m_database.setBusyTimeout(lockWaitMs);
    m_storeHeld = false;
    const bool saved = save();
    m_database.setBusyTimeout(usualWait);
    return saved;
}

ModelContext::Unsaved ModelContext::takeUnsaved()
{
    Unsaved unsaved { std::exchange(m_unsavedEvents, {}), {}, {} };
    for (const FocusBlock &block : std::exchange(m_unsavedBlocks, {}))
        (m_blocksNeverStored.contains(block.id) ? unsaved.newBlocks : unsaved.blocks).append(block);
    return unsaved;
}

void ModelContext::keepAgain(Unsaved unsaved)
{
    unsaved.append(takeUnsaved());
    m_unsavedEvents = std::move(unsaved.events);
    m_unsavedBlocks = std::move(unsaved.blocks);
    m_unsavedBlocks.append(unsaved.newBlocks);
}

void ModelContext::noteOpenedOnFullDisk()
{
    QString error;
    if (writeProbe(&error))
        return;
    qCWarning(lcStore).noquote()
        << "the store's disk is full; answers are kept in memory until there is room:" << error;
    m_unsavedForFullDisk = true;
    setWritesFailing(true);
}

bool ModelContext::writeProbe(QString *error)
{
    if (m_inTransaction)
        return false;
    // Writing the header's user version as it is touches nothing, yet needs
    // room for a page in the write-ahead log.
    qint64 version = 0;
    {
        SqliteStatement &read = m_statements->get(QStringLiteral("PRAGMA user_version"));
        if (!read.next()) {
            if (error)
                *error = m_database.errorMessage();
            return false;
        }
        version = read.int64(0);
        read.reset();
    }
    const QByteArray write
        = "BEGIN IMMEDIATE; PRAGMA user_version = " + QByteArray::number(version) + "; COMMIT;";
    if (m_database.exec(write.constData()))
        return true;
    if (error)
        *error = m_database.errorMessage();
    if (m_database.inTransaction())
        m_database.exec("ROLLBACK");
    return false;
}

bool ModelContext::run(SqliteStatement &statement)
{
    if (statement.run())
        return true;
    fail(m_database.errorMessage());
    return false;
}

Reminder *ModelContext::insert(std::unique_ptr<Reminder> reminder)
{
    if (!reminder)
        return nullptr;
    if (reminder->m_context)
        return reminder.release(); // already belongs to a context; nothing to insert
    if (!begin())
        return nullptr;
    SqliteStatement &statement = m_statements->get(ReminderTable::table().insertSql());
    ReminderTable::bind(statement, ReminderTable::Row::of(*reminder));
    if (!run(statement))
        return nullptr;
    reminder->m_id = m_database.lastInsertId();
    Reminder *adopted = adopt(std::move(reminder));
    m_insertedSinceSave.append(adopted);
    emit adopted->idChanged();
    return adopted;
}

Reminder *ModelContext::adopt(std::unique_ptr<Reminder> reminder)
{
    Reminder *adopted = reminder.release();
    adopted->m_context = this;
    adopted->setParent(this);
    m_reminders.insert(adopted->m_id, adopted);
    connect(adopted, &Reminder::storedValuesChanged, this, [this, adopted] { writeReminder(adopted); });
    return adopted;
}

void ModelContext::writeReminder(Reminder *reminder)
{
    if (m_applyingStore || m_reminders.value(reminder->m_id) != reminder)
        return;
    if (!begin())
        return;
    SqliteStatement &statement = m_statements->get(ReminderTable::table().updateSql());
    ReminderTable::bind(statement, ReminderTable::Row::of(*reminder));
    statement.bind(int(ReminderTable::table().columns.size()) + 1, reminder->m_id);
    run(statement);
}

void ModelContext::remove(Reminder *reminder)
{
    if (!reminder || reminder->m_context != this || m_reminders.value(reminder->m_id) != reminder)
        return;
    if (!begin())
        return;
    SqliteStatement &statement = m_statements->get(QStringLiteral("DELETE FROM reminders WHERE id = ?"));
    statement.bind(1, reminder->m_id);
    if (!run(statement))
        return;
    m_reminders.remove(reminder->m_id);
    m_removedSinceSave.append(reminder);
}

Reminder *ModelContext::reminderFromRow(const SqliteStatement &row)
{
    const qint64 id = ReminderTable::id(row);
    if (Reminder *known = m_reminders.value(id))
        return known;
    const ReminderTable::Row values = ReminderTable::read(row);
    auto reminder = std::make_unique<Reminder>(ReminderKind::Work, values.title, values.details,
        TimeOfDay { values.startHour, values.startMinute }, values.intervalMinutes, values.durationSeconds,
        values.isOn, values.createdAt);
    // Nothing observes the new object yet, so the setters only assign.
    values.applyTo(*reminder);
    reminder->m_id = id;
    return adopt(std::move(reminder));
}

bool ModelContext::finishRead(const SqliteStatement &statement, bool *ok)
{
    const bool succeeded = statement.done();
    if (succeeded)
        m_readError.clear();
    else
        m_readError = m_database.errorMessage();
    if (ok)
        *ok = succeeded;
    return succeeded;
}

template<typename Item, typename Read>
QList<Item> ModelContext::readAll(SqliteStatement &statement, bool *ok, Read read)
{
    QList<Item> result;
    while (statement.next())
        result.append(read(statement));
    if (!finishRead(statement, ok))
        return {};
    return result;
}

Reminder *ModelContext::findReminder(qint64 id)
{
    return findReminder(id, nullptr);
}

Reminder *ModelContext::findReminder(qint64 id, bool *readFailed)
{
    if (readFailed)
        *readFailed = false;
    if (Reminder *known = m_reminders.value(id)) {
        m_readError.clear();
        return known;
    }
    SqliteStatement &statement = m_statements->get(findReminderSql());
    statement.bind(1, id);
    if (!statement.next()) {
        bool ok = false;
        finishRead(statement, &ok);
        if (readFailed)
            *readFailed = !ok;
        return nullptr;
    }
    m_readError.clear();
    Reminder *found = reminderFromRow(statement);
    statement.reset();
    return found;
}

QList<Reminder *> ModelContext::fetchReminders(const ReminderQuery &query)
{
    return fetchReminders(query, nullptr);
}

QList<Reminder *> ModelContext::fetchReminders(const ReminderQuery &query, bool *ok)
{
    Filter filter;
    if (query.kind)
        filter.add(*query.kind == ReminderKind::Private ? QStringLiteral("kindRaw = 'private'")
                                                        : QStringLiteral("kindRaw <> 'private'"));
    if (query.isOn)
        filter.add(QStringLiteral("isOn = ?"), qint64(*query.isOn ? 1 : 0));
    QString order;
    switch (query.order) {
    case ReminderQuery::Order::None:
        break;
    case ReminderQuery::Order::CreatedAtAscending:
        order = QStringLiteral(" ORDER BY createdAt, id");
        break;
    case ReminderQuery::Order::CreatedAtDescending:
        order = QStringLiteral(" ORDER BY createdAt DESC, id DESC");
        break;
    }
    SqliteStatement &statement = m_statements->get(
        ReminderTable::table().selectSql() + filter.sql() + order + limitClause(query.limit));
    bindValues(statement, filter.values);
    return readAll<Reminder *>(
        statement, ok, [this](const SqliteStatement &row) { return reminderFromRow(row); });
}

int ModelContext::reminderCount()
{
    return reminderCount(nullptr);
}

int ModelContext::reminderCount(bool *ok)
{
    SqliteStatement &statement = m_statements->get(QStringLiteral("SELECT count(*) FROM reminders"));
    const QList<int> counts
        = readAll<int>(statement, ok, [](const SqliteStatement &row) { return row.int32(0); });
    return counts.value(0);
}

bool ModelContext::insert(ReminderEvent &event)
{
    ReminderEvent stored = event;
    if (stored.id == 0)
        stored.id = takeId("reminder_events", m_lastEventId);
    event.id = stored.id;
    if (!begin()) {
        m_eventsSinceSave.append(stored);
        keepAfterFailedBegin();
        return false;
    }
    // An answer that arrives after its reminder was deleted keeps its copies
    // and simply has no reminder, as if the delete had come after it. A
    // reminder that cannot be read now keeps its link.
    bool readFailed = false;
    if (stored.reminderId && !findReminder(*stored.reminderId, &readFailed) && !readFailed)
        stored.reminderId.reset();
    event.reminderId = stored.reminderId;
    m_eventsSinceSave.append(stored);
    return writeEvent(stored, false);
}

bool ModelContext::record(ReminderEvent &event)
{
    const bool inserted = insert(event);
    return save() && inserted;
}

bool ModelContext::update(const ReminderEvent &event)
{
    if (!begin())
        return false;
    SqliteStatement &statement = m_statements->get(ReminderEventTable::table().updateSql());
    ReminderEventTable::bind(statement, event);
    statement.bind(int(ReminderEventTable::table().columns.size()) + 1, event.id);
    return run(statement);
}

bool ModelContext::updateCopies(const ReminderEvent &event)
{
    if (!begin())
        return false;
    // Touching only these columns keeps the indexes on reminder and date
    // out of the write.
    SqliteStatement &statement = m_statements->get(
        QStringLiteral("UPDATE reminder_events SET reminderTitle = ?, kindRaw = ? WHERE id = ?"));
    statement.bind(1, event.reminderTitle);
    statement.bind(2, event.kindRaw);
    statement.bind(3, event.id);
    return run(statement);
}

bool ModelContext::fillEmptyCopies()
{
    if (!begin())
        return false;
    // The copies as ReminderEvent::copyReminderInfo makes them: the display
    // title (an untitled reminder reads "Reminder") and the lenient kind.
    SqliteStatement &statement = m_statements->get(
        QStringLiteral("UPDATE reminder_events SET "
                       "reminderTitle = (SELECT CASE WHEN r.title = '' THEN 'Reminder' ELSE r.title END "
                       "FROM reminders r WHERE r.id = reminder_events.reminderId), "
                       "kindRaw = (SELECT CASE WHEN r.kindRaw = 'private' THEN 'private' ELSE 'work' END "
                       "FROM reminders r WHERE r.id = reminder_events.reminderId) "
                       "WHERE reminderTitle = '' "
                       "AND EXISTS (SELECT 1 FROM reminders r WHERE r.id = reminder_events.reminderId)"));
    return run(statement);
}

namespace {

Filter eventConditions(const EventQuery &query, const QString &alias)
{
    const QString p = alias.isEmpty() ? QString() : alias + QLatin1Char('.');
    Filter filter;
    filter.addDate(p + QStringLiteral("fireDate >= ?"), query.fireDateFrom);
    filter.addDate(p + QStringLiteral("fireDate < ?"), query.fireDateBefore);
    filter.addDate(p + QStringLiteral("respondedAt >= ?"), query.respondedFrom);
    filter.addDate(p + QStringLiteral("respondedAt < ?"), query.respondedBefore);
    if (query.reminderId)
        filter.add(p + QStringLiteral("reminderId = ?"), *query.reminderId);
    if (query.idAfter)
        filter.add(p + QStringLiteral("id > ?"), *query.idAfter);
    if (query.onlyWithoutTitle)
        filter.add(p + QStringLiteral("reminderTitle = ''"));
    return filter;
}

QString eventOrder(const EventQuery &query, const QString &alias)
{
    const QString p = alias.isEmpty() ? QString() : alias + QLatin1Char('.');
    switch (query.order) {
    case EventQuery::Order::None:
        return {};
    case EventQuery::Order::FireDateAscending:
        return QStringLiteral(" ORDER BY %1fireDate, %1id").arg(p);
    case EventQuery::Order::FireDateDescending:
        return QStringLiteral(" ORDER BY %1fireDate DESC, %1id DESC").arg(p);
    }
    return {};
}

} // namespace

QList<ReminderEvent> ModelContext::fetchEvents(const EventQuery &query)
{
    return fetchEvents(query, nullptr);
}

QList<ReminderEvent> ModelContext::fetchEvents(const EventQuery &query, bool *ok)
{
    const Filter filter = eventConditions(query, {});
    SqliteStatement &statement = m_statements->get(ReminderEventTable::table().selectSql() + filter.sql()
        + eventOrder(query, {}) + limitClause(query.limit));
    bindValues(statement, filter.values);
    QList<ReminderEvent> events = readAll<ReminderEvent>(
        statement, ok, [](const SqliteStatement &row) { return ReminderEventTable::read(row); });
    const QList<ReminderEvent> unsaved = unsavedMatching(query);
    if (unsaved.isEmpty())
        return events;
    events.append(unsaved);
    if (query.order != EventQuery::Order::None) {
        const bool descending = query.order == EventQuery::Order::FireDateDescending;
        std::stable_sort(events.begin(), events.end(), [descending](const auto &a, const auto &b) {
            const auto keyA = std::pair(a.fireDate, a.id);
            const auto keyB = std::pair(b.fireDate, b.id);
            return descending ? keyB < keyA : keyA < keyB;
        });
    }
    if (query.limit > 0 && events.size() > query.limit)
        events.resize(query.limit);
    return events;
}

QList<ReminderEvent> ModelContext::unsavedMatching(const EventQuery &query) const
{
    QList<ReminderEvent> matching;
    for (const ReminderEvent &event : m_unsavedEvents) {
        if ((query.fireDateFrom && event.fireDate < *query.fireDateFrom)
            || (query.fireDateBefore && event.fireDate >= *query.fireDateBefore)
            || (query.respondedFrom && event.respondedAt < *query.respondedFrom)
            || (query.respondedBefore && event.respondedAt >= *query.respondedBefore)
            || (query.reminderId && event.reminderId != query.reminderId)
            || (query.idAfter && event.id <= *query.idAfter)
            || (query.onlyWithoutTitle && !event.reminderTitle.isEmpty()))
            continue;
        matching.append(event);
    }
    return matching;
}

QList<StatsRecord> ModelContext::fetchStatsRecords(const EventQuery &query)
{
    return fetchStatsRecords(query, nullptr);
}

namespace {

// What a text repeated over thousands of rows (an outcome, the copied title
// of a deleted reminder) stands for, made once per distinct text, so a bulk
// read makes no string per row.
template<typename Value> class ByText
{
public:
    template<typename Make> const Value &operator()(std::string_view utf8, Make make)
    {
        auto found = m_values.find(utf8);
        if (found == m_values.end())
            found = m_values
                        .emplace(
                            std::string(utf8), make(QString::fromUtf8(utf8.data(), qsizetype(utf8.size()))))
                        .first;
        return found->second;
    }

private:
    struct Hash
    {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const { return std::hash<std::string_view> {}(text); }
    };
    std::unordered_map<std::string, Value, Hash, std::equal_to<>> m_values;
};

// A living reminder as the statistics show it: its display title and kind.
struct StatsReminder
{
    QString title;
    ReminderKind kind = ReminderKind::Work;
};

} // namespace

QList<StatsRecord> ModelContext::fetchStatsRecords(const EventQuery &query, bool *ok)
{
    return fetchStatsRecords(query, ok, nullptr);
}

QList<StatsRecord> ModelContext::fetchStatsRecords(const EventQuery &query, bool *ok, qint64 *lastEventId)
{
    // The reminders first, once each: joining them to every event would
    // look one up per row.
    QHash<qint64, StatsReminder> reminders;
    {
        SqliteStatement &statement
            = m_statements->get(QStringLiteral("SELECT id, title, kindRaw FROM reminders"));
        while (statement.next()) {
            const QString title = statement.text(1);
            reminders.insert(statement.int64(0),
                { title.isEmpty() ? QStringLiteral("Reminder") : title,
                    statement.utf8(2) == "private" ? ReminderKind::Private : ReminderKind::Work });
        }
        if (!finishRead(statement, ok))
            return {};
    }

    // Only the columns the statistics use. Without a limit the rows come in
    // storage order, which is nearly always date order already, and are
    // sorted here only when they are not: SQLite would walk the date index
    // and look every row up in the table.
    const Filter filter = eventConditions(query, {});
    const bool sortHere = query.limit <= 0 && query.order != EventQuery::Order::None;
    SqliteStatement &statement = m_statements->get(
        QStringLiteral(
            "SELECT id, reminderId, fireDate, outcomeRaw, reminderTitle, kindRaw FROM reminder_events")
        + filter.sql() + (sortHere ? QString() : eventOrder(query, {})) + limitClause(query.limit));
    bindValues(statement, filter.values);

    const bool descending = query.order == EventQuery::Order::FireDateDescending;
    const auto before = [descending](const std::pair<qint64, qint64> &a, const std::pair<qint64, qint64> &b) {
        return descending ? b < a : a < b;
    };
    // The list is sized once: growing it row by row moves every record
    // read so far each time. A read of every answer counts them first
    // (SQLite counts without reading the rows) and leaves room for the
    // answers to come, which a caller keeping the list appends; one with
    // conditions takes the size of the last read; one of the answers since
    // an id finds few.
    QList<StatsRecord> records;
    const bool everyAnswer = !query.idAfter;
    if (filter.clauses.isEmpty() && query.limit <= 0) {
        SqliteStatement &count = m_statements->get(QStringLiteral("SELECT count(*) FROM reminder_events"));
        if (count.next()) {
            const qsizetype stored = qsizetype(count.int64(0)) + qsizetype(m_unsavedEvents.size());
            records.reserve(stored + stored / 16 + 64);
        }
        count.reset();
    } else if (everyAnswer) {
        records.reserve(m_lastStatsCount);
    }
    qint64 greatestId = lastEventId ? *lastEventId : 0;
    std::vector<std::pair<qint64, qint64>> keys; // (fireDate, id) of each record
    bool inOrder = true;
    ByText<QString> titles;
    ByText<ReminderEvent::Outcome> outcomes;
    const QString untitled = QStringLiteral("Reminder");
    while (statement.next()) {
        StatsRecord &record = records.emplace_back();
        const qint64 id = statement.int64(0);
        greatestId = std::max(greatestId, id);
        const qint64 fireDate = statement.int64(2);
        record.dueAt = QDateTime::fromMSecsSinceEpoch(fireDate, Qt::UTC);
        record.outcome = outcomes(statement.utf8(3), [](const QString &raw) {
            return ReminderEvent::outcomeFromRaw(raw).value_or(ReminderEvent::Outcome::Expired);
        });
        const auto living = statement.isNull(1) ? reminders.cend() : reminders.constFind(statement.int64(1));
        if (living != reminders.cend()) {
            record.reminderId = living.key();
            record.title = living->title;
            record.kind = living->kind;
        } else {
            const std::string_view copied = statement.utf8(4);
            record.title
                = copied.empty() ? untitled : titles(copied, [](const QString &title) { return title; });
            record.kind = statement.utf8(5) == "private" ? ReminderKind::Private : ReminderKind::Work;
        }
        if (sortHere) {
            keys.emplace_back(fireDate, id);
            if (inOrder && keys.size() > 1 && before(keys.back(), keys[keys.size() - 2]))
                inOrder = false;
        }
    }
    if (!finishRead(statement, ok))
        return {};
    if (everyAnswer)
        m_lastStatsCount = records.size();
    // Answers kept after a failed save count like stored ones.
    const QList<ReminderEvent> unsaved = unsavedMatching(query);
    for (const ReminderEvent &event : unsaved) {
        StatsRecord &record = records.emplace_back();
        record.dueAt = event.fireDate;
        record.outcome
            = ReminderEvent::outcomeFromRaw(event.outcomeRaw).value_or(ReminderEvent::Outcome::Expired);
        const auto living = event.reminderId ? reminders.constFind(*event.reminderId) : reminders.cend();
        if (living != reminders.cend()) {
            record.reminderId = living.key();
            record.title = living->title;
            record.kind = living->kind;
        } else {
            record.title = event.reminderTitle.isEmpty() ? untitled : event.reminderTitle;
            record.kind
                = event.kindRaw == QLatin1String("private") ? ReminderKind::Private : ReminderKind::Work;
        }
        keys.emplace_back(event.fireDate.toMSecsSinceEpoch(), event.id);
        greatestId = std::max(greatestId, event.id);
        inOrder = false;
    }
    if (lastEventId)
        *lastEventId = greatestId;
    if (!unsaved.isEmpty() && !sortHere) {
        // The store's rows came sorted and limited: sort and limit again.
        keys.clear();
        for (const StatsRecord &record : std::as_const(records))
            keys.emplace_back(record.dueAt.toMSecsSinceEpoch(), 0);
    }
    if (inOrder || query.order == EventQuery::Order::None) {
        if (query.limit > 0 && records.size() > query.limit)
            records.resize(query.limit);
        return records;
    }

    std::vector<qsizetype> order(records.size());
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(), [&](qsizetype a, qsizetype b) { return before(keys[a], keys[b]); });
    QList<StatsRecord> sorted;
    sorted.reserve(records.capacity()); // the room left above too
    for (qsizetype index : order)
        sorted.append(std::move(records[index]));
    if (query.limit > 0 && sorted.size() > query.limit)
        sorted.resize(query.limit);
    return sorted;
}

bool ModelContext::insert(FocusBlock &block)
{
    if (block.id == 0) {
        block.id = takeId("focus_blocks", m_lastBlockId);
        m_blocksNeverStored.insert(block.id);
    }
    const bool begun = begin(); // may bring back older kept values of blocks
    noteBlock(block);
    if (!begun) {
        keepAfterFailedBegin();
        return false;
    }
    return writeBlock(block, false);
}

bool ModelContext::update(const FocusBlock &block)
{
    const bool begun = begin();
    noteBlock(block);
    if (!begun) {
        keepAfterFailedBegin();
        return false;
    }
    // Written whole, as a new row when its insert never reached the store.
    return writeBlock(block, true);
}

QList<FocusBlock> ModelContext::fetchFocusBlocks(const FocusBlockQuery &query)
{
    return fetchFocusBlocks(query, nullptr);
}

QList<FocusBlock> ModelContext::fetchFocusBlocks(const FocusBlockQuery &query, bool *ok)
{
    Filter filter;
    filter.addDate(QStringLiteral("start >= ?"), query.startFrom);
    filter.addDate(QStringLiteral("start < ?"), query.startBefore);
    if (query.onlyOpen)
        filter.add(QStringLiteral("\"end\" IS NULL"));
    QString order;
    switch (query.order) {
    case FocusBlockQuery::Order::None:
        break;
    case FocusBlockQuery::Order::StartAscending:
        order = QStringLiteral(" ORDER BY start, id");
        break;
    case FocusBlockQuery::Order::StartDescending:
        order = QStringLiteral(" ORDER BY start DESC, id DESC");
        break;
    }
    // With blocks kept after a failed save, the limit is applied after they
    // are merged in.
    const bool merge = !m_unsavedBlocks.isEmpty();
    SqliteStatement &statement = m_statements->get(
        FocusBlockTable::table().selectSql() + filter.sql() + order + limitClause(merge ? 0 : query.limit));
    bindValues(statement, filter.values);
    QList<FocusBlock> blocks = readAll<FocusBlock>(
        statement, ok, [](const SqliteStatement &row) { return FocusBlockTable::read(row); });
    if (!merge)
        return blocks;
    const auto matches = [&query](const FocusBlock &block) {
        return !(query.startFrom && block.start < *query.startFrom)
            && !(query.startBefore && block.start >= *query.startBefore) && !(query.onlyOpen && block.end);
    };
    for (const FocusBlock &kept : m_unsavedBlocks) {
        blocks.removeIf([&](const FocusBlock &stored) { return stored.id == kept.id; });
        if (matches(kept))
            blocks.append(kept);
    }
    if (query.order != FocusBlockQuery::Order::None) {
        const bool descending = query.order == FocusBlockQuery::Order::StartDescending;
        std::stable_sort(blocks.begin(), blocks.end(), [descending](const auto &a, const auto &b) {
            const auto keyA = std::pair(a.start, a.id);
            const auto keyB = std::pair(b.start, b.id);
            return descending ? keyB < keyA : keyA < keyB;
        });
    }
    if (query.limit > 0 && blocks.size() > query.limit)
        blocks.resize(query.limit);
    return blocks;
}

bool ModelContext::hasChanges() const
{
    return m_inTransaction;
}

bool ModelContext::save()
{
    // The piece of work that found the store held ends here: the next one
    // may ask for the lock again.
    const auto nextAsksAgain = qScopeGuard([this] { m_storeHeld = false; });
    // Kept writes ride along with any save, and a save of nothing else
    // writes them on their own.
    if (!m_inTransaction && !m_failed && unsavedCount() > 0)
        begin();
    if (m_failed) {
        const QString error = m_lastError;
        rollback();
        m_lastError = error;
        return false;
    }
    if (!m_inTransaction)
        return true;
    if (!m_database.exec("COMMIT")) {
        m_failed = true;
        m_failedCode = m_database.errorCode();
        const QString error = m_database.errorMessage();
        m_lastError = error;
        rollback();
        m_lastError = error;
        return false;
    }
    m_inTransaction = false;
    m_lastError.clear();
    m_eventsSinceSave.clear();
    for (const FocusBlock &block : std::exchange(m_blocksSinceSave, {}))
        m_blocksNeverStored.remove(block.id);
    // Only a commit that wrote something shows the store takes writes.
    if (m_writesFailing && unsavedCount() == 0 && !m_refusesAnswers
        && m_database.totalChanges() > m_changesAtBegin) {
        qCInfo(lcStore) << "the answers kept in memory are saved";
        setWritesFailing(false);
    }
    for (Reminder *removed : std::as_const(m_removedSinceSave)) {
        removed->m_context = nullptr;
        removed->deleteLater();
    }
    m_removedSinceSave.clear();
    m_insertedSinceSave.clear();
    QMetaObject::invokeMethod(this, &ModelContext::didSave, Qt::QueuedConnection);
    return true;
}

void ModelContext::rollback()
{
    if (m_database.inTransaction())
        m_database.exec("ROLLBACK");
    m_inTransaction = false;
    // Answers and focus blocks are never given up: a rollback, chosen or
    // forced by a failure, leaves them for the next save.
    keepUnsaved(m_failed);
    m_failed = false;
    m_lastError.clear();
    reloadAfterRollback();
}

void ModelContext::reloadAfterRollback()
{
    for (Reminder *inserted : std::as_const(m_insertedSinceSave)) {
        m_reminders.remove(inserted->m_id);
        m_removedSinceSave.removeAll(inserted);
        inserted->m_context = nullptr;
        inserted->deleteLater();
    }
    for (Reminder *removed : std::as_const(m_removedSinceSave))
        m_reminders.insert(removed->m_id, removed);
    m_insertedSinceSave.clear();
    m_removedSinceSave.clear();

    // Give every reminder its saved values again, through its setters so
    // that observers hear of each value that really changes.
    m_applyingStore = true;
    const QList<Reminder *> known = m_reminders.values();
    for (Reminder *reminder : known) {
        SqliteStatement &statement = m_statements->get(findReminderSql());
        statement.bind(1, reminder->m_id);
        if (!statement.next()) {
            // A read that failed says nothing of the row: the object stays.
            if (!statement.done())
                continue;
            m_reminders.remove(reminder->m_id);
            reminder->m_context = nullptr;
            reminder->deleteLater();
            continue;
        }
        // The row is read whole before any setter runs: an observer of the
        // changes may look up another reminder through this same statement.
        const ReminderTable::Row row = ReminderTable::read(statement);
        statement.reset();
        row.applyTo(*reminder);
    }
    m_applyingStore = false;
}

std::optional<QString> ModelContext::storeMark(const QString &key, bool *ok)
{
    SqliteStatement &statement
        = m_statements->get(QStringLiteral("SELECT value FROM store_metadata WHERE key = ?"));
    statement.bind(1, key);
    const QList<QString> values
        = readAll<QString>(statement, ok, [](const SqliteStatement &row) { return row.text(0); });
    if (values.isEmpty())
        return std::nullopt;
    return values.first();
}

bool ModelContext::setStoreMark(const QString &key, const QString &value)
{
    if (!begin())
        return false;
    SqliteStatement &statement
        = m_statements->get(QStringLiteral("INSERT INTO store_metadata (key, value) VALUES (?, ?) "
                                           "ON CONFLICT (key) DO UPDATE SET value = excluded.value"));
    statement.bind(1, key);
    statement.bind(2, value);
    return run(statement);
}
