#include "Services/StoreResetNotice.h"

#include "Platform/FolderRevealer.h"

#include <QFileInfo>

std::optional<StoreResetNotice> StoreResetNotice::of(const std::optional<QString> &damagedStoreBackup)
{
    if (!damagedStoreBackup)
        return std::nullopt;
    const QString name = QFileInfo(*damagedStoreBackup).fileName();
    return StoreResetNotice { QStringLiteral("Zorvik couldn't open its data"),
        QStringLiteral(
            "Your reminders and stats were reset so Zorvik can keep working. The old data was kept in a "
            "folder named \"%1\".")
            .arg(name),
        QStringLiteral("OK"), QStringLiteral("Show in Files"), *damagedStoreBackup };
}

void StoreResetNotice::respond(Button chosen, FolderRevealer &revealer) const
{
    if (chosen == Button::Reveal)
        revealer.reveal(backupFolder);
}
