/*
 * Drives FocusSoundController against a fake player and a manual clock, with settings kept in a
 * temporary defaults file. Each test checks the levels and fade the controller hands the player
 * after session, mute, preview, presence and volume changes. The fixture stores a focus mix of
 * Brown and a breaks mix of Ocean at 0.4. It counts onChange calls and records each playing edge.
 * startSession replaces the session the controller reads through its lambda, then notifies it. The
 * last test calls FocusSoundRules directly to show which input wins when several apply.
 */
#include "Services/FocusSoundController.h"

#include "Persistence/AppSettings.h"
#include "Persistence/DefaultsStore.h"
#include "Support/FakeSoundPlayer.h"
#include "Support/ManualClock.h"

#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace std::chrono_literals;
using FocusSoundRules::Control;
using FocusSoundRules::Phase;
using FocusSoundRules::SessionState;

namespace {

// Builds a mix with the given sounds on; a sound with no entry in levels reaches the player at
// 0.6, as the expectations below show for Brown.
SoundMix mixOf(std::initializer_list<FocusSound> on, QMap<FocusSound, double> levels = {})
{
    SoundMix mix;
    for (FocusSound sound : on)
        mix.on.insert(sound);
    mix.levels = levels;
    return mix;
}

// Builds the float level map the player records, so expectations compare with the same type as
// plays.
QMap<FocusSound, float> at(std::initializer_list<std::pair<FocusSound, float>> entries)
{
    QMap<FocusSound, float> map;
    for (const auto &[sound, level] : entries)
        map.insert(sound, level);
    return map;
}

class FocusSoundControllerTest : public testing::Test
{
protected:
    FocusSoundControllerTest()
    {
        settings.setFocusMix(mixOf({ FocusSound::Brown }));
        settings.setBreakMix(mixOf({ FocusSound::Ocean }, { { FocusSound::Ocean, 0.4 } }));
        controller.onChange = [this] { ++changes; };
        controller.onPlayingChange = [this](bool playing) { playingEdges.append(playing); };
    }

    void startSession(Phase phase, bool paused = false)
    {
        session = SessionState { phase, paused };
        controller.sessionDidChange();
    }

    QTemporaryDir dir;
    DefaultsStore store { dir.filePath(QStringLiteral("defaults.json")) };
    AppSettings settings { store };
    FakeSoundPlayer player;
    // A fixed UTC start lets preview timers fire only when a test advances the clock.
    ManualClock clock { QDateTime(QDate(2026, 12, 14), QTime(9, 0), Qt::UTC) };
    std::optional<SessionState> session;
    // Declared after its dependencies so they exist when it is built; the lambda returns the
    // current session, so tests change it before calling sessionDidChange.
    FocusSoundController controller { settings, player, clock, [this] { return session; } };
    int changes = 0;
    QList<bool> playingEdges;
};

} // namespace

TEST_F(FocusSoundControllerTest, StartsSilentWithTheStoredVolume)
{
    // Construction alone puts the stored volume on the player without starting any sound.
    EXPECT_EQ(player.volume(), 0.5f);
    EXPECT_TRUE(player.plays.isEmpty());
}

TEST_F(FocusSoundControllerTest, ToggleMuteWithoutASessionChangesNothing)
{
    QSignalSpy muted(&controller, &FocusSoundController::isMutedChanged);
    // Without a session there is nothing to mute, so the toggle is ignored and no signal or change
    // is reported.
    controller.toggleMute();
    EXPECT_FALSE(controller.isMuted());
    EXPECT_EQ(muted.count(), 0);
    EXPECT_EQ(changes, 0);
    EXPECT_TRUE(player.plays.isEmpty());
}

TEST_F(FocusSoundControllerTest, MutingDuringFocusFadesOutAndOffersUnmute)
{
    startSession(Phase::Focus);
    ASSERT_EQ(player.plays.size(), 1);
    EXPECT_EQ(player.plays.last().levels, at({ { FocusSound::Brown, 0.6f } }));
    EXPECT_EQ(controller.liveControl(), Control::Mute);

    controller.toggleMute();
    EXPECT_TRUE(player.plays.last().levels.isEmpty());
    // Muting hands the player an empty level map with a 1 s fade rather than cutting the sound.
    EXPECT_EQ(player.plays.last().fade, 1.0);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(controller.liveControl(), Control::Unmute);
    // One edge to playing at session start, one back to silent after the mute.
    EXPECT_EQ(playingEdges, (QList<bool> { true, false }));

    // The session ending clears the mute, so the next one starts unmuted.
    session.reset();
    controller.sessionDidChange();
    EXPECT_FALSE(controller.isMuted());
}

