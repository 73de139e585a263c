#pragma once
// A page: a registered view that can be shown and hidden on behalf of a manager.

#include "core/View.h"

namespace OstrelGameCore::Interface {

class Manager;

// A page of the game; one page of each class can be asked for by type (Manager::GetPage).
class UIView : public View {
    VEXALO_COMPONENT(UIView, View)

public:
    // Whether the page is showing now.
    virtual bool IsEnabled() const = 0;
    // Shows (`enable` true) or hides the page at `manager`'s request; the page decides which managers it obeys.
    virtual void EnablePage(Manager* manager, bool enable) = 0;
};

}  // namespace OstrelGameCore::Interface
