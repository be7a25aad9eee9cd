/*
 * Tests PlannerModel, which sends a trimmed and cut request to a ReminderIntelligence, turns the
 * raw plan it answers into checked items, and adds the checked ones to a store. Most tests answer
 * through FakeReminderIntelligence when they choose to. LateIntelligence keeps every callback it
 * is given, so a test can answer a plan the planner has already withdrawn. The checks cover the
 * Idle, Planning, Planned and Failed phases, request length counted in characters as a person sees
 * them, validation and removal of repeated items, failure messages, tick order, and adds with and
 * without the store's write lock, including a huge title from a local model server.
 */
#include "Features/Library/PlannerModel.h"

#include "Domain/ReminderTemplate.h"
#include "Persistence/ModelContext.h"
#include "Persistence/StoreTestSupport.h"
#include "Services/Intelligence/LocalModelIntelligence.h"
#include "Services/Intelligence/ModelText.h"
#include "Support/CaseName.h"
#include "Support/FakeModelServer.h"
#include "Support/FakeReminderIntelligence.h"
#include "Support/ManualClock.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

RawPlanItem custom(const QString &title, ReminderKind kind = ReminderKind::Work, const QString &words = {})
{
    // A custom item: words, no library id, a title, 60 minutes (shown as Every hour) and a kind.
    return RawPlanItem { words, std::nullopt, title, 60, kind };
}

RawPlanItem fromLibrary(const QString &id, const QString &words = {})
{
    // A library item: the id picks a template and the title is left empty.
    return RawPlanItem { words, id, QString(), 60, ReminderKind::Work };
}

QStringList titles(const QList<PlannedReminder> &items)
{
    QStringList list;
    for (const PlannedReminder &item : items)
        list << item.title;
    return list;
}

// A model that answers every plan whenever the test says, even one its
// caller withdrew: the way a late answer would look if a service could not
// stop its work in time.
class LateIntelligence final : public ReminderIntelligence
{
public:
    void prepare(IntelligenceTask) override { }
    // Keeps the callback and returns an empty request, so withdrawing the plan cannot stop the
    // test from calling it later.
    IntelligenceRequest plan(const QString &request, QObject *, Done<QList<RawPlanItem>> done) override
    {
        requests << request;
        answers << std::move(done);
        return {};
    }
    IntelligenceRequest suggest(const QString &, QObject *, Done<ReminderSuggestion>) override { return {}; }
    IntelligenceRequest describe(const StatsFacts &, QObject *, Done<QString>) override { return {}; }

    QStringList requests;
    QList<Done<QList<RawPlanItem>>> answers;
};

class PlannerModelTest : public testing::Test
{
protected:
    PlannerModel planner;
    FakeReminderIntelligence model;

    void planWith(const QString &words, const QSet<StarterPlanKey> &existing = {},
        std::optional<ReminderKind> kind = std::nullopt)
    {
        planner.setRequest(words);
        // kind, when given, replaces each item's kind.
        planner.plan(model, existing, kind);
    }
};

TEST_F(PlannerModelTest, GoodPlanGoesThroughPlanningToATickedChecklist)
{
    QSignalSpy phases(&planner, &PlannerModel::phaseChanged);
    // Whitespace around the words is trimmed before the request reaches the model.
    planWith(u"  drink more water and dance  "_s);
    EXPECT_EQ(planner.phase(), PlannerModel::Phase::Planning);
    EXPECT_FALSE(planner.canPlan());
    EXPECT_EQ(model.planRequests(), QStringList { u"drink more water and dance"_s });

    ASSERT_TRUE(model.answerPlan(QList<RawPlanItem> { fromLibrary(u"drink-water"_s, u"drink more water"_s),
        custom(u"Dance break"_s, ReminderKind::Private, u"dance"_s) }));
    EXPECT_EQ(planner.phase(), PlannerModel::Phase::Planned);
    EXPECT_TRUE(planner.message().isEmpty());
    // Two phase changes: Idle to Planning, then Planning to Planned.
    EXPECT_EQ(phases.count(), 2);
    ASSERT_EQ(planner.items().size(), 2);
    // An id joins the lowercase kind and the title.
    EXPECT_EQ(planner.items()[1].id(), u"private:Dance break"_s);
    // Every item starts checked.
    EXPECT_EQ(planner.checkedItems(), planner.items());
    EXPECT_EQ(planner.addTitle(), u"Add 2 Reminders"_s);
    EXPECT_TRUE(planner.canPlan());

    const QVariantMap row = planner.rows()[1].toMap();
    EXPECT_EQ(row[u"symbol"_s], u"sparkles"_s);
    EXPECT_EQ(row[u"isCustom"_s], true);
    EXPECT_EQ(row[u"kindText"_s], u"Private"_s);
    EXPECT_EQ(row[u"timing"_s], u"Every hour"_s);
    // Rows quote the words the model tied to the item.
    EXPECT_EQ(row[u"words"_s], u"For \u201Cdance\u201D"_s);
}

