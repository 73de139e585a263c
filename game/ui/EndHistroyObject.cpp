/*
 * Plays one timeline entry of the run's history and reports when the next may begin. The lines and
 * text are set beforehand, then Process reveals the entry and passes control on through its
 * callback.
 */
#include "game/ui/EndHistroyObject.h"

#include <utility>

#include "core/TimerManager.h"
#include "engine/Log.h"
#include "engine/TypeBuilder.h"

namespace Vexalo::UI {

VEXALO_DEFINE_COMPONENT(EndHistroyObject, type.Field("m_upLine", &EndHistroyObject::m_upLine);
                        type.Field("m_downLine", &EndHistroyObject::m_downLine);
                        type.Field("m_infoText", &EndHistroyObject::m_infoText);
                        type.Field("m_animation", &EndHistroyObject::m_animation))

void EndHistroyObject::EnabelUpLine(bool enable) {
    if (m_upLine) m_upLine->GetGameObject().SetActive(enable);
}

void EndHistroyObject::EnabelDownLine(bool enable) {
    if (m_downLine) m_downLine->GetGameObject().SetActive(enable);
}

void EndHistroyObject::SetInfo(const std::string& info) {
    if (m_infoText) m_infoText->SetText(info);
}

void EndHistroyObject::Process(std::function<void()> onPlayed) {
    // The object is activated before its appearance is played, since the end page keeps its slots
    // hidden until their turn.
    GetGameObject().SetActive(true);
    // Both branches below use this same step, so the callback is scheduled whether or not there is
    // an appearance to wait for.
    auto next = [onPlayed = std::move(onPlayed)] {
        OstrelGameCore::Static::TimerManager::Schedule(NEXT_ENTRY_DELAY, onPlayed);
    };
    if (GeneralAnimationEventBoardcaster* appearance = m_animation.Get()) {
        appearance->Play(next);
    } else {
        // The history goes on without the motion.
        Engine::Log::Error("[EndHistroyObject] " + Describe() + " has no appearance to play");
        next();
    }
}

}  // namespace Vexalo::UI
