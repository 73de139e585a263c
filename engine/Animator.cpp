#include "engine/Animator.h"

#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/TypeBuilder.h"

namespace Engine {

// A state is authored as {"name": "eu_move", "length": 0.3}.
template <>
struct FieldCodec<AnimatorState> {
    static std::string Name() { return "state"; }
    static void Read(const nlohmann::json& v, AnimatorState& out, LoadContext& ctx) {
        if (!v.is_object() || !v.contains("name") || !v["name"].is_string()) {
            return ctx.Error("an animator state needs a \"name\"");
        }
        out.Name = v["name"].get<std::string>();
        if (v.contains("length")) FieldCodec<float>::Read(v["length"], out.Length, ctx);
    }
    static nlohmann::json Write(const AnimatorState& s) { return {{"name", s.Name}, {"length", s.Length}}; }
};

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
        if (s.Name == m_current) return m_time < s.Length;
    }
    return false;
}

void Animator::Update() {
    if (!m_current.empty()) m_time += Time::DeltaTime();
}

}  // namespace Engine
