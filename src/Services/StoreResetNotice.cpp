/*
 * Builds the launch alert's title, body, buttons and revealed path from the problems found while
 * opening the store, reading the settings and applying answers kept from the last quit. The store
 * problems, a damaged backup or data kept only in memory, come first. Otherwise a settings problem
 * alone gets its own alert. Otherwise the alert tells of each kept-answers file left or set aside
 * and of lost answers, with any settings problem appended. respond() handles the alert's ending
 * and returns text only when a reveal was asked for and failed.
 */
#include "Services/StoreResetNotice.h"

#include "Platform/FolderRevealer.h"

#include <QFileInfo>
#include <QLocale>

#include <algorithm>

namespace {

// Only the backup's last path component is shown, not its full path.
QString storeText(const QString &backup)
{
    return QStringLiteral("Your reminders and stats were reset so Zorvik can keep working. The old data was "
                          "kept in a folder named \"%1\".")
        .arg(QFileInfo(backup).fileName());
}

// A settings file kept aside names the kept file. Any other problem kind quotes the read error and
// says the file is untouched.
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

// Lists leftBehind joined with commas when it has entries, so ["a", "b"] reads "but for a, b".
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

// True when at least one report asks to be told.
bool tellsOf(const QList<KeptWritesFile::Report> &kept)
{
    return std::any_of(kept.cbegin(), kept.cend(), [](const auto &report) { return report.tellsUser(); });
}

// "3 answers", "1 Focus block", "2 answers and 1 Focus block"; empty when
// the file could not be read.
QString whatItHolds(const KeptWritesFile::Report &kept)
{
    QStringList parts;
    if (kept.answers > 0)
        parts.append(
            kept.answers == 1 ? QStringLiteral("1 answer") : QStringLiteral("%1 answers").arg(kept.answers));
    if (kept.blocks > 0)
        parts.append(kept.blocks == 1 ? QStringLiteral("1 Focus block")
                                      : QStringLiteral("%1 Focus blocks").arg(kept.blocks));
    return parts.join(QStringLiteral(" and "));
}

// Failed reports say the answers wait for the next launch. An otherOtherwise, a report from
// another store or an unreadable file adds where the file now is, named by setAsideAs when that is
// set and by its own name otherwise.
QString keptWritesText(const KeptWritesFile::Report &kept)
{
    const QString holds = whatItHolds(kept);
    const QString name = QFileInfo(kept.path).fileName();
    const QString keptAs = kept.setAsideAs.isEmpty()
        ? QStringLiteral("The file, \"%1\", was left as it is.").arg(name)
        : QStringLiteral("The file was kept, named \"%1\".").arg(QFileInfo(kept.setAsideAs).fileName());
    // With nothing counted, the sentence falls back to "Answers", so a failed file with no counts
    // still reads as a sentence.
    if (kept.applied == KeptWritesFile::Applied::Failed)
        return QStringLiteral(
            "%1 from before Zorvik last quit couldn't be added to your stats yet (%2). They stay in a "
            "file named \"%3\", and Zorvik tries again at its next launch.")
            .arg(holds.isEmpty() ? QStringLiteral("Answers") : holds, kept.why, name);
    if (kept.otherStore)
        return QStringLiteral(
            "A file beside Zorvik's data holds %1 that belong to other Zorvik data, not to yours here "
            "(it may have been copied from another account or computer), so they weren't added to your "
            "stats. %2")
            .arg(holds.isEmpty() ? QStringLiteral("answers") : holds, keptAs);
    return QStringLiteral("A file beside Zorvik's data that should hold answers from before Zorvik last quit "
                          "couldn't be read (%1), so nothing in it was added to your stats. %2")
        .arg(kept.why, keptAs);
}

// The time is shown in the user's locale. One answer is told as given at that time, and more as
// given from that time on.
QString lostText(const KeptWritesFile::Lost &lost)
{
    const QString since = QLocale().toString(lost.since.toLocalTime(), QLocale::ShortFormat);
    return lost.answers == 1
        ? QStringLiteral("The disk was full when Zorvik last quit, and 1 answer, given at %1, couldn't be "
                         "kept: it is lost.")
              .arg(since)
        : QStringLiteral("The disk was full when Zorvik last quit, and %1 answers given from %2 on couldn't "
                         "be kept: they are lost.")
              .arg(lost.answers)
              .arg(since);
}

} // namespace

