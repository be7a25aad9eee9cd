#pragma once

#include "Persistence/ModelContainer.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <chrono>
#include <memory>
#include <optional>

class LegacyDefaults;

// Opening the store at launch: open it, move a damaged one aside and start
// fresh, import the older reminder list, backfill event copies and save at
// quit. The caller (the composition root) stops the application with
// `fatalMessage` when no store could be had.
namespace Persistence {

// Why this run keeps its store in memory only, and the place on disk where
// the store could not be kept, left as it was but for the files named in
// `leftBehind`: made by this launch, and they could not be taken away.
struct StoreInMemory
{
    QString why;
    QString place;
    QStringList leftBehind {};
};

struct Opening
{
    std::unique_ptr<ModelContainer> container;
    // Where a damaged store was moved in this run.
    std::optional<QString> damagedStoreBackup;
    // Set when the store's place on disk could not be used (see
    // StoreOpenError::Kind::Unusable) and `container` keeps the store in
    // memory only.
    std::optional<StoreInMemory> inMemory;
    // Set exactly when `container` is null.
    QString fatalMessage;
    // Set with `fatalMessage` when another connection holds the store
    // (StoreOpenError::heldElsewhere): a later open may well succeed. Such
    // a failure is left to the caller to log, since it may try again and
    // again.
    bool heldElsewhere = false;
};

// Opens the store in `folder`; a damaged store is moved aside into a
// "Damaged Store <UTC stamp>" folder beside it and a fresh one is created.
// Where the store's place cannot be used, a store in memory is opened
// instead and everything on disk is left as it was. Every failure and reset
// is logged under "zorvik.store" with its cause.
Opening openOrStartFresh(
    const QString &folder, const QDateTime &now, const ModelContainer::Options &options = {});

// How long after start() the check of the store's pages begins: long enough
// for the launch to be over.
inline constexpr std::chrono::seconds pageCheckDelay { 3 };

// openOrStartFresh, then the legacy import (when `defaults` is given), the
// event backfill, the save at quit and, pageCheckDelay after the event loop
// runs, the check of the store's pages (ModelContainer::pageCheck()). A
// store in memory gets the older reminder list all the same, but the
// defaults keep it: nothing of this run outlives it.
Opening start(const QString &folder, const QDateTime &now, LegacyDefaults *defaults,
    const ModelContainer::Options &options = {});

// "Damaged Store 2026-12-13T12.25.25Z" for that UTC instant.
QString damagedFolderName(const QDateTime &now);

// Moves the store file and every entry beginning with its name into a new
// "Damaged Store" folder beside it; returns that folder, or nothing with
// `error` set (nothing to move, listing, folder or move failure).
std::optional<QString> moveAside(const QString &storeFile, const QDateTime &now, QString *error);

// The message that stops the application, by what happened. A damaged store
// moved aside whose fresh start failed:
// "Couldn't open the reminders store: <first>; starting fresh failed too: <second>"
QString fatalMessage(const QString &firstError, const QString &secondError);
// A store that could not be opened but is not damaged, so nothing was tried:
// "Couldn't open the reminders store: <error>; it was left in place because it is not damaged"
QString leftInPlaceMessage(const QString &error);
// A damaged store that could not be moved aside, so no fresh start was tried:
// "Couldn't open the reminders store: <damage>; moving the damaged store aside failed: <moveError>"
QString notMovedMessage(const QString &damage, const QString &moveError);

// Ends the process at once with the message.
[[noreturn]] void stop(const QString &message);

} // namespace Persistence
