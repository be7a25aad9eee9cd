#include "Persistence/ModelContext.h"
#include "Persistence/Persistence.h"
#include "StoreTestSupport.h"

#include <QFile>

#include <gtest/gtest.h>

#include <unistd.h>

namespace {

const QDateTime launchTime = utc("2026-12-13T12:25:25Z");

void storeOneReminder(const StoreFolder &folder)
{
    auto container = folder.open();
    ASSERT_TRUE(container);
    container->mainContext().insert(makeReminder(QStringLiteral("Drink water")));
    ASSERT_TRUE(container->mainContext().save());
}

// Another program in a write transaction of its own, as the sqlite3 shell
// with BEGIN EXCLUSIVE: in WAL mode others still read, none writes. The
// launch may wait for it: the open says the store is held, and opens it once
// the other program lets go.
TEST(StoreHeld, AWriteHeldByAnotherConnectionIsToldApartAndOpensOnceItEnds)
{
    StoreFolder folder;
    storeOneReminder(folder);
    RawConnection other(folder.storeFile());
    ASSERT_TRUE(
        other.exec("BEGIN EXCLUSIVE; INSERT INTO store_metadata (key, value) VALUES ('other', 'x');"));

    StoreOpenError error;
    EXPECT_FALSE(folder.open(&error));
    EXPECT_EQ(error.kind, StoreOpenError::Kind::Unavailable);
    EXPECT_TRUE(error.heldElsewhere) << error.message.toStdString();
    Persistence::Opening opening = Persistence::start(folder.path(), launchTime, nullptr, { 0 });
    EXPECT_FALSE(opening.container);
    EXPECT_TRUE(opening.heldElsewhere);
    EXPECT_EQ(opening.fatalMessage, Persistence::leftInPlaceMessage(QStringLiteral("database is locked")));

    ASSERT_TRUE(other.exec("COMMIT"));
    opening = Persistence::start(folder.path(), launchTime, nullptr, { 0 });
    ASSERT_TRUE(opening.container) << opening.fatalMessage.toStdString();
    EXPECT_FALSE(opening.heldElsewhere);
    EXPECT_EQ(opening.container->mainContext().reminderCount(), 1);
}

// A second Zorvik holding the store's folder lets go of it when it ends:
// a wait for it ends too.
TEST(StoreHeld, TheFolderLockOfAnotherZorvikCountsAsHeld)
{
    StoreFolder folder;
    auto first = folder.open();
    ASSERT_TRUE(first);
    StoreOpenError error;
    EXPECT_FALSE(folder.open(&error));
    EXPECT_TRUE(error.heldElsewhere) << error.message.toStdString();
    first.reset();
    EXPECT_TRUE(folder.open());
}

// What no wait puts right is not held: it keeps the launch's message.
TEST(StoreHeld, ADamagedStoreIsNotHeld)
{
    StoreFolder damaged;
    QDir().mkpath(damaged.path());
    QFile garbage(damaged.storeFile());
    ASSERT_TRUE(garbage.open(QIODevice::WriteOnly));
    garbage.write(QByteArray("SQLite format 3\0", 16) + QByteArray(8192, '\x5a'));
    garbage.close();
    StoreOpenError error;
    EXPECT_FALSE(damaged.open(&error));
    EXPECT_EQ(error.kind, StoreOpenError::Kind::Damaged);
    EXPECT_FALSE(error.heldElsewhere);
}

TEST(StoreHeld, AnUnreadableStoreIsNotHeld)
{
    if (geteuid() == 0)
        GTEST_SKIP() << "permissions do not bind the superuser";
    StoreFolder unreadable;
    storeOneReminder(unreadable);
    QFile::setPermissions(unreadable.storeFile(), QFileDevice::Permissions());
    Persistence::Opening opening = Persistence::openOrStartFresh(unreadable.path(), launchTime, { 0 });
    QFile::setPermissions(unreadable.storeFile(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    EXPECT_FALSE(opening.container);
    EXPECT_FALSE(opening.heldElsewhere);
}

} // namespace
