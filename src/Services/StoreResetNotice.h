#pragma once

#include <QString>

#include <optional>

class FolderRevealer;

// What the user is told after launching when the store was damaged and moved
// aside: the texts of the alert and the folder its second button reveals.
struct StoreResetNotice
{
    QString messageText;
    QString informativeText;
    QString okButton;
    QString revealButton;
    QString backupFolder; // full path of the "Damaged Store ..." folder

    enum class Button { Ok, Reveal };

    // What the alert's ending asks for: only the reveal button shows the
    // folder, selected in the store's folder; any other ending does nothing.
    void respond(Button chosen, FolderRevealer &revealer) const;

    // Nothing unless a folder was set aside in this run.
    static std::optional<StoreResetNotice> of(const std::optional<QString> &damagedStoreBackup);
};
