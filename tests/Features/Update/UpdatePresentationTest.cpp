/*
 * Tests how the update presentation follows the update checker: whether an offered release shows,
 * its label and notes, opening its page, and when it emits changed. The fixture keeps defaults in
 * a temporary directory and runs on a manual clock. The checker's fetch function only queues its
 * completion in pending, so a test answers a fetch by calling the queued callback with manifest
 * bytes. Opened URLs are collected in opened instead of being launched.
 */
#include "Features/Update/UpdatePresentation.h"
#include "Persistence/DefaultsStore.h"
#include "Services/UpdateChecker.h"
#include "Support/ManualClock.h"

#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Offers build 150 with the same version text the checker is given as the running version, so only
// the build numbers differ.
const QByteArray manifest
    = R"({"version": "1.4", "build": 150, "notes": "Calmer", "url": "https://zorvik.app/get"})";

class UpdatePresentationTest : public testing::Test
{
protected:
    QTemporaryDir dir;
    DefaultsStore defaults { dir.filePath(QStringLiteral("defaults.json")) };
    ManualClock clock { QDateTime(QDate(2026, 5, 10), QTime(9, 0), Qt::UTC) };
    QList<UpdateChecker::FetchDone> pending;
    QList<QUrl> opened;

    // build is the running build; the running version text is always "1.4". The clock is passed
    // for both of the last two arguments.
    std::unique_ptr<UpdateChecker> makeChecker(qint64 build)
    {
        return std::make_unique<UpdateChecker>(
            defaults, build, QStringLiteral("1.4"),
            [this](UpdateChecker::FetchDone done) { pending.append(std::move(done)); }, clock, clock);
    }
    std::unique_ptr<UpdatePresentation> present(UpdateChecker *checker)
    {
        // The opener only records the URL.
        return std::make_unique<UpdatePresentation>(checker, [this](const QUrl &url) { opened.append(url); });
    }
};

TEST_F(UpdatePresentationTest, WithoutACheckerNothingIsShownOrOpened)
{
    auto presentation = present(nullptr);
    EXPECT_FALSE(presentation->shown());
    presentation->download();
    EXPECT_TRUE(opened.isEmpty());
}

TEST_F(UpdatePresentationTest, ShowsTheOfferedReleaseAndOpensItsPage)
{
    // A manifest already in the defaults is enough for the offer to show, without any fetch.
    defaults.set(UpdateChecker::Keys::versionManifest, manifest);
    auto checker = makeChecker(100);
    auto presentation = present(checker.get());
    EXPECT_TRUE(presentation->shown());
    // Same version text as the running one: the build tells them apart.
    EXPECT_EQ(presentation->label(), QStringLiteral("1.4 (150)"));
    EXPECT_EQ(presentation->notes(), QStringLiteral("Calmer"));
    presentation->download();
    EXPECT_EQ(opened, (QList<QUrl> { QUrl(QStringLiteral("https://zorvik.app/get")) }));
}

TEST_F(UpdatePresentationTest, BuildNotNewerShowsNothing)
{
    defaults.set(UpdateChecker::Keys::versionManifest, manifest);
    // The running build equals the offered one, so there is nothing to offer and download opens
    // nothing.
    auto checker = makeChecker(150);
    auto presentation = present(checker.get());
    EXPECT_FALSE(presentation->shown());
    presentation->download();
    EXPECT_TRUE(opened.isEmpty());
}

TEST_F(UpdatePresentationTest, FollowsTheCheckerAndNotifiesOnlyOnChange)
{
    auto checker = makeChecker(100);
    auto presentation = present(checker.get());
    QSignalSpy changed(presentation.get(), &UpdatePresentation::changed);
    checker->check(clock.now());
    // Each check queues one fetch, and takeFirst answers it.
    pending.takeFirst()(manifest);
    EXPECT_TRUE(presentation->shown());
    EXPECT_EQ(changed.count(), 1);

    checker->check(clock.now().addDays(1));
    // The same manifest a day later changes nothing, so changed is not emitted again.
    pending.takeFirst()(manifest);
    EXPECT_EQ(changed.count(), 1);

    checker->check(clock.now().addDays(2));
    // A new version text makes the label drop the build, and a manifest without notes leaves the
    // notes empty.
    pending.takeFirst()(QByteArray(R"({"version": "1.6", "build": 170, "url": "https://zorvik.app/1.6"})"));
    EXPECT_EQ(presentation->label(), QStringLiteral("1.6"));
    EXPECT_TRUE(presentation->notes().isEmpty());
    EXPECT_EQ(changed.count(), 2);
}

} // namespace
