/*
 * Keeps the current state's name and the time since it began, and looks the state up in the
 * authored list on each query. Play switches states and restarts the clock, which Update advances.
 * A state that ends stays current and its clock runs on.
 */
#include "engine/Animator.h"

#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/TypeBuilder.h"

namespace Engine {

VEXALO_DEFINE_STRUCT(AnimatorState, type.Field("name", &AnimatorState::Name)
                                        .Required()
                                        .Field("length", &AnimatorState::Length)
                                        .Field("fromOffset", &AnimatorState::FromOffset)
                                        .Field("fromScale", &AnimatorState::FromScale)
                                        .Field("fromAlpha", &AnimatorState::FromAlpha))

VEXALO_DEFINE_COMPONENT(Animator, type.Field("states", &Animator::m_states))

bool Animator::HasState(const std::string& state) const {
    for (const auto& s : m_states) {
        if (s.Name == state) return true;
    }
    return false;
}

void Animator::Play(const std::string& state) {
    if (!HasState(state)) {
        Log::Warning("Animator on '" + GetGameObject().GetPath() + "' has no state " + state);
        return;
    }
    m_current = state;
    m_time = 0.0f;
}

bool Animator::IsPlaying() const {
    for (const auto& s : m_states) {
        // The first state with the name decides. With a length of 0.3, a time of 0.3 already
        // counts as finished.
        if (s.Name == m_current) return m_time < s.Length;
    }
    return false;
}

Tween::Pose Animator::CurrentPose() const {
    for (const auto& s : m_states) {
        // The share is not capped here: 0.45 s into a 0.3 s state gives 1.5.
        if (s.Name == m_current) return s.Motion().At(s.Length > 0.0f ? m_time / s.Length : 1.0f);
    }
    return {};
}

void Animator::Update() {
    if (!m_current.empty()) m_time += Time::DeltaTime();
}

}  // namespace Engine
