/*
 * Keeps a value between two bounds and shows it by moving the anchors of a fill and a handle.
 * Changes made through the setters all pass through SetValue, which clamps, stores, places the
 * parts and then calls the listeners.
 */
#include "engine/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/Barrier.h"
#include "engine/TypeBuilder.h"

namespace Engine {

VEXALO_DEFINE_COMPONENT(Slider, type.Field("minValue", &Slider::m_minValue);
                        type.Field("maxValue", &Slider::m_maxValue); type.Field("value", &Slider::m_value);
                        type.Field("wholeNumbers", &Slider::m_wholeNumbers);
                        type.Field("fillRect", &Slider::m_fillRect); type.Field("handleRect", &Slider::m_handleRect))

void Slider::SetMinValue(float v) {
    m_minValue = v;
    // Pulls the value inside the moved bound and tells listeners if that changed it.
    SetValue(m_value);
}

void Slider::SetMaxValue(float v) {
    m_maxValue = v;
    SetValue(m_value);
}

void Slider::SetValue(float v) {
    // The bounds may be given in reverse, and std::clamp needs low <= high.
    float low = std::min(m_minValue, m_maxValue);
    float high = std::max(m_minValue, m_maxValue);
    float clamped = std::clamp(v, low, high);
    if (m_wholeNumbers) clamped = std::round(clamped);
    bool changed = clamped != m_value;
    m_value = clamped;
    // Runs even for an unchanged value, since a bound may have moved: 5 in 0..10 sits at 0.5, in
    // 0..20 at 0.25.
    Place();
    if (!changed) return;
    // Iterates over a copy, so a listener may add another without invalidating the loop.
    for (const auto& l : std::vector<std::function<void(float)>>(m_listeners)) {
        Barrier::Run(this, "onValueChanged", [&] { l(clamped); });
    }
}

float Slider::GetNormalizedValue() const {
    if (m_maxValue == m_minValue) return 0.0f;
    return (m_value - m_minValue) / (m_maxValue - m_minValue);
}

void Slider::SetNormalizedValue(float t) {
    SetValue(m_minValue + (m_maxValue - m_minValue) * std::clamp(t, 0.0f, 1.0f));
}

void Slider::Place() {
    float t = GetNormalizedValue();
    if (RectTransform* fill = m_fillRect.Get()) fill->SetAnchorMax({t, fill->GetAnchorMax().y});
    if (RectTransform* handle = m_handleRect.Get()) {
        handle->SetAnchorMin({t, handle->GetAnchorMin().y});
        handle->SetAnchorMax({t, handle->GetAnchorMax().y});
    }
}

}  // namespace Engine
