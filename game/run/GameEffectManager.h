#pragma once
// Places short effect animations (day change, filming, upload) on the game's screen, taking them from the pool.

#include <string>

#include "core/GameObjectPoolManager.h"
#include "core/Manager.h"
#include "engine/RectTransform.h"
#include "game/ui/StartGameUIPage.h"

namespace Vexalo::Manager {

// The effect placer: one per process.
class GameEffectManager : public OstrelGameCore::Interface::Manager {
public:
    static GameEffectManager& Instance();

    // A copy of the effect prefab, under the title page's object and filling it as laid out in the template;
    // null when the prefab cannot be copied (the pool has logged why) or there is no title page.
    template <class T>
    T* Get(const std::string& prefabName) {
        T* effect = OstrelGameCore::Static::GameObjectPoolManager::GetUseableObject<T>(prefabName);
        if (effect != nullptr) Place(effect->GetTransform());
        return effect;
    }

private:
    // Parents the copy under the title page's object with scale 1, anchored position 0 and size delta 0.
    void Place(Engine::RectTransform& effect);
};

}  // namespace Vexalo::Manager