TEST_F(FocusSoundControllerTest, PauseFadesOutAndResumeFadesBackIn)
{
    startSession(Phase::ShortBreak);
    EXPECT_EQ(player.plays.last().levels, at({ { FocusSound::Ocean, 0.4f } }));
    // Pausing hands the player an empty level map, just as muting does.
    startSession(Phase::ShortBreak, true);
    EXPECT_TRUE(player.plays.last().levels.isEmpty());
    EXPECT_EQ(controller.liveControl(), Control::Mute); // still offered while paused
    startSession(Phase::ShortBreak);
    EXPECT_EQ(player.plays.last().levels, at({ { FocusSound::Ocean, 0.4f } }));
    EXPECT_EQ(player.plays.last().fade, 1.0);
    // An identical session state issues no new play, leaving three calls: start, pause and resume.
    startSession(Phase::ShortBreak); // unchanged: no call
    EXPECT_EQ(player.plays.size(), 3);
}

TEST_F(FocusSoundControllerTest, EditWithoutASessionPreviewsForFourSeconds)
{
    controller.setFocusMix(mixOf({ FocusSound::Brown, FocusSound::Rain }));
    EXPECT_EQ(player.plays.last().levels, at({ { FocusSound::Brown, 0.6f }, { FocusSound::Rain, 0.6f } }));
    EXPECT_EQ(player.plays.last().fade, 1.0);

    // Two seconds into the four-second preview of the focus mix.
    clock.advance(2s);
    // Switching a breaks sound on moves to the breaks mix and restarts the 4 s.
    controller.setBreakMix(mixOf({ FocusSound::Ocean, FocusSound::Fan }, { { FocusSound::Ocean, 0.4 } }));
    EXPECT_EQ(player.plays.last().levels, at({ { FocusSound::Ocean, 0.4f }, { FocusSound::Fan, 0.6f } }));
    EXPECT_EQ(player.plays.last().fade, 1.0);
    // The new window started at the breaks edit, so 3999 ms later it is still sounding and the
    // next millisecond ends it with a 1 s fade.
    clock.advance(3999ms);
    EXPECT_FALSE(player.plays.last().levels.isEmpty());
    clock.advance(1ms);
    EXPECT_TRUE(player.plays.last().levels.isEmpty());
    EXPECT_EQ(player.plays.last().fade, 1.0);
    EXPECT_FALSE(controller.preview());
}

TEST_F(FocusSoundControllerTest, PreviewChoosesItsFadeByWhatChanged)
{
    controller.setFocusMix(mixOf({ FocusSound::Brown }, { { FocusSound::Brown, 0.5 } }));
    // Nothing played before: a level-only edit still fades in over 1 s.
    EXPECT_EQ(player.plays.last().fade, 1.0);
    // Same sounds in the row already previewed, only the level changed: a 0.1 s ramp.
    controller.setFocusMix(mixOf({ FocusSound::Brown }, { { FocusSound::Brown, 0.3 } }));
    EXPECT_EQ(player.plays.last().fade, 0.1);
    // A level edit in the other row changes the previewed row: 1 s.
    controller.setBreakMix(mixOf({ FocusSound::Ocean }, { { FocusSound::Ocean, 0.2 } }));
    EXPECT_EQ(player.plays.last().fade, 1.0);
}

TEST_F(FocusSoundControllerTest, DuringFocusLevelDragsRampFastAndNewSoundsFade)
{
    startSession(Phase::Focus);
    // The live focus mix takes a level drag at once with a 0.1 s ramp, while adding Wind fades
    // over 1 s; no preview starts because the session already plays this mix.
    controller.setFocusMix(mixOf({ FocusSound::Brown }, { { FocusSound::Brown, 0.3 } }));
    EXPECT_EQ(player.plays.last().levels, at({ { FocusSound::Brown, 0.3f } }));
    EXPECT_EQ(player.plays.last().fade, 0.1);
    controller.setFocusMix(mixOf({ FocusSound::Brown, FocusSound::Wind }, { { FocusSound::Brown, 0.3 } }));
    EXPECT_EQ(player.plays.last().fade, 1.0);
    EXPECT_FALSE(controller.preview());
}

