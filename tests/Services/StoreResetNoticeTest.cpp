#include "Services/StoreResetNotice.h"

#include "Platform/FolderRevealer.h"

#include <gtest/gtest.h>

namespace {

struct RecordingRevealer final : FolderRevealer
{
    bool reveal(const QString &path) override
    {
        revealed.append(path);
        return true;
    }
    QStringList revealed;
};

const QString store = QStringLiteral("/home/u/.local/share/Zorvik/Damaged Store 2026-12-13T12.25.25Z");
const DefaultsStore::ReadProblem keptAside { DefaultsStore::ReadProblem::Kind::KeptAside,
    QStringLiteral("/home/u/.config/Zorvik/defaults.json.damaged-2026-12-13T12.25.25Z"),
    QStringLiteral("larger than 4194304 bytes") };
const DefaultsStore::ReadProblem leftInPlace { DefaultsStore::ReadProblem::Kind::LeftInPlace,
    QStringLiteral("/home/u/.config/Zorvik/defaults.json"), QStringLiteral("Permission denied") };

} // namespace

TEST(StoreResetNotice, NothingToTellTellsNothing)
{
    EXPECT_FALSE(StoreResetNotice::of(std::nullopt, std::nullopt));
}

// Settings reset because their file could not be read: the user hears of it
// once, with the name of the kept copy, which the second button shows.
TEST(StoreResetNotice, SettingsKeptAsideAreToldWithTheirCopy)
{
    const std::optional<StoreResetNotice> notice = StoreResetNotice::of(std::nullopt, keptAside);
    ASSERT_TRUE(notice);
    EXPECT_EQ(notice->messageText, QStringLiteral("Zorvik couldn't read its settings"));
    EXPECT_EQ(notice->informativeText,
        QStringLiteral(
            "Your settings were reset, so Zorvik starts as if new. The old settings were kept in a "
            "file named \"defaults.json.damaged-2026-12-13T12.25.25Z\"."));
    RecordingRevealer revealer;
    notice->respond(StoreResetNotice::Button::Reveal, revealer);
    EXPECT_EQ(revealer.revealed, QStringList { keptAside.path });
}

// A settings file that may not be read is left alone; the notice says why
// and that changes are not saved meanwhile.
TEST(StoreResetNotice, SettingsLeftInPlaceSayWhyAndWhatItMeans)
{
    const std::optional<StoreResetNotice> notice = StoreResetNotice::of(std::nullopt, leftInPlace);
    ASSERT_TRUE(notice);
    EXPECT_EQ(notice->messageText, QStringLiteral("Zorvik couldn't read its settings"));
    EXPECT_TRUE(notice->informativeText.contains(QStringLiteral("(Permission denied)")));
    EXPECT_TRUE(notice->informativeText.contains(QStringLiteral("won't save changes")));
    EXPECT_TRUE(notice->informativeText.contains(QStringLiteral("left as it is")));
    EXPECT_EQ(notice->backupFolder, leftInPlace.path);
}

// Both at once: one alert, the store first, its folder behind the button.
TEST(StoreResetNotice, StoreAndSettingsInOneAlert)
{
    const std::optional<StoreResetNotice> notice = StoreResetNotice::of(store, keptAside);
    ASSERT_TRUE(notice);
    EXPECT_EQ(notice->messageText, QStringLiteral("Zorvik couldn't open its data"));
    EXPECT_TRUE(notice->informativeText.startsWith(QStringLiteral("Your reminders and stats were reset")));
    EXPECT_TRUE(
        notice->informativeText.endsWith(QStringLiteral("\"defaults.json.damaged-2026-12-13T12.25.25Z\".")));
    EXPECT_EQ(notice->backupFolder, store);
}