TEST_F(PlannerModelTest, BlankWordsCannotPlanAndChangeNothing)
{
    planner.setRequest(u" \n\t "_s);
    EXPECT_FALSE(planner.canPlan());
    // Blank words make plan do nothing: the model is not asked and the phase stays Idle.
    planner.plan(model, {});
    EXPECT_TRUE(model.planRequests().isEmpty());
    EXPECT_EQ(planner.phase(), PlannerModel::Phase::Idle);
}

TEST_F(PlannerModelTest, WordsAreTrimmedAndCutToFiveHundredCharacters)
{
    QString words;
    // 600 letters cycling from a to z; after the leading spaces are trimmed, only the first 500 go
    // out.
    for (int i = 0; i < 600; ++i)
        words += QChar(u'a' + i % 26);
    planWith(u"   "_s + words);
    ASSERT_EQ(model.planRequests().size(), 1);
    EXPECT_EQ(model.planRequests().first(), words.left(500));
    // A letter with its combining accent counts as one character.
    EXPECT_EQ(PlannerModel::requestText(QString(501, u'x').replace(0, 1, u"e\u0301"_s)).size(), 501);
}

// The field and the request to the model count the same characters, so
// nothing the field keeps is lost on the way to the model, whatever each
// character takes in UTF-16.
TEST_F(PlannerModelTest, TypedWordsAreCutByTheCharactersTheModelCounts)
{
    const QString thumb = u"\U0001F44D\U0001F3FD"_s; // with its skin tone: four UTF-16 units
    const QString family = u"\U0001F468\u200D\U0001F469\u200D\U0001F467"_s; // one joined emoji
    const QString accented = u"e\u0301"_s;
    struct Case
    {
        const char *name;
        QString character;
    };
    // Each case repeats one character 700 times; the field keeps 500 of it, whatever its UTF-16
    // length, and the model's own cut leaves those unchanged.
    for (const Case &c : { Case { "letter", u"a"_s }, Case { "skin tone", thumb }, Case { "family", family },
             Case { "accent", accented } }) {
        SCOPED_TRACE(c.name);
        planner.reset();
        planner.setTypedRequest(c.character.repeated(700));
        EXPECT_EQ(planner.request(), c.character.repeated(500));
        EXPECT_EQ(PlannerModel::requestText(planner.request()), planner.request());
    }

    // Typing counts the whitespace the model's cut trims away first.
    planner.setTypedRequest(u"  "_s + thumb.repeated(600));
    // The two spaces count toward 500 and leave 498 thumbs; the request to the model drops the
    // spaces but keeps all 498.
    EXPECT_EQ(planner.request(), u"  "_s + thumb.repeated(498));
    planner.plan(model, {});
    ASSERT_EQ(model.planRequests().size(), 1);
    EXPECT_EQ(model.planRequests().first(), thumb.repeated(498));

    // Within the length nothing is cut, not even a trailing space.
    planner.setTypedRequest(family + u" "_s);
    EXPECT_EQ(planner.request(), family + u" "_s);
}

TEST_F(PlannerModelTest, SecondPlanWhilePlanningAsksNothing)
{
    planWith(u"water"_s);
    // A second plan while the first runs sends nothing.
    planner.plan(model, {});
    EXPECT_EQ(model.planRequests().size(), 1);
}

