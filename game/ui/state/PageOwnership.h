#pragma once
// Which manager a page obeys: the owner a page remembers while it is open and the rule its EnablePage follows.
//
// For one EnablePage(manager, enable) call:
//   1. class test: when the page names an owner class (and the test applies to this direction), a manager that
//      is empty or not of that class, or of a class derived from it, is ignored;
//   2. owner test: while the page has an owner, any other manager is ignored;
//   3. enabling remembers the manager as the owner, disabling forgets it.
// So only the state that opened a page can close it, and an open page cannot be taken over until it is closed.

#include <memory>

#include "core/Manager.h"

namespace Vexalo::UI::UIState {

class UIStateBase;

// The owner field of a page, with the page's rule.
class PageOwnership {
public:
    // When a page that names an owner class tests it.
    enum class ClassTest {
        WhenEnabling,  // the profile page: anyone may close it once its owner test passes
        Always,        // filming, film storage, settings, arrangement and the rest: both ways
    };

    // The rule of a page that names no owner class (the news page): only the owner test.
    PageOwnership() = default;
    // The rule of the message windows: no owner class, but showing on nobody's behalf is ignored.
    static PageOwnership RefusingNobody();
    // The rule of a page owned by an `Owner`, or a class derived from it.
    template <class Owner>
    static PageOwnership ForClass(ClassTest when);

    // Applies the rule to one EnablePage call. True when the page is to follow it; the owner is then already
    // remembered (enabling) or forgotten (disabling).
    bool Accept(OstrelGameCore::Interface::Manager* manager, bool enable);
    // The remembered owner, or null.
    OstrelGameCore::Interface::Manager* Get() const { return m_owner; }
    // A page's close button: stops the owner state (which closes the page through the state).
    void StopOwner();

private:
    // Whether a manager is of the owner class; null when the page names none.
    using ClassCheck = bool (*)(const OstrelGameCore::Interface::Manager*);

    // The owner class's test, or null.
    ClassCheck m_isOwnerClass = nullptr;
    // Whether the class test also applies when disabling.
    bool m_testClassWhenDisabling = false;
    // Whether enabling on nobody's behalf is ignored.
    bool m_refuseNobody = false;
    // The manager the page was last enabled for.
    OstrelGameCore::Interface::Manager* m_owner = nullptr;
    // Keeps an owning state alive while the page is open: a state started directly has no other holder.
    std::shared_ptr<UIStateBase> m_ownerState;
};

template <class Owner>
PageOwnership PageOwnership::ForClass(ClassTest when) {
    PageOwnership rule;
    rule.m_isOwnerClass = [](const OstrelGameCore::Interface::Manager* manager) {
        return dynamic_cast<const Owner*>(manager) != nullptr;
    };
    rule.m_testClassWhenDisabling = when == ClassTest::Always;
    return rule;
}

}  // namespace Vexalo::UI::UIState
