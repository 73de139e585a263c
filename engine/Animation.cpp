/*
 * Treats a clip as a timer: Play restarts it, Update adds frame time until the length is reached,
 * and CurrentPose turns the elapsed share into a pose.
 */
#include "engine/Animation.h"

#include "engine/Time.h"
#include "engine/TypeBuilder.h"

namespace Engine {

VEXALO_DEFINE_COMPONENT(Animation, type.Field("clip", &Animation::m_clip); type.Field("length", &Animation::m_length);
                        type.Field("playAutomatically", &Animation::m_playAutomatically);
                        type.Field("fromOffset", &Animation::m_fromOffset);
                        type.Field("fromScale", &Animation::m_fromScale);
                        type.Field("fromAlpha", &Animation::m_fromAlpha))

void Animation::Awake() {
    if (m_playAutomatically) Play();
}

Tween::Pose Animation::CurrentPose() const {
    if (!m_playing) return {};
    // At 0.5 s of a 2 s clip the tween gets 0.25. A zero length gets 1, avoiding the division.
    return Tween{m_fromOffset, m_fromScale, m_fromAlpha}.At(m_length > 0.0f ? m_time / m_length : 1.0f);
}

void Animation::Play() {
    m_playing = true;
    m_time = 0.0f;
}

void Animation::Update() {
    if (!m_playing) return;
    m_time += Time::DeltaTime();
    if (m_time >= m_length) m_playing = false;
}

}  // namespace Engine
