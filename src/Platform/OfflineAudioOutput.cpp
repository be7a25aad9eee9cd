#include "Platform/OfflineAudioOutput.h"

#include "Audio/SoundMixer.h"

QString OfflineAudioOutput::start(SoundMixer &mixer)
{
    if (!m_failure.isEmpty()) {
        const QString why = m_failure;
        m_failure.clear();
        return why;
    }
    if (!m_mixer)
        ++m_starts;
    m_mixer = &mixer;
    return {};
}

void OfflineAudioOutput::stop()
{
    if (m_mixer)
        ++m_stops;
    m_mixer = nullptr;
}

std::vector<float> OfflineAudioOutput::render(std::int64_t frames)
{
    std::vector<float> out(size_t(frames) * 2, 0.0f);
    if (m_mixer && frames > 0)
        m_mixer->renderInterleaved(out.data(), frames);
    return out;
}
