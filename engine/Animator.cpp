#include "engine/Animator.h"

#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/TypeBuilder.h"

namespace Engine {

// A state is authored as {"name": "eu_move", "length": 0.3, "fromOffset": [0, -300], "fromScale": 1, "fromAlpha": 0}.
template <>
struct FieldCodec<AnimatorState> {
    static std::string Name() { return "state"; }
    static void Read(const nlohmann::json& v, AnimatorState& out, LoadContext& ctx) {
        if (!v.is_object() || !v.contains("name") || !v["name"].is_string()) {
            return ctx.Error("an animator state needs a \"name\"");
        }
        for (const auto& [key, value] : v.items()) {
            if (key != "name" && key != "length" && key != "fromOffset" && key != "fromScale" && key != "fromAlpha") {
                ctx.Error("unknown key \"" + key + "\" in an animator state");
            }
        }
        out.Name = v["name"].get<std::string>();
        if (v.contains("length")) FieldCodec<float>::Read(v["length"], out.Length, ctx);
        if (v.contains("fromOffset")) FieldCodec<Vector2>::Read(v["fromOffset"], out.Motion.FromOffset, ctx);
        if (v.contains("fromScale")) FieldCodec<float>::Read(v["fromScale"], out.Motion.FromScale, ctx);
        if (v.contains("fromAlpha")) FieldCodec<float>::Read(v["fromAlpha"], out.Motion.FromAlpha, ctx);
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

Tween::Pose Animator::CurrentPose() const {
    for (const auto& s : m_states) {
        if (s.Name == m_current) return s.Motion.At(s.Length > 0.0f ? m_time / s.Length : 1.0f);
    }
    return {};
}

void Animator::Update() {
    if (!m_current.empty()) m_time += Time::DeltaTime();
}

}  // namespace Engine
