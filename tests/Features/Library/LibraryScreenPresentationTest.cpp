/*
 * Tests LibraryScreenPresentation, which shows the reminder template library as sections of cards,
 * filters them by search text, adds templates as work or private reminders, and offers a planner
 * while a local model is available. The fixture opens a real store in a temporary folder, default
 * settings, a ManualClock and an IntelligenceAvailability whose probe answers with whatever
 * optional server the test has set. Sections and cards are read as variant maps. storedCount
 * counts rows through a separate raw connection, so it sees only what was committed. The grid
 * tests check the column count and width the screen picks for a given width.
 */
#include "Features/Library/LibraryScreenPresentation.h"

#include "Domain/ReminderTemplate.h"
#include "Persistence/AppSettings.h"
#include "Persistence/DefaultsStore.h"
#include "Persistence/ModelContext.h"
#include "Persistence/StoreTestSupport.h"
#include "Services/Intelligence/IntelligenceAvailability.h"
#include "Support/FakeReminderIntelligence.h"
#include "Support/ManualClock.h"

#include <QCoreApplication>
#include <QMetaProperty>
#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Finds a card by id in any section, or returns an empty map when none matches.
QVariantMap card(const LibraryScreenPresentation &screen, const QString &id)
{
    for (const QVariant &section : screen.sections()) {
        for (const QVariant &c : section.toMap()[u"cards"_s].toList()) {
            if (c.toMap()[u"id"_s] == id)
                return c.toMap();
        }
    }
    return {};
}

QStringList sectionTitles(const LibraryScreenPresentation &screen)
{
    QStringList titles;
    for (const QVariant &section : screen.sections())
        titles << section.toMap()[u"title"_s].toString();
    return titles;
}

int cardCount(const LibraryScreenPresentation &screen)
{
    int count = 0;
    for (const QVariant &section : screen.sections()) {
        const QVariantMap map = section.toMap();
        // Each section's count must equal the number of cards it holds, which is checked while
        // summing.
        EXPECT_EQ(map[u"count"_s].toInt(), map[u"cards"_s].toList().size());
        count += map[u"count"_s].toInt();
    }
    return count;
}

class LibraryScreenTest : public testing::Test
{
protected:
    StoreFolder folder;
    std::unique_ptr<ModelContainer> container = folder.open();
    ModelContext &context = container->mainContext();
    QTemporaryDir dir;
    DefaultsStore defaults { dir.filePath(u"defaults.json"_s) };
    AppSettings settings { defaults };
    ManualClock clock { utc("2026-06-15T10:00:00Z") };
    std::optional<LocalModelServer> server;
    FakeReminderIntelligence *model = nullptr;
    // The probe reports the server as it stands when asked, so setting server and calling refresh
    // makes a model available.
    IntelligenceAvailability availability { [this](
                                                IntelligenceAvailability::Answer answer) { answer(server); },
        FakeReminderIntelligence::factory(model) };
    // The screen gets the store's main context, settings, clock and availability; the availability
    // may be null, as one planner test shows.
    LibraryScreenPresentation screen { { &context, &settings, &clock, &availability } };

    int storedCount()
    {
        // A separate connection counts only committed rows, so inserts that were never saved are
        // not counted.
        RawConnection raw(folder.storeFile());
        return raw.text("SELECT count(*) FROM reminders").toInt();
    }
};

TEST_F(LibraryScreenTest, BlankSearchShowsEveryCategoryAndTemplate)
{
    // A search of only spaces counts as blank and shows all six categories.
    screen.setSearchText(u"   "_s);
    EXPECT_EQ(sectionTitles(screen),
        (QStringList { u"Eyes"_s, u"Stretch"_s, u"Move"_s, u"Breathe"_s, u"Body"_s, u"Work routines"_s }));
    EXPECT_EQ(cardCount(screen), ReminderTemplate::library().size());
    EXPECT_FALSE(screen.noResults());
    const QVariantMap first = screen.sections().first().toMap();
    EXPECT_EQ(first[u"symbol"_s], u"eye"_s);
}

