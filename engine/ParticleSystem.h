/*
 * Holds a burst's settings beside its playing flag and clock, which Play, Stop and Update change
 * and the getters expose.
 */
#pragma once
// A short burst of particles: played, counted down, stopped.

#include "engine/Component.h"
#include "engine/Math.h"

namespace Engine {

// A particle burst.
class ParticleSystem : public Component {
    VEXALO_COMPONENT(ParticleSystem, Component)

public:
    void Play();
    // Leaves m_time where it was; Play is what sets it back to zero.
    void Stop() { m_playing = false; }
    bool IsPlaying() const { return m_playing; }
    float GetDuration() const { return m_duration; }
    float GetTime() const { return m_time; }
    int GetCount() const { return m_count; }
    Color GetColor() const { return m_color; }

protected:
    void OnEnable() override;
    void Update() override;

private:
    float m_duration = 0.6f;
    int m_count = 12;
    Color m_color = Color::White();
    // Read whenever OnEnable runs, so enabling again restarts the burst.
    bool m_playOnAwake = true;
    bool m_playing = false;
    float m_time = 0.0f;
};

}  // namespace Engine
