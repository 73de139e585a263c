/*
 * Ties registration to the component's lifetime; both derived hooks run while the view is
 * registered.
 */
#include "core/View.h"

#include "core/Manager.h"
#include "engine/TypeBuilder.h"

namespace OstrelGameCore::Interface {

VEXALO_DEFINE_COMPONENT(View)

void View::Awake() {
    Manager::RegisterView(this);
    OnViewAwake();
}

void View::OnDestroy() {
    OnViewDestroy();
    Manager::UnregisterView(this);
}

}  // namespace OstrelGameCore::Interface
