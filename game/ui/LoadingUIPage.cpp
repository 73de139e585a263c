#include "game/ui/LoadingUIPage.h"

#include "engine/ProcessState.h"
#include "engine/TypeBuilder.h"

namespace Vexalo::UI {

VEXALO_DEFINE_COMPONENT(LoadingUIPage)

namespace {

LoadingUIPage* g_instance = nullptr;
bool g_registered = false;

}  // namespace

LoadingUIPage* LoadingUIPage::Instance() { return g_instance; }

void LoadingUIPage::Awake() {
    if (g_instance != nullptr && g_instance != this) {
        Engine::Destroy(&GetGameObject());
        return;
    }
    g_instance = this;
    if (!g_registered) {
        g_registered = true;
        Engine::ProcessState::Register("LoadingUIPage.Instance", [] {
            g_instance = nullptr;
            g_registered = false;
        });
    }
}

void LoadingUIPage::OnDestroy() {
    if (g_instance == this) g_instance = nullptr;
}

}  // namespace Vexalo::UI