TEST_F(LibraryScreenTest, SearchKeepsMatchingCategoriesWithTheirReducedCounts)
{
    // The domain's own section search gives the counts the screen must match.
    const QList<ReminderTemplate::Section> expected = ReminderTemplate::librarySections(u"WATER"_s);
    ASSERT_FALSE(expected.isEmpty());
    QSignalSpy changed(&screen, &LibraryScreenPresentation::sectionsChanged);
    screen.setSearchText(u"WATER"_s);
    EXPECT_EQ(changed.count(), 1);
    ASSERT_EQ(screen.sections().size(), expected.size());
    for (qsizetype i = 0; i < expected.size(); ++i)
        EXPECT_EQ(screen.sections()[i].toMap()[u"count"_s].toInt(), expected[i].entries.size());
    EXPECT_LT(cardCount(screen), ReminderTemplate::library().size());
}

TEST_F(LibraryScreenTest, SearchWithoutMatchShowsNoResults)
{
    // Spaces around the term are trimmed before it is quoted in the title.
    screen.setSearchText(u" zzqx "_s);
    EXPECT_TRUE(screen.noResults());
    EXPECT_TRUE(screen.sections().isEmpty());
    EXPECT_EQ(screen.noResultsTitle(), u"No Results for \u201Czzqx\u201D"_s);
}

TEST_F(LibraryScreenTest, NoResultsTitleFollowsEveryKeystroke)
{
    const QMetaObject &meta = LibraryScreenPresentation::staticMetaObject;
    const QMetaProperty title = meta.property(meta.indexOfProperty("noResultsTitle"));
    ASSERT_TRUE(title.hasNotifySignal());
    QSignalSpy notified(&screen, title.notifySignal());

    // "waterq" already finds nothing: each further key leaves the sections
    // empty, but the title must still follow the field.
    for (const QString &typed : { u"waterq"_s, u"waterqq"_s, u"waterqqx"_s }) {
        const int before = notified.count();
        screen.setSearchText(typed);
        EXPECT_TRUE(screen.noResults()) << typed.toStdString();
        // The title's notify signal fires even though the sections stay empty and only the title
        // changes.
        EXPECT_GT(notified.count(), before) << typed.toStdString();
        EXPECT_EQ(title.read(&screen).toString(), u"No Results for \u201C"_s + typed + u"\u201D"_s);
    }
}

TEST_F(LibraryScreenTest, CardShowsTimingAndAddsTurnIntoMarkers)
{
    const ReminderTemplate &t = ReminderTemplate::library().first();
    QVariantMap before = card(screen, t.id);
    EXPECT_EQ(before[u"workAdded"_s], false);
    EXPECT_EQ(before[u"privateAdded"_s], false);
    // Each card's summary opens with the template's timing.
    EXPECT_TRUE(before[u"summary"_s].toString().startsWith(u"Every"_s));

    ASSERT_TRUE(screen.addTemplate(t.id, u"work"_s));
    EXPECT_EQ(storedCount(), 1);
    QVariantMap after = card(screen, t.id);
    EXPECT_EQ(after[u"workAdded"_s], true);
    EXPECT_EQ(after[u"privateAdded"_s], false);
    EXPECT_TRUE(screen.addError().isEmpty());

    // A second add of the same template, spelled Work here, fails, and so does an unknown id;
    // neither stores a row.
    EXPECT_FALSE(screen.addTemplate(t.id, u"Work"_s));
    EXPECT_FALSE(screen.addTemplate(u"no-such-template"_s, u"private"_s));
    EXPECT_EQ(storedCount(), 1);
}

TEST_F(LibraryScreenTest, MarkersFollowRemindersStoredElsewhere)
{
    const ReminderTemplate &t = ReminderTemplate::library().last();
    screen.setVisible(true);
    // Saved through the shared context rather than the screen; the store reports the save through
    // queued events, so processEvents lets the visible screen update its markers.
    context.insert(makeReminder(t.title, ReminderKind::Private));
    ASSERT_TRUE(context.save());
    QCoreApplication::processEvents();
    EXPECT_EQ(card(screen, t.id)[u"privateAdded"_s], true);
    // A title that differs only in case is another reminder.
    context.insert(makeReminder(t.title.toUpper(), ReminderKind::Work));
    ASSERT_TRUE(context.save());
    QCoreApplication::processEvents();
    // The title in capitals does not mark the work card as added.
    EXPECT_EQ(card(screen, t.id)[u"workAdded"_s], false);
}