// A store whose place could not be used: the alert says what is wrong, that
// nothing there was changed and that this run's data is not saved; the
// second button shows the place.
TEST(StoreResetNotice, StoreInMemorySaysWhatIsWrongAndThatNothingIsSaved)
{
    const Persistence::StoreInMemory inMemory {
        QStringLiteral("/home/u/.local/share/Zorvik/Zorvik.store is a folder, not a file"),
        QStringLiteral("/home/u/.local/share/Zorvik/Zorvik.store")
    };
    const std::optional<StoreResetNotice> notice = StoreResetNotice::of(std::nullopt, std::nullopt, inMemory);
    ASSERT_TRUE(notice);
    EXPECT_EQ(notice->messageText, QStringLiteral("Zorvik couldn't open its data"));
    EXPECT_EQ(notice->informativeText,
        QStringLiteral(
            "Zorvik can't keep its data on the disk: /home/u/.local/share/Zorvik/Zorvik.store is a "
            "folder, not a file. Nothing there was changed. Until this is put right, Zorvik keeps "
            "your reminders and stats in memory only, and nothing you change or answer now is "
            "saved."));
    RecordingRevealer revealer;
    notice->respond(StoreResetNotice::Button::Reveal, revealer);
    EXPECT_EQ(revealer.revealed, QStringList { inMemory.place });

    // After a reset whose fresh store found no room: both are told, the kept
    // folder behind the button.
    const std::optional<StoreResetNotice> both = StoreResetNotice::of(store, leftInPlace, inMemory);
    ASSERT_TRUE(both);
    EXPECT_TRUE(both->informativeText.startsWith(QStringLiteral("Your reminders and stats were reset")));
    EXPECT_TRUE(both->informativeText.contains(QStringLiteral("in memory only")));
    EXPECT_TRUE(both->informativeText.contains(QStringLiteral("(Permission denied)")));
    EXPECT_EQ(both->backupFolder, store);
}

// Files the failed start made and could not take away are named where the
// alert would otherwise say that nothing was changed.
TEST(StoreResetNotice, StoreInMemoryNamesWhatWasLeft)
{
    const Persistence::StoreInMemory inMemory { QStringLiteral("the disk is full (database or disk is full)"),
        QStringLiteral("/home/u/.local/share/Zorvik/Zorvik.store"),
        { QStringLiteral("Zorvik.store-wal"), QStringLiteral("Zorvik.store-journal") } };
    const std::optional<StoreResetNotice> notice = StoreResetNotice::of(std::nullopt, std::nullopt, inMemory);
    ASSERT_TRUE(notice);
    EXPECT_EQ(notice->informativeText,
        QStringLiteral("Zorvik can't keep its data on the disk: the disk is full (database or disk is full). "
                       "Nothing there was changed but for Zorvik.store-wal, Zorvik.store-journal, which "
                       "Zorvik made and could not remove. Until this is put right, Zorvik keeps your "
                       "reminders and stats in memory only, and nothing you change or answer now is saved."));
}

