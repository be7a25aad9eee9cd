/*
 * Tests ReminderDraft, the editable copy of a reminder, against a real store in a temporary
 * folder. A draft is made either new, from a kind and working hours, or from a stored Reminder;
 * its setters change fields and the dirty state, and save writes through the shared ModelContext.
 * Results are read back over a separate raw connection to the store file, so they show what was
 * committed rather than what the context holds in memory. Failures are forced with breakNextSave
 * before the save runs.
 */
#include "Features/Editor/ReminderDraft.h"
#include "Persistence/ModelContext.h"
#include "Persistence/StoreTestSupport.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

class ReminderDraftTest : public testing::Test
{
protected:
    // Members initialise in declaration order: the folder exists before the container opens it,
    // and context refers into the container, so it must come after.
    StoreFolder folder;
    std::unique_ptr<ModelContainer> container = folder.open();
    ModelContext &context = container->mainContext();
    WorkingHours hours; // 9:00 to 17:00, Monday to Friday

    // Inserts a reminder, sets its switch and saves at once, so the object is already stored
    // before a draft is made from it.
    Reminder &stored(const QString &title, bool isOn = true)
    {
        Reminder *reminder = context.insert(makeReminder(title));
        reminder->setIsOn(isOn);
        EXPECT_TRUE(context.save());
        return *reminder;
    }

    QString column(const char *sql) { return RawConnection(folder.storeFile()).text(sql); }

    // The next save fails at commit, as a full disk or a broken file would.
    void breakNextSave()
    {
        // Each insert or update of a reminder adds a trap row pointing at reminder id -1; the
        // reference is checked deferred, so the statement itself runs and the check is made only
        // when the transaction commits.
        ASSERT_TRUE(RawConnection(folder.storeFile())
                        .exec("CREATE TABLE trap (x INTEGER REFERENCES reminders(id) DEFERRABLE INITIALLY "
                              "DEFERRED);"
                              "CREATE TRIGGER spring_insert AFTER INSERT ON reminders BEGIN INSERT INTO trap "
                              "VALUES (-1); END;"
                              "CREATE TRIGGER spring_update AFTER UPDATE ON reminders BEGIN INSERT INTO trap "
                              "VALUES (-1); END;"));
    }
};

TEST_F(ReminderDraftTest, NewDraftStartsCleanAtWorkStartEveryHalfHour)
{
    // A new Work draft takes its 9:00 start from the working hours; with an empty title it is not
    // valid yet, but not dirty either.
    ReminderDraft draft(ReminderKind::Work, hours);
    EXPECT_TRUE(draft.isNew());
    EXPECT_EQ(draft.start(), (TimeOfDay { 9, 0 }));
    EXPECT_EQ(draft.intervalMinutes(), 30);
    EXPECT_EQ(draft.durationSeconds(), std::nullopt);
    EXPECT_TRUE(draft.title().isEmpty());
    EXPECT_FALSE(draft.isValid());
    EXPECT_FALSE(draft.isDirty());
    EXPECT_FALSE(draft.skipsWhenAway());
    EXPECT_FALSE(draft.isGone());
}

TEST_F(ReminderDraftTest, DirtyFollowsTheFieldsNotTheirHistory)
{
    ReminderDraft draft(ReminderKind::Work, hours);
    QSignalSpy dirty(&draft, &ReminderDraft::isDirtyChanged);

    // Dirty compares the fields with their starting values: whitespace counts as a change but not
    // as a valid name, and setting the empty title back makes the draft clean again, with
    // isDirtyChanged fired once each way.
    draft.setTitle(QStringLiteral(" \n "));
    EXPECT_TRUE(draft.isDirty());
    EXPECT_FALSE(draft.isValid()) << "blank names are not names";
    draft.setTitle(QString());
    EXPECT_FALSE(draft.isDirty()) << "changed and changed back is clean";
    EXPECT_EQ(dirty.count(), 2);

    // The break flag alone turns skipsWhenAway on without marking the draft dirty.
    draft.setIsBreakSuggestion(true);
    EXPECT_FALSE(draft.isDirty()) << "the break flag is no saved choice";
    EXPECT_TRUE(draft.skipsWhenAway());

    draft.setKind(ReminderKind::Private);
    EXPECT_TRUE(draft.isDirty());
}

TEST_F(ReminderDraftTest, EqualWritesAreSilent)
{
    ReminderDraft draft(ReminderKind::Work, hours);
    QSignalSpy title(&draft, &ReminderDraft::titleChanged);
    QSignalSpy start(&draft, &ReminderDraft::startChanged);
    draft.setTitle(QStringLiteral("Water"));
    draft.setTitle(QStringLiteral("Water"));
    // 9:00 is already the start, so of these writes only the first title emits.
    draft.setStart({ 9, 0 });
    EXPECT_EQ(title.count(), 1);
    EXPECT_EQ(start.count(), 0);
}

TEST_F(ReminderDraftTest, SkipsWhenAwayPrefersTheExplicitChoice)
{
    ReminderDraft draft(ReminderKind::Work, hours);
    // A duration turns skipsWhenAway on, but an explicit false choice wins over both the duration
    // and the break flag.
    draft.setDurationSeconds(60);
    EXPECT_TRUE(draft.skipsWhenAway());
    draft.setSkipsWhenAwayChoice(false);
    draft.setIsBreakSuggestion(true);
    EXPECT_FALSE(draft.skipsWhenAway());
}

