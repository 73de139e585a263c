#pragma once
// A value between two bounds, shown by a fill and a handle; code listens for changes.

#include <functional>
#include <vector>

#include "engine/Component.h"
#include "engine/RectTransform.h"

namespace Engine {

// A slider widget.
class Slider : public Component {
    VEXALO_COMPONENT(Slider, Component)

public:
    float GetMinValue() const { return m_minValue; }
    float GetMaxValue() const { return m_maxValue; }
    void SetMinValue(float v);
    void SetMaxValue(float v);
    float GetValue() const { return m_value; }
    // Sets the value, clamped to the bounds (and rounded when whole numbers only); listeners hear a change.
    void SetValue(float v);
    // The value's place between the bounds, from 0 to 1 (0 when the bounds are equal).
    float GetNormalizedValue() const;
    void SetNormalizedValue(float t);
    bool GetWholeNumbers() const { return m_wholeNumbers; }
    void AddListener(std::function<void(float)> listener) { m_listeners.push_back(std::move(listener)); }

private:
    void Place();
    float m_minValue = 0.0f;
    float m_maxValue = 1.0f;
    float m_value = 0.0f;
    bool m_wholeNumbers = false;
    Ref<RectTransform> m_fillRect;
    Ref<RectTransform> m_handleRect;
    std::vector<std::function<void(float)>> m_listeners;
};

}  // namespace Engine
