#include "game/ui/NumberSlider.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "core/SavedValue.h"
#include "engine/Input.h"
#include "engine/RectTransform.h"
#include "engine/StringFormat.h"
#include "engine/Time.h"
#include "engine/TypeBuilder.h"
#include "game/film/FilmManager.h"
#include "game/run/GameManager.h"
#include "game/ui/SoundEffectPlayer.h"

namespace Vexalo::UI {

VEXALO_DEFINE_COMPONENT(NumberSlider, type.Field("m_numberText", &NumberSlider::m_numberText);
                        type.Field("m_thumb", &NumberSlider::m_thumb);
                        type.Field("m_startPosition", &NumberSlider::m_startPosition);
                        type.Field("m_endPosition", &NumberSlider::m_endPosition);
                        type.Field("m_startKeepModifyTime", &NumberSlider::m_startKeepModifyTime);
                        type.Field("m_doubleModifyValueTime", &NumberSlider::m_doubleModifyValueTime);
                        type.Field("m_updateValueTime", &NumberSlider::m_updateValueTime);
                        type.Field("m_currentNumber", &NumberSlider::m_currentNumber);
                        type.Handler("OnPointerDown", &NumberSlider::OnPointerDown);
                        type.Handler("OnPointerUp", &NumberSlider::OnPointerUp);
                        type.Handler("OnModifyButtonDown", &NumberSlider::OnModifyButtonDown);
                        type.Handler("OnModifyButtonUp", &NumberSlider::OnModifyButtonUp))

namespace {

// A whole number beyond the 32-bit range stops at its end.
int ToInt(std::int64_t value) {
    return static_cast<int>(
        std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

}  // namespace

NumberSlider::Bounds NumberSlider::CurrentBounds() {
    const Manager::FilmManager& films = Manager::FilmManager::Instance();
    Bounds bounds;
    bounds.minPay = films.GetCurrentMinPay();
    bounds.filmLimit = films.GetCurrentFilmLimit();
    if (const Data::GameData* game = Manager::GameManager::Instance().CurrentGame()) {
        bounds.money = game->Money();
        bounds.hasMoney = true;
    }
    return bounds;
}

void NumberSlider::AddNumber(int value) {
    const Bounds bounds = CurrentBounds();
    // Summed wide: a step doubled for long enough must not wrap round to a negative budget.
    std::int64_t number = static_cast<std::int64_t>(m_currentNumber) + value;
    if (number < bounds.minPay) number = bounds.minPay;
    if (number >= bounds.filmLimit) number = bounds.filmLimit;
    if (bounds.hasMoney && bounds.money < number) number = bounds.money;
    m_currentNumber = ToInt(number);
    ShowNumber();
    OnNumberChange.Invoke(m_currentNumber);
}

void NumberSlider::SetNumber(int value) { AddNumber(ToInt(static_cast<std::int64_t>(value) - m_currentNumber)); }

void NumberSlider::SetNumberByRange(int start, int end, float persent) {
    // Single precision throughout, as the budget has always been read off the track.
    const float from = static_cast<float>(start);
    const float span = static_cast<float>(static_cast<std::int64_t>(end) - start);
    const float at = from + span * persent;
    const double rounded = OstrelGameCore::Static::SavedValue::RoundHalfToEven(static_cast<double>(at));
    const double limited = std::clamp(rounded, static_cast<double>(std::numeric_limits<int>::min()),
                                      static_cast<double>(std::numeric_limits<int>::max()));
    SetNumber(static_cast<int>(limited));
}

void NumberSlider::ForceUpdate() {
    Engine::GameObject* thumb = m_thumb.Get();
    if (thumb == nullptr) return;
    const float span = m_endPosition - m_startPosition;
    const float f = span != 0.0f ? (thumb->GetTransform().GetLocalPosition().x - m_startPosition) / span : 0.0f;
    const Bounds bounds = CurrentBounds();
    if (!bounds.hasMoney || bounds.filmLimit < bounds.money) {
        SetNumberByRange(bounds.minPay, bounds.filmLimit, f);
    } else if (bounds.minPay >= bounds.money) {
        // Nothing to choose between: the bounds bring the number down to the money.
        SetNumber(bounds.minPay);
    } else {
        SetNumberByRange(bounds.minPay, bounds.money, f);
    }
}

void NumberSlider::UpdateThumbPosByCurrentNumber() {
    Engine::GameObject* thumb = m_thumb.Get();
    if (thumb == nullptr) return;
    const Bounds bounds = CurrentBounds();
    const int upper = !bounds.hasMoney || bounds.filmLimit < bounds.money ? bounds.filmLimit : bounds.money;
    float fraction = 0.0f;
    // An empty range (the most budget is the least) has no length to place the thumb along: it stays at the
    // start rather than at the end of a division by zero.
    if (m_currentNumber != 0 && upper != bounds.minPay) {
        fraction = static_cast<float>(static_cast<std::int64_t>(m_currentNumber) - bounds.minPay) /
                   static_cast<float>(static_cast<std::int64_t>(upper) - bounds.minPay);
    }
    thumb->GetTransform().SetLocalPosition(
        {m_startPosition + fraction * (m_endPosition - m_startPosition), 0.0f, 0.0f});
}

void NumberSlider::Enable(bool enable) {
    if (enable) {
        Manager::FilmManager::Instance().SetTotalBudget(m_currentNumber);
        // Once only: a page shown twice must not have the budget set twice per change.
        if (m_budgetSubscription == 0) {
            m_budgetSubscription =
                OnNumberChange.Subscribe([](int number) { Manager::FilmManager::Instance().SetTotalBudget(number); });
        }
        ShowNumber();
    } else if (m_budgetSubscription != 0) {
        OnNumberChange.Unsubscribe(m_budgetSubscription);
        m_budgetSubscription = 0;
    }
}

void NumberSlider::OnPointerDown() {
    m_lastFrameMousePosition = Engine::Input::MousePosition();
    m_isSliding = true;
}

void NumberSlider::OnPointerUp() { m_isSliding = false; }

void NumberSlider::OnModifyButtonDown(int value) {
    SoundEffectPlayer::PlayEffect(SoundEffectPlayer::DefaultSoundEffect::ButtonClick);
    m_currentModifyValue = value;
    m_startKeepModifyTimer = m_startKeepModifyTime;
    AddNumber(value);
    // The thumb follows a single press too, so a drag that follows starts from where the number is.
    UpdateThumbPosByCurrentNumber();
}

void NumberSlider::OnModifyButtonUp() {
    m_startKeepModifyTimer = -1.0f;
    m_doubleModifyValueTimer = -1.0f;
    m_updateValueTimer = -1.0f;
}

bool NumberSlider::CountDown(float& timer) {
    // Frames of 1/30 s summed in single precision leave a residue above 0 after half a second; a timer that
    // close to 0 has run out, or every period would take a frame longer than it says.
    constexpr float RESIDUE = 1e-4f;
    if (timer <= 0.0f) return false;
    timer -= Engine::Time::DeltaTime();
    if (timer > RESIDUE) return false;
    timer = 0.0f;
    return true;
}

void NumberSlider::Update() {
    if (m_isSliding) {
        const Engine::Vector3 pointer = Engine::Input::MousePosition();
        if (Engine::GameObject* thumb = m_thumb.Get()) {
            Engine::RectTransform& place = thumb->GetTransform();
            Engine::Vector3 at = place.GetLocalPosition();
            at.x = std::clamp(at.x + (pointer.x - m_lastFrameMousePosition.x), std::min(m_startPosition, m_endPosition),
                              std::max(m_startPosition, m_endPosition));
            place.SetLocalPosition(at);
        }
        ForceUpdate();
        m_lastFrameMousePosition = pointer;
    }
    if (CountDown(m_startKeepModifyTimer)) {
        m_updateValueTimer = m_updateValueTime;
        m_doubleModifyValueTimer = m_doubleModifyValueTime;
    }
    if (CountDown(m_doubleModifyValueTimer)) {
        m_doubleModifyValueTimer = m_doubleModifyValueTime;
        // A step held long enough to pass the 32-bit range stays at its largest instead of turning negative.
        m_currentModifyValue = ToInt(static_cast<std::int64_t>(m_currentModifyValue) * 2);
    }
    if (CountDown(m_updateValueTimer)) {
        AddNumber(m_currentModifyValue);
        m_updateValueTimer = m_updateValueTime;
        UpdateThumbPosByCurrentNumber();
    }
}

void NumberSlider::ShowNumber() {
    if (m_numberText) m_numberText->SetText(Engine::StringFormat::Format("<i>-{0:N0}</i>", m_currentNumber));
}

}  // namespace Vexalo::UI
