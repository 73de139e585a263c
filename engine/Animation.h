#pragma once
// A single-clip animation: played whole, with a known length the game waits for.

#include <string>

#include "engine/Component.h"
#include "engine/Tween.h"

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
    // The pose to draw the object and its subtree with now (the identity when the clip is not playing).
    Tween::Pose CurrentPose() const;

protected:
    void Awake() override;
    void Update() override;

private:
    std::string m_clip;
    float m_length = 1.0f;
    bool m_playAutomatically = false;
    Vector2 m_fromOffset{0.0f, 0.0f};
    float m_fromScale = 1.0f;
    float m_fromAlpha = 1.0f;
    bool m_playing = false;
    float m_time = 0.0f;
};

}  // namespace Engine
