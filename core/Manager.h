#pragma once
// The registry of the scene's views and pages, and the base of every manager that looks them up.

#include <cstdint>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

namespace OstrelGameCore::Interface {

class View;
class UIView;

// Base of the game's managers and states: lookups of the views and pages registered by the scene.
// The tables are shared by the whole process, so every manager sees the same registry.
class Manager {
public:
    // Managers are owned through their bases (states by the UI state machine).
    virtual ~Manager() = default;

    // Enters a view; a view registers itself when the engine creates it.
    static void RegisterView(View* view);
    // Removes a view; a view unregisters itself when the engine destroys it.
    static void UnregisterView(View* view);

    // The page registered under exactly the class T (a page of a derived class is not found); null if none.
    template <class T>
    static T* GetPage();
    // Every registered view that is a T or derives from it, in registration order; a new list on every call.
    template <class T>
    static std::vector<T*> GetViews();
    // The first registered view that is a T (or derived) whose instance id equals `instanceID`; null if none.
    template <class T>
    static T* GetView(int instanceID);

private:
    // The process-wide tables, made empty on first use and dropped by the process-state teardown.
    struct Tables {
        // Every registered view, in the order of registration.
        std::vector<View*> m_views;
        // Every registered page, keyed by its most-derived class.
        std::unordered_map<std::type_index, UIView*> m_gameObjectNameToUIViews;
        // Changes whenever a view is registered or unregistered, and differs between one set of tables and
        // the next: what was learned of the views holds while it stays.
        std::uint64_t m_revision = NextRevision();
    };
    // A number no set of views has had before.
    static std::uint64_t NextRevision();
    // The tables, made on first use.
    static Tables& GetTables();
    // The page registered under exactly this class; null if none.
    static UIView* FindPage(const std::type_info& type);
};

}  // namespace OstrelGameCore::Interface

// The lookups below need the complete view classes; UIView.h only needs Manager declared.
#include "core/UIView.h"

namespace OstrelGameCore::Interface {

template <class T>
T* Manager::GetPage() {
    static_assert(std::is_base_of_v<UIView, T>, "pages are UIViews");
    // The page's dynamic type is exactly T, so the cast cannot fail.
    return static_cast<T*>(FindPage(typeid(T)));
}

template <class T>
std::vector<T*> Manager::GetViews() {
    // Game events make their managers often, each asking for every event among thousands of views: the list
    // of each class is kept while no view comes or goes. Wiring, not game state.
    struct Known {
        std::uint64_t Revision = 0;
        std::vector<T*> Views;
    };
    static Known known;
    const Tables& tables = GetTables();
    if (known.Revision != tables.m_revision) {
        known.Views.clear();
        for (View* view : tables.m_views) {
            if (auto* t = dynamic_cast<T*>(view)) known.Views.push_back(t);
        }
        known.Revision = tables.m_revision;
    }
    return known.Views;
}

template <class T>
T* Manager::GetView(int instanceID) {
    for (View* view : GetTables().m_views) {
        if (view->GetInstanceID() != instanceID) continue;
        if (auto* t = dynamic_cast<T*>(view)) return t;
    }
    return nullptr;
}

}  // namespace OstrelGameCore::Interface