TEST_F(LibraryScreenTest, RefusedCardAddSaysSoAndKeepsTheButton)
{
    const ReminderTemplate &t = ReminderTemplate::library().first();
    {
        RawConnection blocker(folder.storeFile());
        // An exclusive transaction on a second connection holds the write lock, so the screen's
        // save fails.
        ASSERT_TRUE(blocker.exec("BEGIN EXCLUSIVE"));
        EXPECT_FALSE(screen.addTemplate(t.id, u"private"_s));
        blocker.exec("ROLLBACK");
    }
    // The refusal leaves an error text and no marker; once the lock is gone, the same add succeeds
    // and clears the error.
    EXPECT_FALSE(screen.addError().isEmpty());
    EXPECT_EQ(card(screen, t.id)[u"privateAdded"_s], false);
    EXPECT_EQ(storedCount(), 0);
    EXPECT_TRUE(screen.addTemplate(t.id, u"private"_s));
    EXPECT_TRUE(screen.addError().isEmpty());
}

TEST_F(LibraryScreenTest, PlannerShowsOnlyWhileAModelIsThere)
{
    EXPECT_FALSE(screen.plannerShown());
    QSignalSpy shown(&screen, &LibraryScreenPresentation::plannerShownChanged);
    server = LocalModelServer { QUrl(u"http://127.0.0.1:8080/v1"_s), u"small"_s };
    // refresh asks the probe again, which now sees the server, so plannerShown changes once.
    availability.refresh();
    EXPECT_TRUE(screen.plannerShown());
    EXPECT_EQ(shown.count(), 1);
    // Without an availability the planner is not shown.
    LibraryScreenPresentation without { { &context, &settings, &clock, nullptr } };
    EXPECT_FALSE(without.plannerShown());
}

TEST_F(LibraryScreenTest, PlannedItemsAlreadyStoredAreNotAddedAgain)
{
    server = LocalModelServer { QUrl(u"http://127.0.0.1:8080/v1"_s), u"small"_s };
    availability.refresh();
    ASSERT_NE(model, nullptr);
    context.insert(makeReminder(u"Sip water"_s));
    ASSERT_TRUE(context.save());

    // Warming up asks the model to prepare for the plan task only.
    screen.warmUpPlanner();
    EXPECT_EQ(model->prepared(), QList<IntelligenceTask> { IntelligenceTask::Plan });
    screen.planner()->setRequest(u"water, plants and a walk"_s);
    screen.plan();
    // The fake answers the pending plan with one item that is already stored and one new item.
    ASSERT_TRUE(model->answerPlan(
        QList<RawPlanItem> { { u"water"_s, std::nullopt, u"Sip water"_s, 60, ReminderKind::Work },
            { u"plants"_s, std::nullopt, u"Water the plants"_s, 240, ReminderKind::Private } }));
    // The stored one was left out of the plan already.
    ASSERT_EQ(screen.planner()->items().size(), 1);
    // Stored meanwhile by another surface: the add leaves it out too.
    context.insert(makeReminder(u"Water the plants"_s, ReminderKind::Private));
    ASSERT_TRUE(context.save());
    // The add checks the store again before saving, so it reports success while the two rows
    // counted are the two inserted directly, and the planner goes back to Idle.
    EXPECT_TRUE(screen.addPlanned());
    EXPECT_EQ(storedCount(), 2);
    EXPECT_EQ(screen.planner()->phase(), PlannerModel::Phase::Idle);
}

TEST(LibraryGrid, ColumnsOfThreeHundredToFourHundredForty)
{
    // The expected numbers fit columns of 300 to 440 with a 14-point gap: 614 = 2·300 + 14 gives
    // two columns and 928 = 3·300 + 28 gives three, while 613 and 911 fall short of the next
    // count; width is capped at 440, so 500 and 911 both give 440.
    EXPECT_EQ(LibraryScreenPresentation::columnsFor(0), 1);
    EXPECT_EQ(LibraryScreenPresentation::columnsFor(613), 1);
    EXPECT_EQ(LibraryScreenPresentation::columnsFor(614), 2);
    EXPECT_EQ(LibraryScreenPresentation::columnWidthFor(614), 300);
    EXPECT_EQ(LibraryScreenPresentation::columnWidthFor(500), 440);
    EXPECT_EQ(LibraryScreenPresentation::columnsFor(911), 2);
    EXPECT_EQ(LibraryScreenPresentation::columnWidthFor(911), 440);
    EXPECT_EQ(LibraryScreenPresentation::columnsFor(928), 3);
}

} // namespace