TEST_F(PlannerModelTest, PlanIsValidatedCutToSixAndFreeOfRepeatsAndStoredOnes)
{
    // Water the plants is already stored as work.
    const QSet<StarterPlanKey> existing { { u"Water the plants"_s, ReminderKind::Work } };
    planWith(u"many things"_s, existing);
    QList<RawPlanItem> raw { custom(u"Water the plants"_s),
        custom(u"Water the plants"_s, ReminderKind::Private), custom(u"Take vitamins"_s),
        custom(u"Take vitamins"_s), fromLibrary(u"no-such-template"_s), custom(u"   "_s) };
    for (int i = 1; i <= 6; ++i)
        raw << custom(u"Custom %1"_s.arg(i));
    // Trace: the stored work twin is dropped but the private one stays; the second Take vitamins
    // is a repeat; the unknown id and the blank title fail validation; the six customs follow, and
    // the list is cut at six, which drops Custom 5 and 6.
    ASSERT_TRUE(model.answerPlan(raw));
    EXPECT_EQ(titles(planner.items()),
        (QStringList { u"Water the plants"_s, u"Take vitamins"_s, u"Custom 1"_s, u"Custom 2"_s, u"Custom 3"_s,
            u"Custom 4"_s }));
    EXPECT_EQ(planner.items()[0].kind, ReminderKind::Private);
    EXPECT_EQ(planner.checkedCount(), 6);
}

TEST_F(PlannerModelTest, GivenKindReplacesTheModelsAndCollapsesTwins)
{
    planWith(u"stretch at work and at home"_s, {}, ReminderKind::Work);
    // The given Work kind overrides both kinds, which makes the two items the same, so only one
    // remains.
    ASSERT_TRUE(model.answerPlan(QList<RawPlanItem> {
        custom(u"Dance break"_s, ReminderKind::Private), custom(u"Dance break"_s, ReminderKind::Work) }));
    ASSERT_EQ(planner.items().size(), 1);
    EXPECT_EQ(planner.items().first().kind, ReminderKind::Work);
}

struct FailureCase
{
    const char *name;
    std::function<IntelligenceResult<QList<RawPlanItem>>()> answer;
    const char *message;
};

class PlannerFailure : public PlannerModelTest, public testing::WithParamInterface<FailureCase>
{
};

TEST_P(PlannerFailure, ShowsItsTextAndLeavesNoItems)
{
    planWith(u"etwas"_s);
    // Each case answers the plan and expects Failed, its own message, no items and room to plan
    // again.
    ASSERT_TRUE(model.answerPlan(GetParam().answer()));
    EXPECT_EQ(planner.phase(), PlannerModel::Phase::Failed);
    EXPECT_EQ(planner.message(), QString::fromUtf8(GetParam().message));
    EXPECT_TRUE(planner.items().isEmpty());
    EXPECT_TRUE(planner.checkedItems().isEmpty());
    EXPECT_TRUE(planner.canPlan());
}

INSTANTIATE_TEST_SUITE_P(Cases, PlannerFailure,
    testing::Values(
        FailureCase { "UnsupportedLanguage",
            [] { return IntelligenceResult<QList<RawPlanItem>>(IntelligenceError::UnsupportedLanguage); },
            "That language isn't supported yet." },
        FailureCase { "ModelFailed",
            [] { return IntelligenceResult<QList<RawPlanItem>>(IntelligenceError::Failed); },
            "Couldn't plan that. Try rephrasing." },
        FailureCase { "Cancelled", [] { return IntelligenceResult<QList<RawPlanItem>>::cancelled(); },
            "Couldn't plan that. Try rephrasing." },
        FailureCase { "NothingSurvives",
            [] {
                // Every item fails validation, so an answer with items still counts as a failure.
                return IntelligenceResult<QList<RawPlanItem>>(
                    QList<RawPlanItem> { fromLibrary(u"made-up"_s), custom(QString()) });
            },
            "Couldn't plan that. Try rephrasing." },
        FailureCase { "EmptyPlan",
            [] { return IntelligenceResult<QList<RawPlanItem>>(QList<RawPlanItem> {}); },
            "Couldn't plan that. Try rephrasing." }),
    CaseName());