// Answers kept at the last quit that the open could not write, or set aside,
// are told as a damaged store is, in words of what the file holds, and the
// second button shows their file.
TEST(StoreResetNotice, KeptAnswersNotWrittenAreTold)
{
    const QString kept = QStringLiteral("/home/u/.local/share/Zorvik/Zorvik.store-unwritten");
    KeptWritesFile::Report left;
    left.applied = KeptWritesFile::Applied::Failed;
    left.path = kept;
    left.answers = 3;
    left.why = QStringLiteral("database or disk is full");
    KeptWritesFile::Report blocksOnly = left;
    blocksOnly.answers = 0;
    blocksOnly.blocks = 1;
    KeptWritesFile::Report otherStore = left;
    otherStore.applied = KeptWritesFile::Applied::SetAside;
    otherStore.answers = 2;
    otherStore.blocks = 1;
    otherStore.otherStore = true;
    otherStore.why = QStringLiteral("they were kept for another store, 5d1c");
    otherStore.setAsideAs = kept + QStringLiteral(" set aside 2026-12-16T10.00.00Z");
    KeptWritesFile::Report foreign = otherStore;
    foreign.otherStore = false;
    foreign.answers = 0;
    foreign.blocks = 0;
    foreign.why = QStringLiteral("not JSON: unterminated object");
    foreign.setAsideAs.clear();
    KeptWritesFile::Report unread = left;
    unread.answers = 0;
    unread.unreadable = true;
    unread.why = QStringLiteral("Input/output error");

    const struct
    {
        KeptWritesFile::Report report;
        QString text;
        QString revealed;
    } cases[] = {
        { left,
            QStringLiteral(
                "3 answers from before Zorvik last quit couldn't be added to your stats yet "
                "(database or disk is full). They stay in a file named \"Zorvik.store-unwritten\", "
                "and Zorvik tries again at its next launch."),
            kept },
        { blocksOnly,
            QStringLiteral(
                "1 Focus block from before Zorvik last quit couldn't be added to your stats yet "
                "(database or disk is full). They stay in a file named \"Zorvik.store-unwritten\", "
                "and Zorvik tries again at its next launch."),
            kept },
        { otherStore,
            QStringLiteral(
                "A file beside Zorvik's data holds 2 answers and 1 Focus block that belong to other "
                "Zorvik data, not to yours here (it may have been copied from another account or "
                "computer), so they weren't added to your stats. The file was kept, named "
                "\"Zorvik.store-unwritten set aside 2026-12-16T10.00.00Z\"."),
            otherStore.setAsideAs },
        { foreign,
            QStringLiteral(
                "A file beside Zorvik's data that should hold answers from before Zorvik last quit "
                "couldn't be read (not JSON: unterminated object), so nothing in it was added to "
                "your stats. The file, \"Zorvik.store-unwritten\", was left as it is."),
            kept },
        { unread,
            QStringLiteral("Answers from before Zorvik last quit couldn't be added to your stats yet "
                           "(Input/output error). They stay in a file named \"Zorvik.store-unwritten\", and "
                           "Zorvik tries again at its next launch."),
            kept },
    };
    for (const auto &[report, text, revealed] : cases) {
        const std::optional<StoreResetNotice> notice
            = StoreResetNotice::of(std::nullopt, std::nullopt, std::nullopt, { report });
        ASSERT_TRUE(notice) << text.toStdString();
        EXPECT_EQ(notice->messageText, QStringLiteral("Zorvik couldn't save some answers"));
        EXPECT_EQ(notice->informativeText, text);
        RecordingRevealer revealer;
        EXPECT_EQ(notice->respond(StoreResetNotice::Button::Reveal, revealer), QString());
        EXPECT_EQ(revealer.revealed, QStringList { revealed });
    }

    for (const KeptWritesFile::Applied quiet : { KeptWritesFile::Applied::Nothing,
             KeptWritesFile::Applied::Written, KeptWritesFile::Applied::WrittenBefore }) {
        KeptWritesFile::Report report = left;
        report.applied = quiet;
        EXPECT_FALSE(StoreResetNotice::of(std::nullopt, std::nullopt, std::nullopt, { report }));
    }
}

// Answers a full disk left no room to keep are told from the file that kept
// the rest, with how many and from when; there is no file to show.
TEST(StoreResetNotice, AnswersLostAreToldWithTheirCountAndTime)
{
    KeptWritesFile::Report written;
    written.applied = KeptWritesFile::Applied::Written;
    written.path = QStringLiteral("/home/u/.local/share/Zorvik/Zorvik.store-unwritten-1");
    written.answers = 2000;
    written.lost = { 312, QDateTime(QDate(2026, 12, 15), QTime(14, 20), Qt::LocalTime) };
    const std::optional<StoreResetNotice> notice
        = StoreResetNotice::of(std::nullopt, std::nullopt, std::nullopt, { written });
    ASSERT_TRUE(notice);
    EXPECT_EQ(notice->informativeText,
        QStringLiteral(
            "The disk was full when Zorvik last quit, and 312 answers given from %1 on couldn't be "
            "kept: they are lost.")
            .arg(QLocale().toString(written.lost.since, QLocale::ShortFormat)));
    EXPECT_EQ(notice->revealButton, QString());
    RecordingRevealer revealer;
    EXPECT_EQ(notice->respond(StoreResetNotice::Button::Reveal, revealer), QString());
    EXPECT_EQ(revealer.revealed, QStringList());
}

// Where no file manager can show the file, the alert's ending says where it
// is instead of doing nothing.
TEST(StoreResetNotice, WithoutAFileManagerTheFileIsToldByItsPath)
{
    struct NoFileManager final : FolderRevealer
    {
        bool reveal(const QString &) override { return false; }
    } revealer;
    const std::optional<StoreResetNotice> notice = StoreResetNotice::of(store, std::nullopt);
    ASSERT_TRUE(notice);
    EXPECT_EQ(notice->respond(StoreResetNotice::Button::Ok, revealer), QString());
    EXPECT_EQ(notice->respond(StoreResetNotice::Button::Reveal, revealer),
        QStringLiteral("No file manager could show it. It is here:\n") + store);
}
