#pragma once
// The total budget of the film being planned: a number set by dragging a thumb along a track or by holding a
// plus or minus button, kept between the support item's least and most budget and the money held.

#include "core/CallbackList.h"
#include "core/View.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/Text.h"

namespace Vexalo::UI {

// The budget slider. The thumb's local x runs from m_startPosition (the least budget) to m_endPosition (the
// most). A held button adds its step at once, then, after m_startKeepModifyTime, again every m_updateValueTime,
// the step doubling every m_doubleModifyValueTime.
class NumberSlider : public OstrelGameCore::Interface::View {
    VEXALO_COMPONENT(NumberSlider, OstrelGameCore::Interface::View)

public:
    // Told the new number after every change.
    OstrelGameCore::Interface::CallbackList<int> OnNumberChange;

    // The budget shown.
    int CurrentNumber() const { return m_currentNumber; }

    // Adds `value`, then keeps the number at least the support item's minimum pay, below its film limit or at
    // it, and at most the money held, in that order (so money below the minimum pay wins); shows it and tells
    // OnNumberChange.
    void AddNumber(int value);
    // Sets the number, with the same bounds.
    void SetNumber(int value);
    // Sets the number to the point `persent` of the way from `start` to `end`, rounded to the nearest, halves
    // to the even neighbour, with the same bounds.
    void SetNumberByRange(int start, int end, float persent);
    // Sets the number from where the thumb is between the ends of the track.
    void ForceUpdate();
    // Places the thumb where the number is between the least and the most budget. When the two are one number
    // the thumb has nowhere to go and stays at the start of the track.
    void UpdateThumbPosByCurrentNumber();
    // Shown: the film manager takes the number and follows every change of it, and the number is written.
    // Hidden: the film manager no longer follows it.
    void Enable(bool enable);

    // The thumb is pressed: it follows the pointer sideways until released.
    void OnPointerDown();
    // The thumb is released.
    void OnPointerUp();
    // A plus or minus button is pressed, with its step: a click, the step added at once, and the hold begins.
    void OnModifyButtonDown(int value);
    // The button is released: the hold ends.
    void OnModifyButtonUp();

protected:
    // The drag, then the hold's three timers.
    void Update() override;

private:
    // The least budget, the most budget and the money held, as the bounds see them; false with no run.
    struct Bounds {
        int minPay = 0;
        int filmLimit = 0;
        int money = 0;
        bool hasMoney = false;
    };
    static Bounds CurrentBounds();
    // Writes the number into its text.
    void ShowNumber();
    // Counts a running timer down by the frame; true on the frame it runs out.
    static bool CountDown(float& timer);

    // The number.
    Engine::Ref<Engine::Text> m_numberText;
    // The thumb, a child of the track.
    Engine::Ref<Engine::GameObject> m_thumb;
    // The thumb's local x at the least budget.
    float m_startPosition = 0.0f;
    // The thumb's local x at the most budget.
    float m_endPosition = 0.0f;
    // Seconds a button is held before it repeats.
    float m_startKeepModifyTime = 0.5f;
    // Seconds after which the repeated step doubles.
    float m_doubleModifyValueTime = 0.5f;
    // Seconds between repeats.
    float m_updateValueTime = 0.5f;
    // The budget.
    int m_currentNumber = 0;
    // Where the pointer was at the last frame of a drag.
    Engine::Vector3 m_lastFrameMousePosition;
    // Whether the thumb is being dragged.
    bool m_isSliding = false;
    // The running timers; -1 (or 0) when stopped.
    float m_startKeepModifyTimer = -1.0f;
    float m_doubleModifyValueTimer = -1.0f;
    float m_updateValueTimer = -1.0f;
    // The step of the held button.
    int m_currentModifyValue = 0;
    // The film manager's subscription while shown; 0 when there is none.
    OstrelGameCore::Interface::CallbackList<int>::Token m_budgetSubscription = 0;
};

}  // namespace Vexalo::UI