TEST_F(ReminderDraftTest, AutomaticSymbolFollowsTheNameUntilChosen)
{
    ReminderDraft draft(ReminderKind::Work, hours);
    draft.setTitle(QStringLiteral("Drink water"));
    const QString suggested = draft.displaySymbol();
    EXPECT_NE(suggested, QStringLiteral("bell"));
    // Once a symbol is chosen, later title changes no longer replace it.
    draft.setSymbolName(QStringLiteral("moon"));
    draft.setTitle(QStringLiteral("Something else"));
    EXPECT_EQ(draft.displaySymbol(), QStringLiteral("moon"));
}

TEST_F(ReminderDraftTest, NewDraftSavesOneSwitchedOnReminderAnotherConnectionReads)
{
    ReminderDraft draft(ReminderKind::Private, hours);
    draft.setTitle(QStringLiteral("  Stretch  "));
    draft.setDetails(QStringLiteral("  reach up  "));
    draft.setStart({ 18, 15 });
    draft.setIntervalMinutes(45);
    draft.setDurationSeconds(20);
    draft.setAnimationChoice(QStringLiteral("none"));
    // A lower bound for createdAt, taken a second early to leave slack around the moment of
    // saving.
    const QDateTime before = QDateTime::currentDateTimeUtc().addSecs(-1);

    QString error;
    Reminder *saved = draft.save(context, &error);

    ASSERT_NE(saved, nullptr) << error.toStdString();
    EXPECT_TRUE(saved->isOn());
    EXPECT_GE(saved->createdAt(), before);
    EXPECT_EQ(column("SELECT count(*) FROM reminders"), QStringLiteral("1"));
    // The title is stored trimmed while details keep their spaces, a new reminder is stored
    // switched on, and the automatic symbol is stored as NULL.
    EXPECT_EQ(column("SELECT title FROM reminders"), QStringLiteral("Stretch"));
    EXPECT_EQ(column("SELECT details FROM reminders"), QStringLiteral("  reach up  "));
    EXPECT_EQ(
        column("SELECT kindRaw || ' ' || startHour || ':' || startMinute || ' ' || intervalMinutes || ' '"
               " || durationSeconds || ' ' || animationChoice || ' ' || isOn FROM reminders"),
        QStringLiteral("private 18:15 45 20 none 1"));
    EXPECT_EQ(column("SELECT count(*) FROM reminders WHERE symbolName IS NULL"), QStringLiteral("1"));
}

TEST_F(ReminderDraftTest, EditedReminderKeepsItsStateAndTakesTheNewKind)
{
    Reminder &reminder = stored(QStringLiteral("Look away"), false);
    ReminderDraft draft(reminder);
    EXPECT_FALSE(draft.isNew());
    EXPECT_FALSE(draft.isDirty());
    draft.setKind(ReminderKind::Private);
    EXPECT_TRUE(draft.isDirty());

    // Saving an edit returns the same object and adds no row; the createdAt part compares the
    // column with itself, so the real checks are the new kind and the kept isOn 0.
    ASSERT_EQ(draft.save(context), &reminder);
    EXPECT_EQ(column("SELECT kindRaw || ' ' || isOn || ' ' || createdAt FROM reminders"),
        QStringLiteral("private 0 ") + column("SELECT createdAt FROM reminders"));
    EXPECT_EQ(column("SELECT count(*) FROM reminders"), QStringLiteral("1"));
}

TEST_F(ReminderDraftTest, FailedSaveOfANewDraftIsReportedAndStoresNothing)
{
    breakNextSave();
    ReminderDraft draft(ReminderKind::Work, hours);
    draft.setTitle(QStringLiteral("Water"));

    QString error;
    // A failed commit returns null with an error, leaves the context with no pending changes and
    // no reminder, and keeps the draft's title and dirty state.
    EXPECT_EQ(draft.save(context, &error), nullptr);
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(context.hasChanges());
    EXPECT_TRUE(context.fetchReminders().isEmpty());
    EXPECT_EQ(column("SELECT count(*) FROM reminders"), QStringLiteral("0"));
    EXPECT_EQ(draft.title(), QStringLiteral("Water")) << "the user's values stay for another try";
    EXPECT_TRUE(draft.isDirty());
}

TEST_F(ReminderDraftTest, FailedSaveOfAnEditKeepsTheStoredValues)
{
    Reminder &reminder = stored(QStringLiteral("Look away"));
    breakNextSave();
    ReminderDraft draft(reminder);
    draft.setTitle(QStringLiteral("Blink"));

    // The reminder in memory is put back to the stored title as well, while the draft keeps Blink.
    EXPECT_EQ(draft.save(context), nullptr);
    EXPECT_EQ(reminder.title(), QStringLiteral("Look away")) << "memory shows what the store holds";
    EXPECT_EQ(column("SELECT title FROM reminders"), QStringLiteral("Look away"));
    EXPECT_EQ(draft.title(), QStringLiteral("Blink"));
}

TEST_F(ReminderDraftTest, DraftOfADeletedReminderIsGone)
{
    Reminder &reminder = stored(QStringLiteral("Look away"));
    ReminderDraft draft(reminder);
    EXPECT_FALSE(draft.isGone());
    // isGone turns true once the removal is saved and stays true after deferred deletions are
    // delivered, so the draft does not rely on the removed object; saving it then returns null.
    context.remove(&reminder);
    ASSERT_TRUE(context.save());
    EXPECT_TRUE(draft.isGone());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(draft.isGone());
    EXPECT_EQ(draft.save(context), nullptr) << "nothing comes back from the dead";
}

} // namespace
