#include "game/run/GameEffectManager.h"

#include "engine/Log.h"
#include "engine/ProcessState.h"

namespace Vexalo::Manager {

GameEffectManager& GameEffectManager::Instance() { return Engine::Singleton<GameEffectManager>::Instance(); }

void GameEffectManager::Place(Engine::RectTransform& effect) {
    // Effects live under the title page's own object, which stays active while its menu comes and goes.
    auto* title = GetPage<UI::StartGameUIPage>();
    if (title == nullptr) {
        Engine::Log::Error("[GameEffectManager] no title page to place " + effect.GetGameObject().GetName() + " on");
        return;
    }
    effect.SetParent(&title->GetTransform());
    effect.SetLocalScale({1.0f, 1.0f, 1.0f});
    effect.SetAnchoredPosition({0.0f, 0.0f});
    effect.SetSizeDelta({0.0f, 0.0f});
}

}  // namespace Vexalo::Manager
