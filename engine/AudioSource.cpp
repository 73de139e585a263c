/*
 * Keeps the state of a sound source and passes its requests to the current backend, if there is
 * one. Play, Stop and SetMute change the fields first, so the state holds even when nothing can
 * sound. The backend is looked up on every call and not stored here.
 */
#include "engine/AudioSource.h"

#include "engine/AudioBackend.h"
#include "engine/AudioClip.h"
#include "engine/Log.h"
#include "engine/TypeBuilder.h"

namespace Engine {

VEXALO_DEFINE_COMPONENT(AudioSource, type.Field("clip", &AudioSource::m_clip); type.Field("loop", &AudioSource::m_loop);
                        type.Field("mute", &AudioSource::m_mute); type.Field("volume", &AudioSource::m_volume);
                        type.Field("playOnAwake", &AudioSource::m_playOnAwake);
                        type.Handler("Play", &AudioSource::Play); type.Handler("Stop", &AudioSource::Stop))

void AudioSource::OnEnable() {
    if (m_playOnAwake) Play();
}

void AudioSource::Play() {
    if (m_clip.Empty()) return;
    // Set before the backend and the file are looked up, so a silent run or a missing sound still
    // counts as a play.
    m_playing = true;
    ++m_playCount;
    AudioBackend* backend = AudioBackend::Current();
    if (backend == nullptr) return;
    auto clip = AudioClip::Load(m_clip.Path);
    if (!clip) {
        Log::Warning("Missing sound '" + m_clip.Path + "' (looked for under content/sound)");
        return;
    }
    backend->Play(*this, clip->GetFile(), m_loop, m_volume, m_mute);
}

void AudioSource::Stop() {
    m_playing = false;
    if (AudioBackend* backend = AudioBackend::Current()) backend->Stop(*this);
}

void AudioSource::SetMute(bool mute) {
    m_mute = mute;
    if (AudioBackend* backend = AudioBackend::Current()) backend->SetMute(*this, mute);
}

bool AudioSource::IsPlaying() const {
    AudioBackend* backend = AudioBackend::Current();
    // With a backend, m_playing stays true after a sound runs out by itself, so the backend must
    // agree.
    return backend != nullptr ? m_playing && backend->IsPlaying(*this) : m_playing;
}

void AudioSource::Update() {
    // With no sound backend a clip that does not loop is over after one frame.
    if (m_playing && !m_loop && AudioBackend::Current() == nullptr) m_playing = false;
}

void AudioSource::OnDestroy() {
    if (AudioBackend* backend = AudioBackend::Current()) backend->Forget(*this);
}

}  // namespace Engine
