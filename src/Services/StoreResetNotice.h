#pragma once

#include "Persistence/DefaultsStore.h"
#include "Persistence/KeptWritesFile.h"
#include "Persistence/Persistence.h"

#include <QString>

#include <optional>

class FolderRevealer;

// What the user is told after launching when the store was damaged and moved
// aside, when the store had no usable place on disk (left as it was, and
// this run's data kept in memory only), or the settings file could not be
// read (moved aside and the settings reset, or left in place and this run's
// settings not saved), or when answers kept at the last quit could not be
// written into the store (left for the next launch, or set aside) or were
// lost for want of room: the texts
// of the alert and what its second button reveals.
struct StoreResetNotice
{
    QString messageText;
    QString informativeText;
    QString okButton;
    QString revealButton;
    // What the second button shows: the "Damaged Store ..." folder, else the
    // store's place left as it was, else the settings file kept aside or
    // left in place, else the file of kept answers (full path). Empty, with
    // no second button, when there is nothing to show.
    QString backupFolder;

    enum class Button { Ok, Reveal };

    // What the alert's ending asks for: only the reveal button shows the
    // folder, selected in the store's folder; any other ending does nothing.
    // Where nothing could show it, what to tell instead: where it is.
    QString respond(Button chosen, FolderRevealer &revealer) const;

    // Nothing unless a folder was set aside in this run or the settings file
    // could not be read; the settings' problem is the one the standard
    // settings file had in this process, taken so that it is told once.
    static std::optional<StoreResetNotice> of(const std::optional<QString> &damagedStoreBackup);
    static std::optional<StoreResetNotice> of(const std::optional<QString> &damagedStoreBackup,
        const std::optional<DefaultsStore::ReadProblem> &settings);
    // Of `keptWrites`, only the files left (Failed) or set aside, and
    // answers lost, are told.
    static std::optional<StoreResetNotice> of(const std::optional<QString> &damagedStoreBackup,
        const std::optional<DefaultsStore::ReadProblem> &settings,
        const std::optional<Persistence::StoreInMemory> &inMemory,
        const QList<KeptWritesFile::Report> &keptWrites = {});
    // The notice at the end of a launch: the store's opening and the
    // standard settings file's problem, taken.
    static std::optional<StoreResetNotice> forLaunch(const std::optional<QString> &damagedStoreBackup,
        const std::optional<Persistence::StoreInMemory> &inMemory,
        const QList<KeptWritesFile::Report> &keptWrites = {});
};