// Goes through forLaunch, so it also takes the standard settings file's problem.
std::optional<StoreResetNotice> StoreResetNotice::of(const std::optional<QString> &damagedStoreBackup)
{
    return forLaunch(damagedStoreBackup, std::nullopt);
}

std::optional<StoreResetNotice> StoreResetNotice::forLaunch(const std::optional<QString> &damagedStoreBackup,
    const std::optional<Persistence::StoreInMemory> &inMemory,
    const QList<KeptWritesFile::Report> &keptWrites)
{
    // Taking the settings problem here means a second notice in the same process does not tell it
    // again.
    return of(damagedStoreBackup, DefaultsStore::takeStandardFileProblem(), inMemory, keptWrites);
}

std::optional<StoreResetNotice> StoreResetNotice::of(const std::optional<QString> &damagedStoreBackup,
    const std::optional<DefaultsStore::ReadProblem> &settings)
{
    return of(damagedStoreBackup, settings, std::nullopt);
}

std::optional<StoreResetNotice> StoreResetNotice::of(const std::optional<QString> &damagedStoreBackup,
    const std::optional<DefaultsStore::ReadProblem> &settings,
    const std::optional<Persistence::StoreInMemory> &inMemory,
    const QList<KeptWritesFile::Report> &keptWrites)
{
    // With no problem of any kind there is no alert.
    if (!damagedStoreBackup && !settings && !inMemory && !tellsOf(keptWrites))
        return std::nullopt;
    StoreResetNotice notice;
    notice.okButton = QStringLiteral("OK");
    notice.revealButton = QStringLiteral("Show in Files");
    // A store problem decides the title and the revealed path, and kept-answer reports are not
    // mentioned in this alert. The settings text follows the store texts.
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
        // Only one of the two can be missing here, so when there is no backup inMemory is set.
        notice.backupFolder = damagedStoreBackup ? *damagedStoreBackup : inMemory->place;
        return notice;
    }
    // Reaching here with no kept report to tell means, by the first test, that settings is set, so
    // the dereferences below hold.
    if (!tellsOf(keptWrites)) {
        notice.messageText = QStringLiteral("Zorvik couldn't read its settings");
        notice.informativeText = settingsText(*settings);
        notice.backupFolder = settings->path;
        return notice;
    }
    notice.messageText = QStringLiteral("Zorvik couldn't save some answers");
    QStringList texts;
    // Only Failed or SetAside reports get a text, but lost answers are told for any report that
    // counts some.
    for (const KeptWritesFile::Report &report : keptWrites) {
        if (report.applied == KeptWritesFile::Applied::Failed
            || report.applied == KeptWritesFile::Applied::SetAside) {
            texts.append(keptWritesText(report));
            // The first such report supplies the path, preferring its set-aside copy over the
            // original file.
            if (notice.backupFolder.isEmpty())
                notice.backupFolder = report.setAsideAs.isEmpty() ? report.path : report.setAsideAs;
        }
        if (report.lost.answers > 0)
            texts.append(lostText(report.lost));
    }
    if (settings)
        texts.append(settingsText(*settings));
    notice.informativeText = texts.join(QLatin1Char(' '));
    // With nothing to reveal, the second button is removed.
    if (notice.backupFolder.isEmpty())
        notice.revealButton.clear();
    return notice;
}

QString StoreResetNotice::respond(Button chosen, FolderRevealer &revealer) const
{
    // Empty when the ending was OK, there is no path, or the revealer managed to show it.
    // Otherwise the path is given in text.
    if (chosen != Button::Reveal || backupFolder.isEmpty() || revealer.reveal(backupFolder))
        return {};
    return QStringLiteral("No file manager could show it. It is here:\n%1").arg(backupFolder);
}
