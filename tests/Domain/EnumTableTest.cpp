#include "Domain/EnumTable.h"
#include "Domain/AlertAutoHide.h"
#include "Domain/AlertStyle.h"
#include "Domain/ExerciseAnimation.h"
#include "Domain/FocusSound.h"
#include "Domain/LibraryCategory.h"
#include "Domain/Presence.h"
#include "Domain/ReminderEvent.h"
#include "Domain/ReminderKind.h"
#include "Domain/SettingsPane.h"
#include "Domain/StatsFilter.h"
#include "Domain/StatsRange.h"

#include <QSet>

#include <gtest/gtest.h>

namespace {

enum class Colour { Red, Green, Blue };

constexpr auto colourNames
    = enumTexts<Colour>({ { Colour::Red, "red" }, { Colour::Green, "green" }, { Colour::Blue, "blue" } });

TEST(EnumTable, TextsReadBothWaysAndOnlyExactly)
{
    EXPECT_EQ(colourNames.all(), (QList<Colour> { Colour::Red, Colour::Green, Colour::Blue }));
    EXPECT_EQ(colourNames.raw(Colour::Green), QStringLiteral("green"));
    EXPECT_EQ(colourNames.fromRaw(QStringLiteral("blue")), Colour::Blue);
    for (const char *other : { "Blue", " blue", "blue ", "", "purple" })
        EXPECT_EQ(colourNames.fromRaw(QString::fromLatin1(other)), std::nullopt) << other;
    EXPECT_EQ(colourNames.raw(Colour(7)), QString()) << "a cast number names no case";
}

TEST(EnumTable, NumbersReadBothWays)
{
    constexpr auto numbers = enumNumbers<Colour>({ { Colour::Red, 10 }, { Colour::Green, 0 } });
    EXPECT_EQ(numbers.raw(Colour::Red), 10);
    EXPECT_EQ(numbers.fromRaw(0), Colour::Green);
    EXPECT_EQ(numbers.fromRaw(qint64(1) << 32), std::nullopt) << "no wrap into int";
    EXPECT_EQ(numbers.fromRaw(-10), std::nullopt);
}

// Every table of the application: each case has its own raw value and reads
// back as itself.
template<typename Enum, typename Raw>
void expectRoundTrips(const char *name, const QList<Enum> &cases, Raw (*raw)(Enum),
    std::optional<Enum> (*fromRaw)(std::conditional_t<std::is_same_v<Raw, QString>, const QString &, qint64>))
{
    QSet<Raw> seen;
    for (Enum value : cases) {
        const Raw text = raw(value);
        EXPECT_FALSE(seen.contains(text)) << name << ": raw value used twice";
        seen.insert(text);
        EXPECT_EQ(fromRaw(text), value) << name;
    }
}

TEST(EnumTable, EveryTableRoundTrips)
{
    expectRoundTrips<AlertStyle, QString>("style", allAlertStyles(), rawValue, alertStyleFromRaw);
    expectRoundTrips<SettingsPane, QString>("pane", allSettingsPanes(), rawValue, settingsPaneFromRaw);
    expectRoundTrips<StatsFilter, QString>("filter",
        { StatsFilter::All, StatsFilter::Work, StatsFilter::Private }, rawValue, statsFilterFromRaw);
    expectRoundTrips<StatsRange, QString>(
        "range", { StatsRange::Today, StatsRange::Week, StatsRange::Month }, rawValue, statsRangeFromRaw);
    expectRoundTrips<ReminderKind, QString>(
        "kind", { ReminderKind::Work, ReminderKind::Private }, rawValue, reminderKindFromRaw);
    expectRoundTrips<AlertAutoHide, int>("auto-hide", allAlertAutoHides(), rawValue, alertAutoHideFromRaw);
    expectRoundTrips<LibraryCategory, QString>(
        "category", LibraryCategories::all(), LibraryCategories::rawValue, LibraryCategories::fromRaw);
    expectRoundTrips<FocusSound, QString>("sound", allFocusSounds(), rawValue, focusSoundFromRaw);
    expectRoundTrips<ReminderEvent::Outcome, QString>("outcome",
        { ReminderEvent::Outcome::Done, ReminderEvent::Outcome::Snoozed, ReminderEvent::Outcome::Skipped,
            ReminderEvent::Outcome::Expired, ReminderEvent::Outcome::BreakTaken },
        ReminderEvent::rawValue, ReminderEvent::outcomeFromRaw);
    expectRoundTrips<ExerciseAnimation, QString>(
        "animation", ExerciseAnimations::all(), ExerciseAnimations::rawValue, ExerciseAnimations::fromRaw);
    for (KeptReason reason :
        { KeptReason::Focus, KeptReason::Presentation, KeptReason::Call, KeptReason::Away })
        EXPECT_EQ(keptReasonFromRaw(int(reason)), reason);
}

TEST(EnumTable, StoredKindIsPrivateOnlyWhenExactlySo)
{
    EXPECT_EQ(storedReminderKind(QStringLiteral("private")), ReminderKind::Private);
    for (const char *other : { "work", "Private", "private ", "", "personal" })
        EXPECT_EQ(storedReminderKind(QString::fromLatin1(other)), ReminderKind::Work) << other;
}

} // namespace
