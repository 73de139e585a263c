#pragma once
// Sound through SDL_mixer: one mixer channel per audio source, clips loaded once per file. A machine without a
// sound device gets SDL's silent "dummy" device, so the game runs the same with or without sound.

#include <cstdint>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/AudioBackend.h"

struct Mix_Chunk;

namespace Engine {

// The sound backend of the window build.
class SdlAudio : public AudioBackend {
public:
    // Mixer output the game asks for. The game's sounds are all made at this rate, so loading one only widens
    // it to two channels instead of resampling every clip (a minute of music took a frame's time to convert).
    static constexpr int FREQUENCY = 22050;
    static constexpr int OUTPUT_CHANNELS = 2;
    static constexpr int CHUNK_SIZE = 1024;

    SdlAudio() = default;
    // Closes the device, and stops being the current backend.
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    // Opens the sound device, falling back to the silent one (with one info line) when there is none. False
    // only when even that fails; the game then simply goes on without a backend.
    bool Open();
    // Stops every sound, frees every clip and closes the device; also done by ProcessState::TearDown.
    void Close();
    bool IsOpen() const { return m_open; }
    // Whether the device in use is the silent stand-in.
    bool IsSilent() const { return m_silent; }

    void Play(const AudioSource& source, const std::string& file, bool loop, float volume, bool mute) override;
    void Stop(const AudioSource& source) override;
    void SetMute(const AudioSource& source, bool mute) override;
    bool IsPlaying(const AudioSource& source) const override;
    void Forget(const AudioSource& source) override;

    // The mixer channel the source plays on, or -1 before its first play (for tests and diagnostics).
    int ChannelOf(const AudioSource& source) const;
    // How many clip files have been loaded (each once, however often it plays).
    std::size_t LoadCount() const { return m_loadCount; }

private:
    // A source's channel and the volume it plays at when not muted (0 to MIX_MAX_VOLUME).
    struct Voice {
        int Channel = -1;
        int Volume = 0;
    };

    // Mix_OpenAudio on the audio subsystem; the error text when it fails.
    static bool OpenDevice(std::string& error);
    // A loaded clip: the mixer's chunk over samples this backend owns.
    struct LoadedClip {
        Mix_Chunk* Chunk = nullptr;
        std::vector<std::uint8_t> Samples;
    };

    // The clip of a file, loaded on first use; null (logged once) when it cannot be read.
    Mix_Chunk* Clip(const std::string& file);
    // The source's voice, given a channel on first use.
    Voice& VoiceOf(const AudioSource& source);

    bool m_open = false;
    bool m_silent = false;
    std::size_t m_loadCount = 0;
    std::unordered_map<std::string, LoadedClip> m_clips;
    std::unordered_set<std::string> m_failed;
    std::unordered_map<const AudioSource*, Voice> m_voices;
    // Channels given back by forgotten sources, reused before the mixer is asked for more.
    std::vector<int> m_freeChannels;
    // Channels handed out so far, free or not; the next new one is this number.
    int m_channelCount = 0;
};

}  // namespace Engine