TEST_F(PlannerModelTest, ResetKeepsTheWordsAndWithdrawsARunningPlan)
{
    planWith(u"water"_s);
    // reset withdraws the plan pending with the fake but keeps the words.
    planner.reset();
    EXPECT_EQ(planner.phase(), PlannerModel::Phase::Idle);
    EXPECT_EQ(planner.request(), u"water"_s);
    EXPECT_EQ(model.pendingPlans(), 0);
    EXPECT_TRUE(planner.canPlan());
}

TEST(PlannerModelLate, AnswerOfAWithdrawnPlanChangesNothing)
{
    PlannerModel planner;
    LateIntelligence model;
    planner.setRequest(u"water"_s);
    planner.plan(model, {});
    planner.reset();
    planner.setRequest(u"stretch"_s);
    planner.plan(model, {});
    ASSERT_EQ(model.requests, (QStringList { u"water"_s, u"stretch"_s }));

    // The withdrawn first plan answers late and is ignored; the planner still waits for the
    // second.
    model.answers[0](QList<RawPlanItem> { custom(u"Sip water"_s) });
    EXPECT_EQ(planner.phase(), PlannerModel::Phase::Planning);
    EXPECT_TRUE(planner.items().isEmpty());
    model.answers[1](QList<RawPlanItem> { custom(u"Stretch arms"_s) });
    EXPECT_EQ(planner.phase(), PlannerModel::Phase::Planned);
    EXPECT_EQ(titles(planner.items()), QStringList { u"Stretch arms"_s });
    // A failure that straggles in after the newer plan leaves it alone too.
    model.answers[0](IntelligenceError::Failed);
    EXPECT_EQ(planner.phase(), PlannerModel::Phase::Planned);
}

TEST(PlannerModelLate, EmptyingTheWordsWithdrawsThePlan)
{
    PlannerModel planner;
    LateIntelligence model;
    planner.setRequest(u"water"_s);
    planner.plan(model, {});
    // Changing the words leaves the running plan alone; only blank words withdraw it.
    planner.setRequest(u"wat"_s);
    EXPECT_EQ(planner.phase(), PlannerModel::Phase::Planning);
    planner.setRequest(u"  "_s);
    EXPECT_EQ(planner.phase(), PlannerModel::Phase::Idle);
    // The late answer then changes nothing.
    model.answers[0](QList<RawPlanItem> { custom(u"Sip water"_s) });
    EXPECT_EQ(planner.phase(), PlannerModel::Phase::Idle);
    EXPECT_TRUE(planner.items().isEmpty());
}

TEST_F(PlannerModelTest, TicksFollowThePlanOrderAndIgnoreStrangers)
{
    planWith(u"three things"_s);
    ASSERT_TRUE(model.answerPlan(
        QList<RawPlanItem> { custom(u"One thing"_s), custom(u"Two things"_s), custom(u"Three things"_s) }));
    // Unticking two of three leaves one, and the title uses the singular.
    planner.setChecked(u"work:One thing"_s, false);
    planner.setChecked(u"work:Three things"_s, false);
    EXPECT_EQ(planner.addTitle(), u"Add 1 Reminder"_s);
    planner.setChecked(u"work:Three things"_s, true);
    planner.setChecked(u"work:One thing"_s, true);
    // An id that is not in the plan is ignored, and checked items come back in plan order, not the
    // order they were ticked.
    planner.setChecked(u"private:Nobody"_s, true);
    EXPECT_EQ(
        titles(planner.checkedItems()), (QStringList { u"One thing"_s, u"Two things"_s, u"Three things"_s }));
    EXPECT_EQ(planner.checkedCount(), 3);
    for (const QString &id : planner.checkedIds())
        planner.setChecked(id, false);
    // With nothing ticked, the count is zero and the title uses the plural.
    EXPECT_EQ(planner.addTitle(), u"Add 0 Reminders"_s);
}

class PlannerAddTest : public PlannerModelTest
{
protected:
    StoreFolder folder;
    std::unique_ptr<ModelContainer> container = folder.open();
    ModelContext &context = container->mainContext();
    WorkingHours hours;
    const QDateTime now = utc("2026-06-15T10:00:00Z");

    int storedCount()
    {
        RawConnection raw(folder.storeFile());
        return raw.text("SELECT count(*) FROM reminders").toInt();
    }

