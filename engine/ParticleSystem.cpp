/*
 * Runs a burst as a timer: enabling or Play starts the clock from zero, and Update adds frame time
 * until the duration is reached.
 */
#include "engine/ParticleSystem.h"

#include "engine/Time.h"
#include "engine/TypeBuilder.h"

namespace Engine {

VEXALO_DEFINE_COMPONENT(ParticleSystem, type.Field("duration", &ParticleSystem::m_duration);
                        type.Field("count", &ParticleSystem::m_count); type.Field("color", &ParticleSystem::m_color);
                        type.Field("playOnAwake", &ParticleSystem::m_playOnAwake))

void ParticleSystem::OnEnable() {
    if (m_playOnAwake) Play();
}

void ParticleSystem::Play() {
    m_playing = true;
    m_time = 0.0f;
}

void ParticleSystem::Update() {
    if (!m_playing) return;
    m_time += Time::DeltaTime();
    // The time may end past the duration: with 0.6, steps of 0.25 stop at 0.75.
    if (m_time >= m_duration) m_playing = false;
}

}  // namespace Engine
