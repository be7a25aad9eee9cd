#include "Persistence/ModelContext.h"

#include "Persistence/SqliteDatabase.h"

#include <QMetaObject>
#include <QPointer>
#include <QVariant>

#include <unordered_map>

namespace {

const char *const reminderColumns = "id, kindRaw, title, details, startHour, startMinute, intervalMinutes, "
                                    "durationSeconds, skipsWhenAwayChoice, isBreakSuggestion, symbolName, "
                                    "animationChoice, isOn, createdAt";
const char *const eventColumns = "id, reminderId, fireDate, respondedAt, outcomeRaw, reminderTitle, kindRaw";
const char *const blockColumns = "id, start, \"end\", plannedMinutes, focusedSeconds, finished";

// A WHERE clause assembled from fixed fragments; the values stay parameters.
struct Filter
{
    QStringList clauses;
    QVariantList values;

    void add(const char *clause) { clauses.append(QString::fromLatin1(clause)); }
    void add(const char *clause, const QVariant &value)
    {
        add(clause);
        values.append(value);
    }
    void addDate(const char *clause, const std::optional<QDateTime> &date)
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

ReminderEvent eventFromRow(const SqliteStatement &row, int first = 0)
{
    ReminderEvent event;
    event.id = row.int64(first);
    event.reminderId = row.optionalInt64(first + 1);
    event.fireDate = row.date(first + 2);
    event.respondedAt = row.date(first + 3);
    event.outcomeRaw = row.text(first + 4);
    event.reminderTitle = row.text(first + 5);
    event.kindRaw = row.text(first + 6);
    return event;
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
            found = cache.emplace(sql, std::make_unique<SqliteStatement>(database, sql.toUtf8().constData()))
                        .first;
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
{ }

ModelContext::~ModelContext()
{
    // Unsaved changes do not survive the context.
    if (m_inTransaction && m_database.inTransaction())
        m_database.exec("ROLLBACK");
    m_statements.reset();
}

bool ModelContext::begin()
{
    if (m_inTransaction) {
        if (m_database.inTransaction())
            return true;
        // SQLite ended the transaction itself (after a full disk or an I/O
        // error): later writes must not slip in one by one.
        fail(QStringLiteral("the store dropped the unsaved changes"));
        return false;
    }
    if (!m_database.exec("BEGIN IMMEDIATE")) {
        fail(m_database.errorMessage());
        return false;
    }
    m_inTransaction = true;
    return true;
}

void ModelContext::fail(const QString &message)
{
    m_failed = true;
    m_lastError = message;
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
    SqliteStatement &statement = m_statements->get(QStringLiteral(
        "INSERT INTO reminders (kindRaw, title, details, startHour, startMinute, intervalMinutes, "
        "durationSeconds, "
        "skipsWhenAwayChoice, isBreakSuggestion, symbolName, animationChoice, isOn, createdAt) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    bindStoredValues(statement, *reminder);
    if (!run(statement))
        return nullptr;
    reminder->m_id = m_database.lastInsertId();
    Reminder *adopted = adopt(std::move(reminder));
    m_insertedSinceSave.append(adopted);
    emit adopted->idChanged();
    return adopted;
}

void ModelContext::bindStoredValues(SqliteStatement &statement, const Reminder &reminder)
{
    // Parameters 1 to 13, in the column order of both the insert and the update.
    statement.bind(1, reminder.m_kindRaw);
    statement.bind(2, reminder.m_title);
    statement.bind(3, reminder.m_details);
    statement.bind(4, reminder.m_startHour);
    statement.bind(5, reminder.m_startMinute);
    statement.bind(6, reminder.m_intervalMinutes);
    statement.bind(7, reminder.m_durationSeconds);
    statement.bind(8, reminder.m_skipsWhenAwayChoice);
    statement.bind(9, reminder.m_isBreakSuggestion);
    statement.bind(10, reminder.m_symbolName);
    statement.bind(11, reminder.m_animationChoice);
    statement.bind(12, reminder.m_isOn);
    statement.bind(13, reminder.m_createdAt);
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
    SqliteStatement &statement = m_statements->get(QStringLiteral(
        "UPDATE reminders SET kindRaw = ?, title = ?, details = ?, startHour = ?, startMinute = ?, "
        "intervalMinutes = ?, durationSeconds = ?, skipsWhenAwayChoice = ?, isBreakSuggestion = ?, "
        "symbolName = ?, "
        "animationChoice = ?, isOn = ?, createdAt = ? WHERE id = ?"));
    bindStoredValues(statement, *reminder);
    statement.bind(14, reminder->m_id);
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

Reminder *ModelContext::reminderFromRow(SqliteStatement &row)
{
    const qint64 id = row.int64(0);
    if (Reminder *known = m_reminders.value(id))
        return known;
    // Stored values are taken as they are, except the interval, which is
    // kept in range however it was written.
    auto reminder = std::make_unique<Reminder>(ReminderKind::Work, row.text(2), row.text(3),
        TimeOfDay { row.int32(4), row.int32(5) }, row.int64(6), row.optionalInt32(7), row.int64(12) != 0,
        row.date(13));
    reminder->m_kindRaw = row.text(1);
    reminder->m_skipsWhenAwayChoice = row.optionalBool(8);
    reminder->m_isBreakSuggestion = row.optionalBool(9);
    reminder->m_symbolName = row.optionalText(10);
    reminder->m_animationChoice = row.optionalText(11);
    reminder->m_id = id;
    return adopt(std::move(reminder));
}

Reminder *ModelContext::findReminder(qint64 id)
{
    return findReminder(id, nullptr);
}

Reminder *ModelContext::findReminder(qint64 id, bool *readFailed)
{
    if (readFailed)
        *readFailed = false;
    if (Reminder *known = m_reminders.value(id))
        return known;
    SqliteStatement &statement = m_statements->get(
        QStringLiteral("SELECT %1 FROM reminders WHERE id = ? LIMIT 1").arg(reminderColumns));
    statement.bind(1, id);
    if (!statement.next()) {
        if (!statement.done()) {
            m_lastError = m_database.errorMessage();
            if (readFailed)
                *readFailed = true;
        }
        return nullptr;
    }
    Reminder *found = reminderFromRow(statement);
    statement.reset();
    return found;
}

QList<Reminder *> ModelContext::fetchReminders(const ReminderQuery &query)
{
    m_lastFetchFailed = false;
    Filter filter;
    if (query.kind)
        filter.add(*query.kind == ReminderKind::Private ? "kindRaw = 'private'" : "kindRaw <> 'private'");
    if (query.isOn)
        filter.add("isOn = ?", qint64(*query.isOn ? 1 : 0));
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
    SqliteStatement &statement
        = m_statements->get(QStringLiteral("SELECT %1 FROM reminders").arg(reminderColumns) + filter.sql()
            + order + limitClause(query.limit));
    bindValues(statement, filter.values);
    QList<Reminder *> result;
    while (statement.next())
        result.append(reminderFromRow(statement));
    if (!statement.done()) {
        m_lastFetchFailed = true;
        m_lastError = m_database.errorMessage();
        return {};
    }
    return result;
}

int ModelContext::reminderCount()
{
    SqliteStatement &statement = m_statements->get(QStringLiteral("SELECT count(*) FROM reminders"));
    const int count = statement.next() ? statement.int32(0) : 0;
    statement.reset();
    return count;
}

bool ModelContext::insert(ReminderEvent &event)
{
    if (!begin())
        return false;
    // An answer that arrives after its reminder was deleted keeps its copies
    // and simply has no reminder, as if the delete had come after it.
    std::optional<qint64> reminderId = event.reminderId;
    if (reminderId && !findReminder(*reminderId))
        reminderId.reset();
    SqliteStatement &statement = m_statements->get(QStringLiteral(
        "INSERT INTO reminder_events (reminderId, fireDate, respondedAt, outcomeRaw, reminderTitle, "
        "kindRaw) VALUES (?, ?, ?, ?, ?, ?)"));
    statement.bind(1, reminderId);
    statement.bind(2, event.fireDate);
    statement.bind(3, event.respondedAt);
    statement.bind(4, event.outcomeRaw);
    statement.bind(5, event.reminderTitle);
    statement.bind(6, event.kindRaw);
    if (!run(statement))
        return false;
    event.id = m_database.lastInsertId();
    event.reminderId = reminderId;
    return true;
}

bool ModelContext::record(ReminderEvent &event)
{
    return insert(event) && save();
}

bool ModelContext::update(const ReminderEvent &event)
{
    if (!begin())
        return false;
    SqliteStatement &statement = m_statements->get(QStringLiteral(
        "UPDATE reminder_events SET reminderId = ?, fireDate = ?, respondedAt = ?, outcomeRaw = ?, "
        "reminderTitle = ?, kindRaw = ? WHERE id = ?"));
    statement.bind(1, event.reminderId);
    statement.bind(2, event.fireDate);
    statement.bind(3, event.respondedAt);
    statement.bind(4, event.outcomeRaw);
    statement.bind(5, event.reminderTitle);
    statement.bind(6, event.kindRaw);
    statement.bind(7, event.id);
    if (!run(statement))
        return false;
    return true;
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
    if (!run(statement))
        return false;
    return true;
}

namespace {

Filter eventConditions(const EventQuery &query, const char *prefix)
{
    Filter filter;
    const QByteArray p(prefix);
    auto clause = [&](const char *text) {
        static thread_local QByteArray storage;
        storage = p + text;
        return storage.constData();
    };
    filter.addDate(clause("fireDate >= ?"), query.fireDateFrom);
    filter.addDate(clause("fireDate < ?"), query.fireDateBefore);
    filter.addDate(clause("respondedAt >= ?"), query.respondedFrom);
    filter.addDate(clause("respondedAt < ?"), query.respondedBefore);
    if (query.reminderId)
        filter.add(clause("reminderId = ?"), *query.reminderId);
    if (query.onlyWithoutTitle)
        filter.add(clause("reminderTitle = ''"));
    return filter;
}

QString eventOrder(const EventQuery &query, const char *prefix)
{
    switch (query.order) {
    case EventQuery::Order::None:
        return {};
    case EventQuery::Order::FireDateAscending:
        return QStringLiteral(" ORDER BY %1fireDate, %1id").arg(QLatin1String(prefix));
    case EventQuery::Order::FireDateDescending:
        return QStringLiteral(" ORDER BY %1fireDate DESC, %1id DESC").arg(QLatin1String(prefix));
    }
    return {};
}

} // namespace

QList<ReminderEvent> ModelContext::fetchEvents(const EventQuery &query)
{
    m_lastFetchFailed = false;
    const Filter filter = eventConditions(query, "");
    SqliteStatement &statement
        = m_statements->get(QStringLiteral("SELECT %1 FROM reminder_events").arg(eventColumns) + filter.sql()
            + eventOrder(query, "") + limitClause(query.limit));
    bindValues(statement, filter.values);
    QList<ReminderEvent> result;
    while (statement.next())
        result.append(eventFromRow(statement));
    if (!statement.done()) {
        m_lastFetchFailed = true;
        m_lastError = m_database.errorMessage();
        return {};
    }
    return result;
}

QList<StatsRecord> ModelContext::fetchStatsRecords(const EventQuery &query)
{
    const Filter filter = eventConditions(query, "e.");
    SqliteStatement &statement = m_statements->get(
        QStringLiteral("SELECT e.id, e.reminderId, e.fireDate, e.respondedAt, e.outcomeRaw, e.reminderTitle, "
                       "e.kindRaw, r.title, r.kindRaw FROM reminder_events e "
                       "LEFT JOIN reminders r ON r.id = e.reminderId")
        + filter.sql() + eventOrder(query, "e.") + limitClause(query.limit));
    bindValues(statement, filter.values);
    QList<StatsRecord> result;
    while (statement.next())
        result.append(
            StatsRecord::of(eventFromRow(statement), statement.optionalText(7), statement.optionalText(8)));
    if (!statement.done()) {
        m_lastError = m_database.errorMessage();
        return {};
    }
    return result;
}

bool ModelContext::insert(FocusBlock &block)
{
    if (!begin())
        return false;
    SqliteStatement &statement
        = m_statements->get(QStringLiteral("INSERT INTO focus_blocks (start, \"end\", plannedMinutes, "
                                           "focusedSeconds, finished) VALUES (?, ?, ?, ?, ?)"));
    statement.bind(1, block.start);
    statement.bind(2, block.end);
    statement.bind(3, block.plannedMinutes);
    statement.bind(4, block.focusedSeconds);
    statement.bind(5, block.finished);
    if (!run(statement))
        return false;
    block.id = m_database.lastInsertId();
    return true;
}

bool ModelContext::update(const FocusBlock &block)
{
    if (!begin())
        return false;
    SqliteStatement &statement = m_statements->get(QStringLiteral(
        "UPDATE focus_blocks SET start = ?, \"end\" = ?, plannedMinutes = ?, focusedSeconds = ?, "
        "finished = ? WHERE id = ?"));
    statement.bind(1, block.start);
    statement.bind(2, block.end);
    statement.bind(3, block.plannedMinutes);
    statement.bind(4, block.focusedSeconds);
    statement.bind(5, block.finished);
    statement.bind(6, block.id);
    if (!run(statement))
        return false;
    return true;
}

QList<FocusBlock> ModelContext::fetchFocusBlocks(const FocusBlockQuery &query)
{
    m_lastFetchFailed = false;
    Filter filter;
    filter.addDate("start >= ?", query.startFrom);
    filter.addDate("start < ?", query.startBefore);
    if (query.onlyOpen)
        filter.add("\"end\" IS NULL");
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
    SqliteStatement &statement
        = m_statements->get(QStringLiteral("SELECT %1 FROM focus_blocks").arg(blockColumns) + filter.sql()
            + order + limitClause(query.limit));
    bindValues(statement, filter.values);
    QList<FocusBlock> result;
    while (statement.next()) {
        FocusBlock block;
        block.id = statement.int64(0);
        block.start = statement.date(1);
        block.end = statement.optionalDate(2);
        block.plannedMinutes = statement.int32(3);
        block.focusedSeconds = statement.int32(4);
        block.finished = statement.int64(5) != 0;
        result.append(block);
    }
    if (!statement.done()) {
        m_lastFetchFailed = true;
        m_lastError = m_database.errorMessage();
        return {};
    }
    return result;
}

bool ModelContext::hasChanges() const
{
    return m_inTransaction;
}

bool ModelContext::save()
{
    if (m_failed) {
        const QString error = m_lastError;
        rollback();
        m_lastError = error;
        return false;
    }
    if (!m_inTransaction)
        return true;
    if (!m_database.exec("COMMIT")) {
        const QString error = m_database.errorMessage();
        rollback();
        m_lastError = error;
        return false;
    }
    m_inTransaction = false;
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
        SqliteStatement &statement = m_statements->get(
            QStringLiteral("SELECT %1 FROM reminders WHERE id = ? LIMIT 1").arg(reminderColumns));
        statement.bind(1, reminder->m_id);
        if (!statement.next()) {
            m_reminders.remove(reminder->m_id);
            reminder->m_context = nullptr;
            reminder->deleteLater();
            continue;
        }
        // The row is read whole before any setter runs: an observer of the
        // changes may look up another reminder through this same statement.
        const QString kindRaw = statement.text(1);
        const QString title = statement.text(2);
        const QString details = statement.text(3);
        const int startHour = statement.int32(4);
        const int startMinute = statement.int32(5);
        const qint64 intervalMinutes = statement.int64(6);
        const std::optional<int> durationSeconds = statement.optionalInt32(7);
        const std::optional<bool> skipsWhenAwayChoice = statement.optionalBool(8);
        const std::optional<bool> isBreakSuggestion = statement.optionalBool(9);
        const std::optional<QString> symbolName = statement.optionalText(10);
        const std::optional<QString> animationChoice = statement.optionalText(11);
        const bool isOn = statement.int64(12) != 0;
        const QDateTime createdAt = statement.date(13);
        statement.reset();
        reminder->setKindRaw(kindRaw);
        reminder->setTitle(title);
        reminder->setDetails(details);
        reminder->setStartHour(startHour);
        reminder->setStartMinute(startMinute);
        reminder->setIntervalMinutes(intervalMinutes);
        reminder->setDurationSeconds(durationSeconds);
        reminder->setSkipsWhenAwayChoice(skipsWhenAwayChoice);
        reminder->setIsBreakSuggestion(isBreakSuggestion);
        reminder->setSymbolName(symbolName);
        reminder->setAnimationChoice(animationChoice);
        reminder->setIsOn(isOn);
        reminder->setCreatedAt(createdAt);
    }
    m_applyingStore = false;
}
