#include "Audio/VoiceRenderer.h"

#include <cmath>
#include <cstring>

VoiceRenderer::VoiceRenderer(
    std::unique_ptr<SoundSource> source, std::shared_ptr<VoiceGain> gain, std::unique_ptr<HallReverb> reverb)
    : m_source(std::move(source))
    , m_gain(std::move(gain))
    , m_reverb(std::move(reverb))
{ }

void VoiceRenderer::beginRamp(float target, float step)
{
    if (!std::isfinite(m_level))
        m_level = target;
    m_rampStart = m_level;
    m_rampTarget = target;
    m_rampStep = step;
    m_rampDone = 0;
    const double distance = std::fabs(double(target) - double(m_level));
    if (!(step > 0) || !std::isfinite(step) || distance == 0) {
        m_rampFrames = distance == 0 ? 0 : 1;
        return;
    }
    // The frame on which stepping `step` per frame reaches the target. The
    // levels and the step are 32-bit floats, whose rounding (about 1e-7)
    // must not cost a whole frame on a move that is an exact multiple.
    m_rampFrames = std::int64_t(std::ceil(distance / double(step) * (1 - 1e-6)));
    if (m_rampFrames < 1)
        m_rampFrames = 1;
}

void VoiceRenderer::render(std::int64_t frames, float *const *buffers, int bufferCount)
{
    if (bufferCount < 2 || !buffers || !buffers[0] || !buffers[1]) {
        for (int i = 0; buffers && i < bufferCount; ++i) {
            if (buffers[i] && frames > 0)
                std::memset(buffers[i], 0, size_t(frames) * sizeof(float));
        }
        return;
    }
    float *left = buffers[0];
    float *right = buffers[1];
    m_source->render(left, right, frames);

    float target = m_gain->target();
    const float step = m_gain->step();
    if (!std::isfinite(target))
        target = 0;
    if (target != m_rampTarget || step != m_rampStep || !std::isfinite(m_level))
        beginRamp(target, step);

    const double direction = m_rampTarget >= m_rampStart ? 1.0 : -1.0;
    std::int64_t i = 0;
    for (; i < frames && m_rampDone < m_rampFrames; ++i) {
        ++m_rampDone;
        m_level = m_rampDone >= m_rampFrames
            ? m_rampTarget
            : float(double(m_rampStart) + direction * double(m_rampStep) * double(m_rampDone));
        left[i] *= m_level;
        right[i] *= m_level;
    }
    // The ramp has settled: a plain gain for the rest.
    const float level = m_level;
    for (; i < frames; ++i) {
        left[i] *= level;
        right[i] *= level;
    }
    if (m_reverb)
        m_reverb->process(left, right, frames);
}
