#include "Persistence/Persistence.h"

#include "Persistence/LegacyDefaults.h"
#include "Persistence/LegacyReminderImport.h"
#include "Persistence/ModelContext.h"
#include "Persistence/ReminderEventBackfill.h"
#include "Persistence/StorePageCheck.h"
#include "Persistence/StoreReserve.h"

#include <QDir>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QTimer>
#include <QtGlobal>

#include <cerrno>
#include <cstring>

Q_LOGGING_CATEGORY(lcStore, "zorvik.store")

namespace Persistence {

QString damagedFolderName(const QDateTime &now)
{
    return QStringLiteral("Damaged Store ")
        + now.toUTC().toString(QStringLiteral("yyyy-MM-dd'T'HH.mm.ss'Z'"));
}

std::optional<QString> moveAside(const QString &storeFile, const QDateTime &now, QString *error)
{
    QString ignored;
    if (!error)
        error = &ignored;
    const QFileInfo store(storeFile);
    const QDir folder = store.absoluteDir();
    const QString prefix = store.fileName();
    if (!folder.exists()) {
        *error = QString::fromLocal8Bit(std::strerror(ENOENT));
        return std::nullopt;
    }
    const QStringList names = folder.entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Unsorted);
    // The room held beside the store is no data: it stays for the fresh one.
    const QString reserve = QFileInfo(StoreReserve::pathFor(storeFile)).fileName();
    QStringList kept;
    for (const QString &name : names)
        if (name.startsWith(prefix, Qt::CaseSensitive) && name != reserve)
            kept.append(name);
    if (kept.isEmpty()) {
        *error = QString::fromLocal8Bit(std::strerror(ENOENT));
        return std::nullopt;
    }
    const QString backupName = damagedFolderName(now);
    if (!folder.mkpath(backupName)) {
        *error = QStringLiteral("couldn't create the folder %1").arg(folder.filePath(backupName));
        return std::nullopt;
    }
    const QString backup = folder.filePath(backupName);
    for (const QString &name : std::as_const(kept)) {
        if (!QDir().rename(folder.filePath(name), QDir(backup).filePath(name))) {
            *error = QStringLiteral("couldn't move %1 into %2").arg(name, backup);
            return std::nullopt;
        }
    }
    return backup;
}

QString fatalMessage(const QString &firstError, const QString &secondError)
{
    return QStringLiteral("Couldn't open the reminders store: ") + firstError
        + QStringLiteral("; starting fresh failed too: ") + secondError;
}

QString leftInPlaceMessage(const QString &error)
{
    return QStringLiteral("Couldn't open the reminders store: ") + error
        + QStringLiteral("; it was left in place because it is not damaged");
}

QString notMovedMessage(const QString &damage, const QString &moveError)
{
    return QStringLiteral("Couldn't open the reminders store: ") + damage
        + QStringLiteral("; moving the damaged store aside failed: ") + moveError;
}

namespace {

// The defaults as the import of the older list sees them while the store
// lives in memory: the list is read but stays, for the store that will last.
// Keeping it is what is wanted, so a change not made counts as done.
class KeptLegacyDefaults final : public LegacyDefaults
{
public:
    explicit KeptLegacyDefaults(const LegacyDefaults &defaults)
        : m_defaults(defaults)
    { }
    std::optional<QByteArray> data(const QString &key) const override { return m_defaults.data(key); }
    bool setData(const QString &, const QByteArray &) override { return true; }
    bool remove(const QString &) override { return true; }

private:
    const LegacyDefaults &m_defaults;
};

// A store in memory for a run whose store has no usable place on disk.
void startInMemory(Opening &opening, const QString &folder, const StoreOpenError &failure)
{
    const QString &why = failure.message;
    const QString left = failure.leftBehind.isEmpty()
        ? QStringLiteral("it was left as it was")
        : QStringLiteral("left there: %1").arg(failure.leftBehind.join(QStringLiteral(", ")));
    qCWarning(lcStore).noquote() << "couldn't keep the store in" << folder << ":" << why
                                 << "- " + left + "; this run keeps its data in memory only";
    StoreOpenError error;
    opening.container = ModelContainer::openInMemory(folder, &error);
    if (!opening.container) {
        qCCritical(lcStore) << "starting a store in memory failed:" << error.message;
        opening.fatalMessage = fatalMessage(why, error.message);
        return;
    }
    opening.inMemory
        = StoreInMemory { why, QDir(folder).filePath(ModelContainer::storeFileName()), failure.leftBehind };
}

} // namespace

Opening openOrStartFresh(const QString &folder, const QDateTime &now, const ModelContainer::Options &options)
{
    Opening opening;
    StoreOpenError first;
    opening.container = ModelContainer::open(folder, &first, options);
    if (opening.container)
        return opening;
    if (first.kind == StoreOpenError::Kind::Unusable) {
        startInMemory(opening, folder, first);
        return opening;
    }
    if (first.kind != StoreOpenError::Kind::Damaged) {
        // Locked, in use or unreadable for permissions: the data is fine, so
        // it stays exactly where it is.
        opening.heldElsewhere = first.heldElsewhere;
        if (!first.heldElsewhere)
            qCWarning(lcStore) << "couldn't open the store in" << folder << ":" << first.message;
        if (!first.leftBehind.isEmpty())
            qCWarning(lcStore) << "left there by this launch:" << first.leftBehind;
        opening.fatalMessage = leftInPlaceMessage(first.message);
        return opening;
    }
    qCWarning(lcStore) << "the store in" << folder << "is damaged:" << first.message;
    QString moveError;
    const std::optional<QString> backup
        = moveAside(QDir(folder).filePath(ModelContainer::storeFileName()), now, &moveError);
    if (!backup) {
        qCCritical(lcStore) << "couldn't move the damaged store aside:" << moveError;
        opening.fatalMessage = notMovedMessage(first.message, moveError);
        return opening;
    }
    qCWarning(lcStore) << "moved the damaged store aside into" << *backup << "and starting fresh";
    opening.damagedStoreBackup = backup;
    StoreOpenError second;
    opening.container = ModelContainer::open(folder, &second, options);
    if (!opening.container && second.kind == StoreOpenError::Kind::Unusable) {
        startInMemory(opening, folder, second);
        return opening;
    }
    if (!opening.container) {
        qCCritical(lcStore) << "starting a fresh store failed:" << second.message;
        opening.fatalMessage = fatalMessage(first.message, second.message);
    }
    return opening;
}

Opening start(const QString &folder, const QDateTime &now, LegacyDefaults *defaults,
    const ModelContainer::Options &options)
{
    Opening opening = openOrStartFresh(folder, now, options);
    if (!opening.container)
        return opening;
    ModelContext &context = opening.container->mainContext();
    if (defaults && opening.container->isInMemory()) {
        KeptLegacyDefaults kept(*defaults);
        LegacyReminderImport::run(context, kept, now);
    } else if (defaults) {
        LegacyReminderImport::run(context, *defaults, now);
    }
    ReminderEventBackfill::run(context);
    opening.container->saveOnTermination();
    // The pages are checked once the launch is over, on a thread of their
    // own; damage found is moved aside by the next launch. A store held
    // alone (opened on a full disk) cannot be read by the check, and one in
    // memory has no pages on disk.
    ModelContainer *container = opening.container.get();
    if (!container->holdsStoreAlone() && !container->isInMemory())
        QTimer::singleShot(pageCheckDelay, container, [container] { container->pageCheck().start(); });
    return opening;
}

void stop(const QString &message)
{
    qFatal("%s", qUtf8Printable(message));
}

} // namespace Persistence