TEST_F(FocusSoundControllerTest, EditingTheBreaksMixDuringFocusChangesNothingAudible)
{
    startSession(Phase::Focus);
    const int calls = player.plays.size();
    // The breaks row is not playing during focus, so the edit is stored but no play, preview or
    // timer follows.
    controller.setBreakMix(mixOf({ FocusSound::Rain }));
    EXPECT_EQ(player.plays.size(), calls);
    EXPECT_FALSE(controller.preview());
    EXPECT_EQ(clock.pendingTimers(), 0);
    EXPECT_EQ(settings.breakMix(), mixOf({ FocusSound::Rain }));
}

TEST_F(FocusSoundControllerTest, BusyOrAwaySilencesEvenAPreviewAndReturningRestores)
{
    controller.setFocusMix(mixOf({ FocusSound::Rain }));
    // Busy silences even a running preview, and returning plays Rain at 0.6 again.
    controller.presenceDidChange(Presence::busy(Presence::Busy::Call));
    EXPECT_TRUE(player.plays.last().levels.isEmpty());
    controller.presenceDidChange(Presence::present());
    EXPECT_EQ(player.plays.last().levels, at({ { FocusSound::Rain, 0.6f } }));

    // The focus mix still holds Rain from the first edit, so the session plays it.
    startSession(Phase::Focus);
    controller.systemAwayDidChange(true);
    EXPECT_TRUE(player.plays.last().levels.isEmpty());
    controller.systemAwayDidChange(false);
    EXPECT_EQ(player.plays.last().levels, at({ { FocusSound::Rain, 0.6f } }));
    EXPECT_EQ(player.plays.last().fade, 1.0);
}

TEST_F(FocusSoundControllerTest, SilentMixOffersNoControlAndTogglingItReportsTheChange)
{
    startSession(Phase::Focus);
    // A zero level leaves nothing audible, so the mute control disappears and one change is
    // reported; repeating the same mix reports none.
    controller.setFocusMix(mixOf({ FocusSound::Brown }, { { FocusSound::Brown, 0 } }));
    EXPECT_FALSE(controller.liveControl());
    EXPECT_EQ(changes, 1); // the control went away
    controller.setFocusMix(mixOf({ FocusSound::Brown }, { { FocusSound::Brown, 0 } }));
    EXPECT_EQ(changes, 1);
}

TEST_F(FocusSoundControllerTest, VolumeReachesThePlayerAtOnceAndIsStored)
{
    // The volume goes straight to the player and into settings without a play call.
    controller.setVolume(0.8);
    EXPECT_EQ(player.volume(), 0.8f);
    EXPECT_DOUBLE_EQ(settings.soundVolume(), 0.8);
    EXPECT_TRUE(player.plays.isEmpty());
}

TEST(FocusSoundRules, FirstMatchingRowWins)
{
    FocusSoundRules::Input input;
    input.focusMix = mixOf({ FocusSound::Rain });
    input.breakMix = mixOf({ FocusSound::Fan });
    const auto rain = at({ { FocusSound::Rain, 0.6f } });
    const auto fan = at({ { FocusSound::Fan, 0.6f } });

    input.preview = FocusSoundRules::Row::Breaks;
    input.isMuted = true; // a preview is not silenced by mute
    EXPECT_EQ(FocusSoundRules::wanted(input), fan);
    // Busy outranks even a preview.
    input.isBusy = true;
    EXPECT_TRUE(FocusSoundRules::wanted(input).isEmpty());
    input.isBusy = false;
    // Once a phase is set it outranks the preview, so mute now silences the result.
    input.phase = Phase::Focus;
    EXPECT_TRUE(FocusSoundRules::wanted(input).isEmpty()); // muted
    input.isMuted = false;
    EXPECT_EQ(FocusSoundRules::wanted(input), rain);
    input.phase = Phase::LongBreak;
    EXPECT_EQ(FocusSoundRules::wanted(input), fan);
    // Ready is still a phase, so it outranks the breaks preview: silence and no live control.
    input.phase = Phase::Ready;
    EXPECT_TRUE(FocusSoundRules::wanted(input).isEmpty());
    EXPECT_FALSE(FocusSoundRules::liveControl(input));
}
