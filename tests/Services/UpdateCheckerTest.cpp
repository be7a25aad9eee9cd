/*
 * Tests UpdateChecker, which fetches a version manifest, stores it in a DefaultsStore with the
 * time of the last successful check, and publishes it as available only when its build number
 * exceeds the running build. FakeFetch stands in for the network: each request parks its
 * completion until the test answers it, with bytes or with nullopt for a failure. The ManualClock
 * serves as both clocks the checker takes, so the tests can trace the five-second first check, the
 * hourly retries, the once-a-day limit and wall-clock jumps exactly. The static helpers
 * manifestUrl and buildNumber are tested against their own tables.
 */
#include "Services/UpdateChecker.h"
#include "Persistence/DefaultsStore.h"
#include "Support/ManualClock.h"
#include "Support/TestTime.h"

#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

using namespace std::chrono_literals;

namespace {

// Build 150 is above the fixture's default running build of 100. The `older` manifest below has
// build 90, which is under it.
const QByteArray newer
    = R"({"version": "1.5", "build": 150, "notes": "Calmer", "url": "https://zorvik.app/get"})";
const QByteArray older = R"({"version": "1.3", "build": 90, "url": "https://zorvik.app/get"})";

// A manifest source the test answers by hand: requests wait until the test
// completes them, as a slow network would.
struct FakeFetch
{
    // Completions are kept in request order, and `answer` completes the oldest one first.
    QList<UpdateChecker::FetchDone> pending;
    int requests = 0;

    // The returned Fetch captures `this`, so this FakeFetch must outlive every checker built from
    // it. The checkers made in each test body are destroyed before the fixture.
    UpdateChecker::Fetch operation()
    {
        return [this](UpdateChecker::FetchDone done) {
            ++requests;
            pending.append(std::move(done));
        };
    }
    void answer(std::optional<QByteArray> bytes)
    {
        // A failed ASSERT in a void helper returns from the helper only, but it still fails the
        // test.
        ASSERT_FALSE(pending.isEmpty());
        pending.takeFirst()(std::move(bytes));
    }
};

class UpdateCheckerTest : public testing::Test
{
protected:
    QTemporaryDir dir;
    // Built by makeDefaults, which reads `dir`. Because `dir` is declared first, the temporary
    // folder already exists when the store is created.
    std::unique_ptr<DefaultsStore> defaults = makeDefaults();
    ManualClock clock { QDateTime(QDate(2026, 5, 10), QTime(9, 0), Qt::UTC) };
    FakeFetch fetch;

