#pragma once
// Named animation states played by name ("eu_move", "eu_pop_01"); the state and its time are kept so pages
// and the drawing can follow them.

#include <string>
#include <vector>

#include "engine/AuthoredStruct.h"
#include "engine/Component.h"
#include "engine/Tween.h"

namespace Engine {

// One named state: how long it lasts and the motion it plays. Authored as
// {"name": "eu_move", "length": 0.3, "fromOffset": [0, -300], "fromScale": 1, "fromAlpha": 0}.
struct AnimatorState {
    std::string Name;
    float Length = 0.3f;
    Vector2 FromOffset{0.0f, 0.0f};
    float FromScale = 1.0f;
    float FromAlpha = 1.0f;

    // The motion the state plays.
    Tween Motion() const { return Tween{FromOffset, FromScale, FromAlpha}; }

    static const StructInfo<AnimatorState>& AuthoredFields();
};

// An animator: plays one named state at a time.
class Animator : public Component {
    VEXALO_COMPONENT(Animator, Component)

public:
    // Starts the named state from its beginning; an unknown name is logged and ignored.
    void Play(const std::string& state);
    const std::string& GetCurrentState() const { return m_current; }
    // Seconds since the current state began.
    float GetStateTime() const { return m_time; }
    bool IsPlaying() const;
    const std::vector<AnimatorState>& GetStates() const { return m_states; }
    bool HasState(const std::string& state) const;
    // The pose to draw the object and its subtree with now (the identity when nothing plays).
    Tween::Pose CurrentPose() const;

protected:
    void Update() override;

private:
    std::vector<AnimatorState> m_states;
    std::string m_current;
    float m_time = 0.0f;
};

}  // namespace Engine
