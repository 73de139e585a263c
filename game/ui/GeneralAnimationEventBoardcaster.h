#pragma once
// A play-once effect: plays its animation's clip and reports its end a moment after the clip's length.

#include <functional>

#include "engine/Animation.h"
#include "engine/Component.h"
#include "engine/Ref.h"

namespace Vexalo::UI {

// Plays the clip of its animation once per Play and calls back when the time is up, whatever the animation
// itself does; then it gives itself back to the effect pool. An effect placed on a page rather than taken
// from the pool stays where it is (the pool says so in the log).
class GeneralAnimationEventBoardcaster : public Engine::Component {
    VEXALO_COMPONENT(GeneralAnimationEventBoardcaster, Engine::Component)

public:
    // Seconds the end is reported after the clip's length, so the clip's last frame is on screen first.
    static constexpr float END_DELAY = 0.1f;

    // Plays the clip and calls `onEnded` (may be empty) once its length plus END_DELAY has passed. Ignored
    // while a play is in progress: the first caller's callback is the one called.
    void Play(std::function<void()> onEnded);
    // The time is up: ends the play, calls the kept callback and gives the effect back to the pool.
    void OnAnimationTimeOut();
    // Whether a play is in progress.
    bool IsPlaying() const { return m_isPlaying; }

private:
    // The animation whose single clip the effect plays.
    Engine::Ref<Engine::Animation> m_animation;
    // Called at the end of the play in progress; may be empty.
    std::function<void()> m_onEnded;
    // Between Play and the time-out.
    bool m_isPlaying = false;
};

}  // namespace Vexalo::UI
