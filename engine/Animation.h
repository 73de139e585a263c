#pragma once
// A single-clip animation: played whole, with a known length the game waits for.

#include <string>

#include "engine/Component.h"

namespace Engine {

// An animation with one clip.
class Animation : public Component {
    VEXALO_COMPONENT(Animation, Component)

public:
    const std::string& GetClipName() const { return m_clip; }
    // The clip's length in seconds.
    float GetClipLength() const { return m_length; }
    void Play();
    bool IsPlaying() const { return m_playing; }
    float GetTime() const { return m_time; }

protected:
    void Awake() override;
    void Update() override;

private:
    std::string m_clip;
    float m_length = 1.0f;
    bool m_playAutomatically = false;
    bool m_playing = false;
    float m_time = 0.0f;
};

}  // namespace Engine
