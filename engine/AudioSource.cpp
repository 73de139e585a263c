#include "engine/AudioSource.h"

#include "engine/TypeBuilder.h"

namespace Engine {

VEXALO_DEFINE_COMPONENT(AudioSource,
    type.Field("clip", &AudioSource::m_clip);
    type.Field("loop", &AudioSource::m_loop);
    type.Field("mute", &AudioSource::m_mute);
    type.Field("volume", &AudioSource::m_volume);
    type.Field("playOnAwake", &AudioSource::m_playOnAwake);
    type.Handler("Play", &AudioSource::Play);
    type.Handler("Stop", &AudioSource::Stop))

void AudioSource::OnEnable() {
    if (m_playOnAwake) Play();
}

void AudioSource::Play() {
    if (m_clip.Empty()) return;
    m_playing = true;
    ++m_playCount;
}

void AudioSource::Update() {
    // With no sound backend a clip that does not loop is over after one frame.
    if (m_playing && !m_loop) m_playing = false;
}

}  // namespace Engine
