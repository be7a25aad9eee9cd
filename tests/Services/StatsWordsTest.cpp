/*
 * Tests the cache of generated sentences about statistics, with a fake model whose describe
 * requests the test answers by hand. A key is a set of facts together with a day; load asks the
 * model only when the key has no answer, failure or request under way, and returns an inactive
 * request otherwise. Answers are kept trimmed, blank answers and errors are kept as failures, and
 * a cancelled request leaves nothing, so the key is asked again.
 */
#include "Services/StatsWords.h"

#include "Support/FakeReminderIntelligence.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

class StatsWordsTest : public testing::Test
{
protected:
    StatsWords::Key key(int done, int day = 16) const
    {
        // The day is midnight UTC of the given June 2026 day, so identical facts on different days
        // make different keys.
        return { StatsFacts { u"today"_s, u"all reminders"_s, done, 1, 0, 0, {}, {} },
            QDateTime(QDate(2026, 6, day), QTime(0, 0), Qt::UTC) };
    }

    FakeReminderIntelligence model;
    StatsWords words;
};

TEST_F(StatsWordsTest, AsksOncePerKeyAndKeepsTheTrimmedAnswer)
{
    QSignalSpy changed(&words, &StatsWords::changed);
    IntelligenceRequest first = words.load(key(3), &model);
    EXPECT_TRUE(first.isActive());
    EXPECT_FALSE(words.load(key(3), &model).isActive()); // under way already
    EXPECT_TRUE(words.isLoading(key(3)));
    EXPECT_EQ(model.describedFacts().size(), 1);

    ASSERT_TRUE(model.answerDescribe(u"  Nice work today.\n"_s));
    EXPECT_FALSE(words.isLoading(key(3)));
    EXPECT_EQ(words.sentence(key(3)), u"Nice work today."_s);
    // By now two changes have been signalled, covering the start of loading and the arrival of the
    // answer.
    EXPECT_EQ(changed.size(), 2);

    // An answered key is served from the cache; load returns an inactive request and the model is
    // not asked again.
    EXPECT_FALSE(words.load(key(3), &model).isActive());
    EXPECT_EQ(model.describedFacts().size(), 1);
    // The same facts on another day are another key.
    words.load(key(3, 17), &model);
    EXPECT_EQ(model.describedFacts().size(), 2);
}

TEST_F(StatsWordsTest, FailuresAreKeptAndNotAskedAgain)
{
    words.load(key(1), &model);
    ASSERT_TRUE(model.answerDescribe(IntelligenceError::UnsupportedLanguage));
    EXPECT_EQ(words.sentence(key(1)), std::nullopt);
    // A failure is kept like an answer: there is no sentence, and loading the key again does not
    // ask the model.
    EXPECT_FALSE(words.load(key(1), &model).isActive());

    words.load(key(2), &model);
    ASSERT_TRUE(model.answerDescribe(u" \n "_s)); // only white space is a failure too
    EXPECT_EQ(words.sentence(key(2)), std::nullopt);
    EXPECT_FALSE(words.load(key(2), &model).isActive());
    EXPECT_EQ(model.describedFacts().size(), 2);
}

TEST_F(StatsWordsTest, CancelledRequestsLeaveNothingAndAreAskedAgain)
{
    IntelligenceRequest request = words.load(key(4), &model);
    request.cancel();
    EXPECT_FALSE(words.isLoading(key(4)));
    EXPECT_EQ(words.sentence(key(4)), std::nullopt);
    EXPECT_TRUE(words.load(key(4), &model).isActive());
    // Two describe calls were recorded, the cancelled one and the new one, since cancelling does
    // not undo the first ask.
    EXPECT_EQ(model.describedFacts().size(), 2);
}

TEST_F(StatsWordsTest, NoServiceAsksNothing)
{
    // With no model, load returns an inactive request and marks nothing as loading.
    EXPECT_FALSE(words.load(key(5), nullptr).isActive());
    EXPECT_FALSE(words.isLoading(key(5)));
}

} // namespace