    std::unique_ptr<DefaultsStore> makeDefaults()
    {
        return std::make_unique<DefaultsStore>(dir.filePath(QStringLiteral("defaults.json")));
    }
    std::unique_ptr<UpdateChecker> makeChecker(qint64 build = 100)
    {
        // Passes the ManualClock for both clock parameters. The running version text is "1.4" and
        // the build defaults to 100.
        return std::make_unique<UpdateChecker>(
            *defaults, build, QStringLiteral("1.4"), fetch.operation(), clock, clock);
    }
    void storeLastCheck(const QDateTime &at)
    {
        defaults->set(UpdateChecker::Keys::lastUpdateCheck, at.toMSecsSinceEpoch());
    }
};

TEST_F(UpdateCheckerTest, FreshStartChecksAfterFiveSecondsAndPublishesANewerBuild)
{
    auto checker = makeChecker();
    QSignalSpy available(checker.get(), &UpdateChecker::availableChanged);
    checker->start();
    // No request at 4999 ms. The delayed first check runs at exactly 5000 ms.
    clock.advance(4999ms);
    EXPECT_EQ(fetch.requests, 0);
    clock.advance(1ms);
    ASSERT_EQ(fetch.requests, 1);

    fetch.answer(newer);
    ASSERT_TRUE(checker->available().has_value());
    EXPECT_EQ(checker->available()->build, 150);
    EXPECT_EQ(available.count(), 1);
    // On success, the raw manifest bytes and the check time are both stored.
    EXPECT_EQ(defaults->data(UpdateChecker::Keys::versionManifest), newer);
    EXPECT_EQ(defaults->integer(UpdateChecker::Keys::lastUpdateCheck), clock.now().toMSecsSinceEpoch());
}

TEST_F(UpdateCheckerTest, ActivationWithinFiveSecondsChecksOnceOnly)
{
    auto checker = makeChecker();
    checker->start();
    clock.advance(2s);
    // An activation at 2 s checks at once, because no check has succeeded yet.
    checker->applicationActivated();
    EXPECT_EQ(fetch.requests, 1);
    clock.advance(3s); // the delayed check finds one still running
    EXPECT_EQ(fetch.requests, 1);
    fetch.answer(newer);
    // This lands one hour after start, under an hour after the success, so the last check is still
    // fresh and no request follows.
    clock.advance(1h - 5s); // the hourly check finds a fresh success
    checker->applicationActivated();
    EXPECT_EQ(fetch.requests, 1);
}

TEST_F(UpdateCheckerTest, FailedCheckIsAskedAgainAtTheNextTrigger)
{
    auto checker = makeChecker();
    checker->start();
    clock.advance(2s);
    checker->applicationActivated();
    // The failure stores nothing, so the delayed check at 5 s asks again as request 2.
    fetch.answer(std::nullopt);
    clock.advance(3s);
    EXPECT_EQ(fetch.requests, 2);
    // A manifest with neither build nor url is rejected. Nothing is published or stored, so the
    // hourly timer asks again as request 3.
    fetch.answer(R"({"version": "1.5"})");
    EXPECT_FALSE(checker->latest().has_value());
    EXPECT_FALSE(defaults->contains(UpdateChecker::Keys::lastUpdateCheck));
    EXPECT_FALSE(defaults->contains(UpdateChecker::Keys::versionManifest));
    clock.advance(1h);
    EXPECT_EQ(fetch.requests, 3);
}

TEST_F(UpdateCheckerTest, ChecksAtMostOncePerDay)
{
    // 86399 s is one second short of a day. The check becomes due once the full 86400 s have
    // passed.
    storeLastCheck(clock.now().addSecs(-86399));
    auto checker = makeChecker();
    checker->checkIfDue(clock.now());
    EXPECT_EQ(fetch.requests, 0);
    checker->checkIfDue(clock.now().addSecs(1));
    EXPECT_EQ(fetch.requests, 1);
}

TEST_F(UpdateCheckerTest, HourlyTimerKeepsTryingUntilADayHasPassed)
{
    // The last check was 20 h 1 s ago. Three hours later a day has still not passed, so no request
    // is made. One more hour takes it past 24 h, and the hourly timer asks.
    storeLastCheck(clock.now().addSecs(-20 * 3600 - 1));
    auto checker = makeChecker();
    checker->start();
    clock.advance(5s);
    clock.advance(3h);
    EXPECT_EQ(fetch.requests, 0);
    clock.advance(1h);
    EXPECT_EQ(fetch.requests, 1);
}

TEST_F(UpdateCheckerTest, ACheckStoredInTheFutureCountsAsNone)
{
    // The clock was far ahead once; waiting for that date would stop checks
    // for as long as the clock had been wrong.
    storeLastCheck(clock.now().addYears(3));
    auto checker = makeChecker();
    checker->start();
    clock.advance(5s);
    EXPECT_EQ(fetch.requests, 1);
}

TEST_F(UpdateCheckerTest, ClockSetBackAfterACheckAsksAgain)
{
    auto checker = makeChecker();
    checker->check(clock.now());
    fetch.answer(older);
    // Moving the wall clock back an hour puts the stored check in the future. It then counts as
    // none, so checkIfDue asks again.
    clock.jumpWallClock(clock.now().addSecs(-3600));
    checker->checkIfDue(clock.now());
    EXPECT_EQ(fetch.requests, 2);
}

TEST_F(UpdateCheckerTest, NewerMeansAGreaterBuildOnly)
{
    // The running build 150 equals the manifest's build: `latest` holds the manifest, but nothing
    // is offered as available.
    auto checker = makeChecker(150);
    checker->check(clock.now());
    fetch.answer(newer); // same build, other version text
    EXPECT_TRUE(checker->latest().has_value());
    EXPECT_FALSE(checker->available().has_value());
    EXPECT_FALSE(checker->hasUpdate());
}

TEST_F(UpdateCheckerTest, RestoresTheCachedManifestWithoutAsking)
{
    // The cached manifest is read when the checker is constructed, with no fetch. Its label comes
    // from the running version text.
    defaults->set(UpdateChecker::Keys::versionManifest, newer);
    auto checker = makeChecker();
    EXPECT_TRUE(checker->hasUpdate());
    EXPECT_EQ(checker->available()->label(checker->currentVersion()), QStringLiteral("1.5"));
    EXPECT_EQ(fetch.requests, 0);

    // After the user installed it, the same cache offers nothing.
    auto installed = makeChecker(150);
    EXPECT_FALSE(installed->hasUpdate());
}

TEST_F(UpdateCheckerTest, UnreadableCacheStartsEmptyAndIsKept)
{
    // A number where version text belongs is not read, yet the stored bytes are left as they were.
    defaults->set(UpdateChecker::Keys::versionManifest, QByteArray("{\"version\": 3}"));
    auto checker = makeChecker();
    EXPECT_FALSE(checker->latest().has_value());
    EXPECT_EQ(defaults->data(UpdateChecker::Keys::versionManifest), QByteArray("{\"version\": 3}"));
}

TEST_F(UpdateCheckerTest, BuildWithoutUpdateHostNeverAsksNorOffers)
{
    defaults->set(UpdateChecker::Keys::versionManifest, newer);
    // An empty Fetch means no timer is scheduled, and even a cached newer manifest is not offered.
    UpdateChecker checker(*defaults, 100, QStringLiteral("1.4"), {}, clock, clock);
    checker.start();
    clock.advance(2h);
    checker.applicationActivated();
    EXPECT_FALSE(checker.hasUpdate());
    EXPECT_EQ(clock.pendingTimers(), 0);
}

TEST_F(UpdateCheckerTest, SameManifestAgainNotifiesNobody)
{
    auto checker = makeChecker();
    checker->check(clock.now());
    fetch.answer(newer);
    QSignalSpy latest(checker.get(), &UpdateChecker::latestChanged);
    // Identical bytes a day later leave the manifest unchanged, so latestChanged is not emitted.
    checker->check(clock.now().addDays(1));
    fetch.answer(newer);
    EXPECT_EQ(latest.count(), 0);
}

TEST_F(UpdateCheckerTest, AnswerArrivingAfterTheCheckerIsGoneIsDropped)
{
    auto checker = makeChecker();
    checker->check(clock.now());
    // The completion runs after the checker is destroyed. It must notice this and store nothing.
    checker.reset();
    fetch.answer(newer);
    EXPECT_FALSE(defaults->contains(UpdateChecker::Keys::versionManifest));
}

// The update host of a build is a host with an optional port; anything else
// gives no address at all rather than one nobody meant (or one without a
// host, which no check would ever reach).
TEST(UpdateCheckerManifestUrl, TakesAHostWithItsPortAndNothingElse)
{
    // Valid rows give an https URL with the path /version.json, and every other row gives an empty
    // URL. Surrounding spaces are trimmed, IPv6 needs brackets, and ports 0 and 65536 fall outside
    // 1 to 65535.
    const struct
    {
        const char *host;
        const char *url;
    } cases[] = {
        { "updates.example.org", "https://updates.example.org/version.json" },
        { " updates.example.org ", "https://updates.example.org/version.json" },
        { "127.0.0.1:8443", "https://127.0.0.1:8443/version.json" },
        { "[::1]:8443", "https://[::1]:8443/version.json" },
        { "", "" },
        { "https://updates.example.org", "" },
        { "updates.example.org/beta", "" },
        { "me@updates.example.org", "" },
        { "updates.example.org:0", "" },
        { "updates.example.org:65536", "" },
        { "updates.example.org:port", "" },
        { ":8443", "" },
        { "updates.example.org?x=1", "" },
        { "updates.example.org#x", "" },
        { "two words", "" },
        { "::1", "" },
    };
    // Streaming the host names the failing row in the message.
    for (const auto &c : cases)
        EXPECT_EQ(
            UpdateChecker::manifestUrl(QString::fromLatin1(c.host)).toString(), QString::fromLatin1(c.url))
            << c.host;
}

TEST(UpdateCheckerBuildNumber, ReadsSignedDecimalTextOnly)
{
    EXPECT_EQ(UpdateChecker::buildNumber(QStringLiteral("120")), 120);
    EXPECT_EQ(UpdateChecker::buildNumber(QStringLiteral("+7")), 7);
    EXPECT_EQ(UpdateChecker::buildNumber(QStringLiteral("-3")), -3);
    // Empty, non-decimal, space-led or trailing-junk text yields 0. So does a number too large for
    // a 64-bit integer.
    for (const char *text : { "", "?", "1.2", " 12", "12a", "99999999999999999999" })
        EXPECT_EQ(UpdateChecker::buildNumber(QString::fromLatin1(text)), 0) << text;
}

} // namespace
