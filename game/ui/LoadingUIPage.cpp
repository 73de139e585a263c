#include "game/ui/LoadingUIPage.h"

#include "engine/SoleInstance.h"
#include "engine/TypeBuilder.h"

namespace Vexalo::UI {

VEXALO_DEFINE_COMPONENT(LoadingUIPage)

LoadingUIPage* LoadingUIPage::Instance() { return Engine::SoleInstance<LoadingUIPage>::Get(); }

void LoadingUIPage::Awake() {
    if (!Engine::SoleInstance<LoadingUIPage>::Claim(this)) {
        Engine::Destroy(&GetGameObject());
        return;
    }
}

void LoadingUIPage::OnDestroy() {
    Engine::SoleInstance<LoadingUIPage>::Release(this);
}

}  // namespace Vexalo::UI
