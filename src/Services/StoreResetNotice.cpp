#include "Services/StoreResetNotice.h"

#include "Platform/FolderRevealer.h"

#include <QFileInfo>

namespace {

QString storeText(const QString &backup)
{
    return QStringLiteral("Your reminders and stats were reset so Zorvik can keep working. The old data was "
                          "kept in a folder named \"%1\".")
        .arg(QFileInfo(backup).fileName());
}

QString settingsText(const DefaultsStore::ReadProblem &problem)
{
    if (problem.kind == DefaultsStore::ReadProblem::Kind::KeptAside)
        return QStringLiteral(
            "Your settings were reset, so Zorvik starts as if new. The old settings were kept "
            "in a file named \"%1\".")
            .arg(QFileInfo(problem.path).fileName());
    return QStringLiteral("Zorvik can't read its settings file (%1), so it uses the standard settings and "
                          "won't save changes to them until it can. The file was left as it is.")
        .arg(problem.why);
}

QString inMemoryText(const Persistence::StoreInMemory &inMemory)
{
    const QString unchanged = inMemory.leftBehind.isEmpty()
        ? QStringLiteral("Nothing there was changed.")
        : QStringLiteral("Nothing there was changed but for %1, which Zorvik made and could not remove.")
              .arg(inMemory.leftBehind.join(QStringLiteral(", ")));
    return QStringLiteral(
        "Zorvik can't keep its data on the disk: %1. %2 Until this is put right, Zorvik keeps "
        "your reminders and stats in memory only, and nothing you change or answer now is "
        "saved.")
        .arg(inMemory.why, unchanged);
}

bool tellsOf(const KeptWritesFile::Report &kept)
{
    return kept.applied == KeptWritesFile::Applied::Failed
        || kept.applied == KeptWritesFile::Applied::SetAside;
}

QString keptWritesText(const KeptWritesFile::Report &kept)
{
    const QString given = kept.answers == 1 ? QStringLiteral("1 answer given before Zorvik last quit")
        : kept.answers > 1 ? QStringLiteral("%1 answers given before Zorvik last quit").arg(kept.answers)
                           : QStringLiteral("Answers given before Zorvik last quit");
    if (kept.applied == KeptWritesFile::Applied::Failed)
        return QStringLiteral(
            "%1 couldn't be added to your stats yet (%2). They stay in a file named \"%3\", "
            "and Zorvik tries again at its next launch.")
            .arg(given, kept.why, QFileInfo(kept.path).fileName());
    if (kept.setAsideAs.isEmpty())
        return QStringLiteral(
            "%1 couldn't be added to your stats (%2). The file that holds them, \"%3\", was "
            "left as it is.")
            .arg(given, kept.why, QFileInfo(kept.path).fileName());
    return QStringLiteral("%1 couldn't be added to your stats (%2). The file that holds them was kept, "
                          "named \"%3\".")
        .arg(given, kept.why, QFileInfo(kept.setAsideAs).fileName());
}

} // namespace

std::optional<StoreResetNotice> StoreResetNotice::of(const std::optional<QString> &damagedStoreBackup)
{
    return forLaunch(damagedStoreBackup, std::nullopt);
}

std::optional<StoreResetNotice> StoreResetNotice::forLaunch(const std::optional<QString> &damagedStoreBackup,
    const std::optional<Persistence::StoreInMemory> &inMemory, const KeptWritesFile::Report &keptWrites)
{
    return of(damagedStoreBackup, DefaultsStore::takeStandardFileProblem(), inMemory, keptWrites);
}

std::optional<StoreResetNotice> StoreResetNotice::of(const std::optional<QString> &damagedStoreBackup,
    const std::optional<DefaultsStore::ReadProblem> &settings)
{
    return of(damagedStoreBackup, settings, std::nullopt);
}

std::optional<StoreResetNotice> StoreResetNotice::of(const std::optional<QString> &damagedStoreBackup,
    const std::optional<DefaultsStore::ReadProblem> &settings,
    const std::optional<Persistence::StoreInMemory> &inMemory, const KeptWritesFile::Report &keptWrites)
{
    if (!damagedStoreBackup && !settings && !inMemory && !tellsOf(keptWrites))
        return std::nullopt;
    StoreResetNotice notice;
    notice.okButton = QStringLiteral("OK");
    notice.revealButton = QStringLiteral("Show in Files");
    if (damagedStoreBackup || inMemory) {
        notice.messageText = QStringLiteral("Zorvik couldn't open its data");
        QStringList texts;
        if (damagedStoreBackup)
            texts.append(storeText(*damagedStoreBackup));
        if (inMemory)
            texts.append(inMemoryText(*inMemory));
        if (settings)
            texts.append(settingsText(*settings));
        notice.informativeText = texts.join(QLatin1Char(' '));
        notice.backupFolder = damagedStoreBackup ? *damagedStoreBackup : inMemory->place;
        return notice;
    }
    if (!tellsOf(keptWrites)) {
        notice.messageText = QStringLiteral("Zorvik couldn't read its settings");
        notice.informativeText = settingsText(*settings);
        notice.backupFolder = settings->path;
        return notice;
    }
    notice.messageText = QStringLiteral("Zorvik couldn't save some answers");
    QStringList texts { keptWritesText(keptWrites) };
    if (settings)
        texts.append(settingsText(*settings));
    notice.informativeText = texts.join(QLatin1Char(' '));
    notice.backupFolder = keptWrites.setAsideAs.isEmpty() ? keptWrites.path : keptWrites.setAsideAs;
    return notice;
}

void StoreResetNotice::respond(Button chosen, FolderRevealer &revealer) const
{
    if (chosen == Button::Reveal)
        revealer.reveal(backupFolder);
}
