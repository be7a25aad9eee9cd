#pragma once

#include <QString>

#include <functional>

class SoundMixer;

// The sound device: one stereo output stream that pulls every sample from a
// mixer on a render thread of its own. Used from the main thread.
class AudioOutput
{
public:
    virtual ~AudioOutput() = default;

    // Frames per second of the output; 0 while unknown.
    virtual double sampleRate() const = 0;
    // Opens the stream and starts pulling from `mixer`, which must outlive
    // the stream. Returns at once; an empty text means it is on its way,
    // anything else says why it cannot start. Nothing waits on the server.
    virtual QString start(SoundMixer &mixer) = 0;
    // Closes the stream and ends all render work.
    virtual void stop() = 0;
    virtual bool isRunning() const = 0;

    // Called on the main thread when the device under the stream changed
    // (default output switched, output removed, server restarted, stream
    // moved or a new rate): voices made for the old one must be rebuilt.
    std::function<void()> onConfigurationChange;
};
