#pragma once
// What plays sound for audio sources; the SDL backend sets one, and without one sources keep only their state.

#include <string>

namespace Engine {

class AudioSource;

// A sound output: one channel per audio source, a new play on a source cuts off the sound it was playing.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    // Plays a sound file on the source's channel.
    virtual void Play(const AudioSource& source, const std::string& file, bool loop, float volume, bool mute) = 0;
    virtual void Stop(const AudioSource& source) = 0;
    // Silences or restores the source's channel without stopping it.
    virtual void SetMute(const AudioSource& source, bool mute) = 0;
    virtual bool IsPlaying(const AudioSource& source) const = 0;
    // The source is gone: free its channel.
    virtual void Forget(const AudioSource& source) = 0;

    // The backend in use, or null (silent).
    static AudioBackend* Current();
    static void SetCurrent(AudioBackend* backend);
};

}  // namespace Engine
