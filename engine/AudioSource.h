#pragma once
// Plays a sound clip, once or looping, unless muted, through the sound backend; without one it keeps only its
// state (what tests and the driver look at).

#include "engine/Component.h"
#include "engine/ResourcePath.h"

namespace Engine {

// A sound player.
class AudioSource : public Component {
    VEXALO_COMPONENT(AudioSource, Component)

public:
    const AudioPath& GetClip() const { return m_clip; }
    void SetClip(AudioPath clip) { m_clip = std::move(clip); }
    bool GetLoop() const { return m_loop; }
    void SetLoop(bool loop) { m_loop = loop; }
    bool GetMute() const { return m_mute; }
    // Silences the source without stopping it (its clip keeps its place).
    void SetMute(bool mute);
    float GetVolume() const { return m_volume; }
    void Play();
    void Stop();
    bool IsPlaying() const;
    // How many times Play() has been called (what tests and the driver's dumps look at).
    int GetPlayCount() const { return m_playCount; }

protected:
    void OnEnable() override;
    void Update() override;
    void OnDestroy() override;

private:
    AudioPath m_clip;
    bool m_loop = false;
    bool m_mute = false;
    float m_volume = 1.0f;
    bool m_playOnAwake = false;
    bool m_playing = false;
    int m_playCount = 0;
};

}  // namespace Engine