    void planThree()
    {
        planWith(u"three things"_s);
        ASSERT_TRUE(model.answerPlan(QList<RawPlanItem> { custom(u"Sip water"_s), custom(u"Stretch arms"_s),
            custom(u"Call mum"_s, ReminderKind::Private) }));
    }
};

TEST_F(PlannerAddTest, AddStoresTheTickedOnesNotYetStoredThenResets)
{
    context.insert(makeReminder(u"Stretch arms"_s));
    ASSERT_TRUE(context.save());
    planThree();
    planner.setChecked(u"private:Call mum"_s, false);
    // Of the ticked Sip water and Stretch arms, Stretch arms is already stored, so only Sip water
    // is added, after it in rowid order.
    ASSERT_TRUE(planner.addChecked(context, hours, now));
    EXPECT_EQ(storedCount(), 2);
    RawConnection raw(folder.storeFile());
    EXPECT_EQ(raw.text("SELECT group_concat(title, '|') FROM (SELECT title FROM reminders ORDER BY rowid)"),
        u"Stretch arms|Sip water"_s);
    // A successful add resets to Idle and empties the items but keeps the words.
    EXPECT_EQ(planner.phase(), PlannerModel::Phase::Idle);
    EXPECT_TRUE(planner.items().isEmpty());
    EXPECT_EQ(planner.request(), u"three things"_s);
    EXPECT_TRUE(planner.addError().isEmpty());
}

TEST_F(PlannerAddTest, RefusedSaveKeepsTheChecklistAndStoresNothing)
{
    planThree();
    planner.setChecked(u"work:Sip water"_s, false);
    {
        // Another process holds the store's write lock for the whole add.
        RawConnection blocker(folder.storeFile());
        ASSERT_TRUE(blocker.exec("BEGIN EXCLUSIVE"));
        // The add fails while the other connection holds the lock.
        EXPECT_FALSE(planner.addChecked(context, hours, now));
        blocker.exec("ROLLBACK");
    }
    EXPECT_FALSE(planner.addError().isEmpty());
    EXPECT_EQ(planner.phase(), PlannerModel::Phase::Planned);
    EXPECT_EQ(planner.items().size(), 3);
    // The items and their ticks survive the refusal.
    EXPECT_EQ(titles(planner.checkedItems()), (QStringList { u"Stretch arms"_s, u"Call mum"_s }));
    EXPECT_EQ(storedCount(), 0);
    // The failed save leaves no unsaved inserts behind in the context.
    EXPECT_FALSE(context.hasChanges());

    // The same ticks go in once the store takes them.
    EXPECT_TRUE(planner.addChecked(context, hours, now));
    EXPECT_EQ(storedCount(), 2);
    EXPECT_TRUE(planner.addError().isEmpty());
}

// A model server that answers with a title of 3.5 MB: the planner shows,
// and "Add" stores, only what a person could type as a title; every answer
// to it then copies no more.
TEST_F(PlannerAddTest, HugeTitleFromTheModelIsShownAndStoredCut)
{
    FakeModelServer server;
    ASSERT_TRUE(server.start());
    ManualClock clock(now);
    // The real local-model service talks to the fake server and reads time from the manual clock.
    LocalModelIntelligence service({ server.apiBase(), u"m"_s }, clock);
    // Queues one plan answer whose single item has a 3.5 MB title.
    server.queueChatAnswer(FakeModelServer::ok(FakeModelServer::hugePlan(1, 3'500'000)));
    planner.setRequest(u"one long thing"_s);
    planner.plan(service, {}, std::nullopt);
    // Runs events until the planner leaves Planning.
    ASSERT_TRUE(FakeModelServer::processUntil([&] { return !planner.isPlanning(); }));
    ASSERT_EQ(planner.phase(), PlannerModel::Phase::Planned);
    // The expected title is ModelText::titleLength letters long, the length both the row and the
    // stored reminder are cut to.
    const QString cut(ModelText::titleLength, QLatin1Char('a'));
    EXPECT_EQ(planner.rows().value(0).toMap().value(u"title"_s).toString(), cut);

    ASSERT_TRUE(planner.addChecked(context, hours, now));
    RawConnection raw(folder.storeFile());
    EXPECT_EQ(raw.text("SELECT title FROM reminders"), cut);
}

} // namespace
