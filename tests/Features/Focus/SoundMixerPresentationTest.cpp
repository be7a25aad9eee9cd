/*
 * Checks SoundMixerPresentation against a real FocusSoundController and AppSettings kept in a
 * temporary defaults file, with a fake player that records each play and a ManualClock that times
 * the previews. The on-flags and levels of each row are read as lists indexed by the sound's place
 * in the listing. Each change is expected to reach the stored mix and, through the controller, the
 * player. The tests cover toggling with a preview, levels kept while a sound is off, clamping of
 * levels and volume, and the listing itself.
 */
#include "Features/Focus/SoundMixerPresentation.h"

#include "Persistence/AppSettings.h"
#include "Persistence/DefaultsStore.h"
#include "Services/FocusSoundController.h"
#include "Support/FakeSoundPlayer.h"
#include "Support/ManualClock.h"

#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <limits>

using namespace std::chrono_literals;
using Row = SoundMixerPresentation::Row;

namespace {

// Places of two sounds in the listing order that the on and level lists follow; the listing puts
// Brown Noise first.
constexpr int rain = 5;
constexpr int brown = 0;

class SoundMixerTest : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    DefaultsStore store { dir.filePath(QStringLiteral("defaults.json")) };
    AppSettings settings { store };
    FakeSoundPlayer player;
    ManualClock clock { QDateTime(QDate(2026, 12, 14), QTime(9, 0), Qt::UTC) };
    // Returned by the controller's session callback; it stays empty, so no session is running.
    std::optional<FocusSoundRules::SessionState> session;
    FocusSoundController controller { settings, player, clock, [this] { return session; } };
    SoundMixerPresentation mixer { controller, settings };
};

TEST_F(SoundMixerTest, SwitchingASoundOnPreviewsItsRowThroughTheController)
{
    QSignalSpy changes(&mixer, &SoundMixerPresentation::breakMixChanged);
    EXPECT_FALSE(mixer.breakOn().contains(true)) << "the default break mix is empty";

    mixer.toggle(Row::Breaks, rain);
    EXPECT_EQ(changes.count(), 1);
    EXPECT_TRUE(mixer.breakOn()[rain].toBool());
    // A sound switched on with no stored level shows 0.6.
    EXPECT_DOUBLE_EQ(mixer.breakLevels()[rain].toDouble(), 0.6);
    EXPECT_EQ(controller.preview(), FocusSoundRules::Row::Breaks);
    ASSERT_FALSE(player.plays.isEmpty());
    EXPECT_TRUE(player.plays.last().levels.contains(FocusSound::Rain));

    // Four seconds on the clock end the preview, and the player then gets an empty mix.
    clock.advance(4s);
    EXPECT_EQ(controller.preview(), std::nullopt);
    EXPECT_TRUE(player.plays.last().levels.isEmpty()) << "the preview ends after four seconds";
}

TEST_F(SoundMixerTest, ASoundSwitchedOffKeepsItsLevel)
{
    mixer.toggle(Row::Focus, rain);
    mixer.setLevel(Row::Focus, rain, 0.25);
    // Switching off keeps the level of 0.25 in the mix, so switching on again brings it back.
    mixer.toggle(Row::Focus, rain);
    EXPECT_FALSE(mixer.focusOn()[rain].toBool());
    mixer.toggle(Row::Focus, rain);
    EXPECT_DOUBLE_EQ(mixer.focusLevels()[rain].toDouble(), 0.25);
}

TEST_F(SoundMixerTest, LevelsNeverSwitchAndStayWithinRange)
{
    mixer.setLevel(Row::Focus, rain, 0.4);
    EXPECT_FALSE(mixer.focusOn()[rain].toBool()) << "a level never switches a sound on";

    // Brown is on in the default focus mix, and a level of zero leaves it on.
    mixer.setLevel(Row::Focus, brown, 0);
    EXPECT_TRUE(mixer.focusOn()[brown].toBool());
    EXPECT_EQ(settings.focusMix().levels.value(FocusSound::Brown), 0.0);

    // Out-of-range input is clamped before it is stored: 7 becomes 1, -2 and NaN become 0.
    mixer.setLevel(Row::Focus, brown, 7);
    EXPECT_EQ(settings.focusMix().levels.value(FocusSound::Brown), 1.0);
    mixer.setLevel(Row::Focus, brown, -2);
    EXPECT_EQ(settings.focusMix().levels.value(FocusSound::Brown), 0.0);
    mixer.setLevel(Row::Focus, brown, std::numeric_limits<double>::quiet_NaN());
    EXPECT_EQ(settings.focusMix().levels.value(FocusSound::Brown), 0.0);
}

TEST_F(SoundMixerTest, AStoredLevelOutOfRangeIsClampedOnDisplayAndOnWrite)
{
    SoundMix stored;
    stored.on = { FocusSound::Ocean };
    stored.levels = { { FocusSound::Ocean, 3.5 }, { FocusSound::Wind, -1 } };
    settings.setFocusMix(stored);
    // Ocean's stored 3.5 reads as 1.0 and Wind's -1 as 0.0, at the places the listing gives them.
    EXPECT_DOUBLE_EQ(mixer.focusLevels()[3].toDouble(), 1.0);
    EXPECT_DOUBLE_EQ(mixer.focusLevels()[4].toDouble(), 0.0);

    // Any write of the mix, here a toggle of another sound, stores the clamped levels back.
    mixer.toggle(Row::Focus, rain);
    EXPECT_EQ(settings.focusMix().levels.value(FocusSound::Ocean), 1.0);
    EXPECT_EQ(settings.focusMix().levels.value(FocusSound::Wind), 0.0);
}

TEST_F(SoundMixerTest, VolumeGoesToTheSettingsAndThePlayerClamped)
{
    mixer.setVolume(0.3);
    EXPECT_DOUBLE_EQ(settings.soundVolume(), 0.3);
    EXPECT_FLOAT_EQ(player.volume(), 0.3f);
    // 2 reads back as 1.0, and infinity is also stored as 1.0.
    mixer.setVolume(2);
    EXPECT_DOUBLE_EQ(mixer.volume(), 1.0);
    mixer.setVolume(std::numeric_limits<double>::infinity());
    EXPECT_DOUBLE_EQ(settings.soundVolume(), 1.0);
}

TEST_F(SoundMixerTest, NineSoundsInListingOrder)
{
    const QVariantList sounds = SoundMixerPresentation::sounds();
    ASSERT_EQ(sounds.size(), 9);
    EXPECT_EQ(sounds[0].toMap().value("title").toString(), QStringLiteral("Brown Noise"));
    EXPECT_EQ(sounds[8].toMap().value("symbol").toString(), QStringLiteral("music.note"));
    // The default focus mix has Brown Noise on at 0.6.
    EXPECT_TRUE(mixer.focusOn()[brown].toBool()) << "the default focus mix";
    EXPECT_DOUBLE_EQ(mixer.focusLevels()[brown].toDouble(), 0.6);
}

} // namespace
