/*
 * Tests how `VoiceRenderer` ramps a shared `VoiceGain`. The source always outputs 1, so every
 * output frame is the gain level at that frame. A fade step of s per frame moves the level by s,
 * and the parametrised cases check the exact frame on which each move reaches its target, however
 * render calls split the frames. Other tests cover one-frame fades, a new target set mid-ramp, a
 * NaN target, and render calls given too few buffers.
 */
#include "Audio/VoiceRenderer.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <vector>

namespace {

// A source of constant full scale, so the output is the gain itself.
class OnesSource final : public SoundSource
{
public:
    // Counting the frames lets tests see whether the renderer pulled from the source at all.
    void render(float *left, float *right, std::int64_t frames) override
    {
        for (std::int64_t i = 0; i < frames; ++i)
            left[i] = right[i] = 1.0f;
        rendered += frames;
    }
    std::int64_t rendered = 0;
};

class VoiceRendererTest : public testing::Test
{
protected:
    std::shared_ptr<VoiceGain> gain = std::make_shared<VoiceGain>();
    // The renderer takes ownership in the next member's initializer, which runs after this one
    // because members are initialised in declaration order. The fixture keeps the raw pointer only
    // so it can read `rendered`.
    OnesSource *source = new OnesSource;
    VoiceRenderer renderer { std::unique_ptr<SoundSource>(source), gain };

    std::vector<float> render(std::int64_t frames)
    {
        std::vector<float> left(static_cast<size_t>(frames)), right(static_cast<size_t>(frames));
        float *buffers[2] = { left.data(), right.data() };
        renderer.render(frames, buffers, 2);
        // Both channels get the same source value and the same gain, so they must match exactly.
        EXPECT_EQ(left, right);
        return left;
    }
    // The index of the first frame at `level`, -1 if none.
    static std::int64_t firstAt(const std::vector<float> &levels, float level)
    {
        for (size_t i = 0; i < levels.size(); ++i) {
            if (levels[i] == level)
                return std::int64_t(i);
        }
        return -1;
    }
};

struct RampCase
{
    const char *name;
    float from;
    float to;
    std::int64_t fadeFrames;
    std::int64_t endsOnFrame; // 1-based frame count to reach the target
};

class RampEnds : public VoiceRendererTest, public testing::WithParamInterface<RampCase>
{
};

} // namespace

// The step is the same for every move, so a partial move ends early by
// exactly its share, however the frames are split into render calls.
TEST_P(RampEnds, OnTheFrameItsStepGives)
{
    const RampCase ramp = GetParam();
    // A nonzero start is reached by a one-frame jump followed by one rendered frame. A start of 0
    // relies on the level the renderer begins with, which these cases take as 0.
    if (ramp.from > 0) {
        gain->set(ramp.from, 1.0f);
        render(1);
    }
    // The step is 1/fadeFrames per frame, so a move of distance d takes d·fadeFrames frames.
    // QuarterDown: 0.25·4800 = 1200. TenthOfASecondUp: 0.3·4800 = 1440.
    gain->set(ramp.to, float(1.0 / double(ramp.fadeFrames)));
    std::vector<float> levels;
    // Chunks of 777 frames divide none of the fade lengths, so each ramp ends partway through a
    // render call.
    for (std::int64_t done = 0; done < ramp.fadeFrames + 10; done += 777) {
        const auto chunk = render(777);
        levels.insert(levels.end(), chunk.begin(), chunk.end());
    }
    // The target must first appear at frame endsOnFrame, counted from 1, and not on the frame
    // before, so the ramp ends neither early nor late.
    EXPECT_EQ(firstAt(levels, ramp.to), ramp.endsOnFrame - 1);
    EXPECT_NE(levels[size_t(ramp.endsOnFrame - 2)], ramp.to);
}

INSTANTIATE_TEST_SUITE_P(Ramps, RampEnds,
    testing::Values(RampCase { "FullFadeAt48k", 0, 1, 48000, 48000 },
        RampCase { "FullFadeAt44k", 0, 1, 44100, 44100 }, RampCase { "HalfUp", 0.25f, 0.75f, 48000, 24000 },
        RampCase { "QuarterDown", 0.6f, 0.35f, 4800, 1200 }, RampCase { "ToSilence", 1, 0, 4800, 4800 },
        RampCase { "TenthOfASecondUp", 0, 0.3f, 4800, 1440 }),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(VoiceRendererTest, FadeOfOneFrameReachesTheTargetOnTheNextFrame)
{
    gain->set(0.8f, 1.0f);
    const auto levels = render(3);
    EXPECT_EQ(levels, (std::vector<float> { 0.8f, 0.8f, 0.8f }));
}

TEST_F(VoiceRendererTest, ANewTargetMidRampTurnsFromWhereTheLevelIs)
{
    // With a step of 0.01, 50 frames take the level to 0.5. The new target then starts from 0.49,
    // and the level reaches 0 fifty frames later, at index 49, with no jump.
    gain->set(1, 1.0f / 100);
    const auto up = render(50);
    EXPECT_NEAR(up.back(), 0.5f, 1e-6);
    gain->set(0, 1.0f / 100);
    const auto down = render(60);
    EXPECT_NEAR(down[0], 0.49f, 1e-6);
    EXPECT_EQ(firstAt(down, 0), 49);
}

TEST_F(VoiceRendererTest, NonFiniteTargetIsSilence)
{
    gain->set(std::numeric_limits<float>::quiet_NaN(), 1);
    for (float level : render(10))
        EXPECT_EQ(level, 0);
}

TEST_F(VoiceRendererTest, TooFewBuffersAreSilencedAndTheSourceWaits)
{
    gain->set(1, 1);
    std::vector<float> only(64, 0.7f);
    float *buffers[1] = { only.data() };
    // With one buffer where two are needed, that buffer is zeroed and the source is never called.
    renderer.render(64, buffers, 1);
    EXPECT_EQ(only, std::vector<float>(64, 0.0f));
    EXPECT_EQ(source->rendered, 0);
    renderer.render(64, nullptr, 0); // nothing given: nothing to do, no crash
    EXPECT_EQ(source->rendered, 0);
}
