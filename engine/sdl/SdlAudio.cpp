#include "engine/sdl/SdlAudio.h"

#include <algorithm>
#include <cmath>

#include <SDL.h>
#include <SDL_mixer.h>

#include "engine/AudioSource.h"
#include "engine/Log.h"
#include "engine/ProcessState.h"

namespace Engine {

namespace {

// SDL_mixer has one device per process; this is the backend holding it, so teardown can close it.
SdlAudio* g_openAudio = nullptr;
// Whether a teardown for the open device is registered and has not run yet.
bool g_teardownRegistered = false;
// Whether we forced the silent driver, and so must give the choice back to the environment on closing.
bool g_forcedSilentDriver = false;

}  // namespace

SdlAudio::~SdlAudio() {
    Close();
    if (AudioBackend::Current() == this) AudioBackend::SetCurrent(nullptr);
}

bool SdlAudio::OpenDevice(std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return false;
    }
    if (Mix_OpenAudio(FREQUENCY, MIX_DEFAULT_FORMAT, OUTPUT_CHANNELS, CHUNK_SIZE) != 0) {
        error = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    return true;
}

bool SdlAudio::Open() {
    if (m_open) return true;
    if (g_openAudio != nullptr) {
        Log::Error("The sound device is already open in another sound backend");
        return false;
    }
    std::string error;
    if (!OpenDevice(error)) {
        // SDL does not fall back by itself when there is no device; the silent driver keeps the mixer's
        // timing (sounds still start and end), so the game behaves the same without sound.
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
        g_forcedSilentDriver = true;
        std::string silentError;
        if (!OpenDevice(silentError)) {
            SDL_ResetHint(SDL_HINT_AUDIODRIVER);
            g_forcedSilentDriver = false;
            Log::Warning("The game runs without sound: no sound device (" + error + "), and no silent one (" +
                         silentError + ")");
            return false;
        }
        Log::Info("The game runs without sound: no sound device (" + error + ")");
    }
    m_open = true;
    const char* driver = SDL_GetCurrentAudioDriver();
    m_silent = driver != nullptr && std::string(driver) == "dummy";
    g_openAudio = this;
    if (!g_teardownRegistered) {
        g_teardownRegistered = true;
        ProcessState::Register("Engine::SdlAudio", [] {
            g_teardownRegistered = false;
            if (g_openAudio != nullptr) g_openAudio->Close();
        });
    }
    return true;
}

void SdlAudio::Close() {
    if (AudioBackend::Current() == this) AudioBackend::SetCurrent(nullptr);
    if (!m_open) return;
    Mix_HaltChannel(-1);
    for (auto& [file, clip] : m_clips) Mix_FreeChunk(clip.Chunk);
    m_clips.clear();
    m_failed.clear();
    m_voices.clear();
    m_freeChannels.clear();
    m_channelCount = 0;
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    if (g_forcedSilentDriver) {
        SDL_ResetHint(SDL_HINT_AUDIODRIVER);
        g_forcedSilentDriver = false;
    }
    m_open = false;
    m_silent = false;
    if (g_openAudio == this) g_openAudio = nullptr;
}

Mix_Chunk* SdlAudio::Clip(const std::string& file) {
    auto loaded = m_clips.find(file);
    if (loaded != m_clips.end()) return loaded->second.Chunk;
    if (m_failed.contains(file)) return nullptr;
    // The file is closed here rather than by SDL_mixer, which forgets to close a file too short to be a sound.
    SDL_RWops* source = SDL_RWFromFile(file.c_str(), "rb");
    Mix_Chunk* chunk = source != nullptr ? Mix_LoadWAV_RW(source, 0) : nullptr;
    if (source != nullptr) SDL_RWclose(source);
    if (chunk == nullptr) {
        m_failed.insert(file);
        Log::Warning("Sound " + file + " could not be read and is not played (" + Mix_GetError() + ")");
        return nullptr;
    }
    ++m_loadCount;
    // The mixer converts a clip to the device's format in a buffer several times the size of the result and
    // keeps all of it; a copy of just the samples is kept instead (a minute of music is 10 MB otherwise).
    LoadedClip clip;
    clip.Chunk = chunk;
    if (chunk->alen > 0) {
        clip.Samples.assign(chunk->abuf, chunk->abuf + chunk->alen);
        if (Mix_Chunk* fitted = Mix_QuickLoad_RAW(clip.Samples.data(), chunk->alen)) {
            Mix_VolumeChunk(fitted, chunk->volume);
            Mix_FreeChunk(chunk);
            clip.Chunk = fitted;
        } else {
            clip.Samples = {};
        }
    }
    return m_clips.emplace(file, std::move(clip)).first->second.Chunk;
}

SdlAudio::Voice& SdlAudio::VoiceOf(const AudioSource& source) {
    auto known = m_voices.find(&source);
    if (known != m_voices.end()) return known->second;
    int channel = 0;
    if (!m_freeChannels.empty()) {
        channel = m_freeChannels.back();
        m_freeChannels.pop_back();
    } else {
        channel = m_channelCount++;
        const int allocated = Mix_AllocateChannels(-1);
        if (channel >= allocated) Mix_AllocateChannels(std::max(channel + 1, allocated * 2));
    }
    return m_voices.emplace(&source, Voice{channel, MIX_MAX_VOLUME}).first->second;
}

void SdlAudio::Play(const AudioSource& source, const std::string& file, bool loop, float volume, bool mute) {
    if (!m_open) return;
    Voice& voice = VoiceOf(source);
    // A new play always cuts off what the source was playing, even when the new clip cannot be played.
    Mix_HaltChannel(voice.Channel);
    Mix_Chunk* chunk = Clip(file);
    if (chunk == nullptr) return;
    voice.Volume = std::clamp(static_cast<int>(std::lround(volume * MIX_MAX_VOLUME)), 0, MIX_MAX_VOLUME);
    Mix_Volume(voice.Channel, mute ? 0 : voice.Volume);
    if (Mix_PlayChannel(voice.Channel, chunk, loop ? -1 : 0) < 0 && m_failed.insert(file).second) {
        Log::Warning("Sound " + file + " could not be played (" + Mix_GetError() + ")");
    }
}

void SdlAudio::Stop(const AudioSource& source) {
    auto known = m_voices.find(&source);
    if (m_open && known != m_voices.end()) Mix_HaltChannel(known->second.Channel);
}

void SdlAudio::SetMute(const AudioSource& source, bool mute) {
    auto known = m_voices.find(&source);
    if (m_open && known != m_voices.end()) Mix_Volume(known->second.Channel, mute ? 0 : known->second.Volume);
}

bool SdlAudio::IsPlaying(const AudioSource& source) const {
    auto known = m_voices.find(&source);
    return m_open && known != m_voices.end() && Mix_Playing(known->second.Channel) != 0;
}

void SdlAudio::Forget(const AudioSource& source) {
    auto known = m_voices.find(&source);
    if (!m_open || known == m_voices.end()) return;
    Mix_HaltChannel(known->second.Channel);
    m_freeChannels.push_back(known->second.Channel);
    m_voices.erase(known);
}

int SdlAudio::ChannelOf(const AudioSource& source) const {
    auto known = m_voices.find(&source);
    return known != m_voices.end() ? known->second.Channel : -1;
}

}  // namespace Engine
