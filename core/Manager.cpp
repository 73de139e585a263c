/*
 * Keeps the process-wide list of registered views and the index of pages by class that the lookup
 * templates read. Registering or unregistering a view updates these tables and then takes a new
 * revision number, which makes GetViews rebuild its kept lists on the next call. The tables hold
 * plain pointers and do not own the views.
 */
#include "core/Manager.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/Log.h"
#include "engine/ProcessState.h"

namespace OstrelGameCore::Interface {

std::uint64_t Manager::NextRevision() {
    // Counts across every set of tables the process makes, so no two sets share a number.
    static std::uint64_t last = 0;
    // The first number is 1, so the 0 that GetViews starts from matches no tables and its first
    // call fills the list.
    return ++last;
}

Manager::Tables& Manager::GetTables() { return Engine::Singleton<Tables>::Instance(); }

UIView* Manager::FindPage(const std::type_info& type) {
    const auto& pages = GetTables().m_gameObjectNameToUIViews;
    auto it = pages.find(std::type_index(type));
    return it != pages.end() ? it->second : nullptr;
}

void Manager::RegisterView(View* view) {
    if (view == nullptr) return;
    Tables& tables = GetTables();
    auto& views = tables.m_views;
    if (std::find(views.begin(), views.end(), view) != views.end()) {
        Engine::Log::Error(fmt::format("{0} was registered", view->GetType().Name));
        return;
    }
    if (auto* page = dynamic_cast<UIView*>(view)) {
        // Pages are found by their own class, so a second page of a class would shadow the first.
        auto [it, added] = tables.m_gameObjectNameToUIViews.try_emplace(std::type_index(typeid(*page)), page);
        if (!added) {
            Engine::Log::Error(
                fmt::format("Page {0} was registered but is trying to register ui page", view->GetType().Name));
            // Returning before the view is listed keeps a refused page out of both tables.
            return;
        }
    }
    views.push_back(view);
    tables.m_revision = NextRevision();
}

void Manager::UnregisterView(View* view) {
    if (view == nullptr) return;
    Tables& tables = GetTables();
    auto& views = tables.m_views;
    auto it = std::find(views.begin(), views.end(), view);
    if (it == views.end()) {
        Engine::Log::Error(fmt::format("{0} was not registered but is trying to unregister", view->GetType().Name));
        return;
    }
    // The view must still be whole here: during a base class destructor its most-derived class
    // could no longer be seen, and the page entry would stay behind.
    if (auto* page = dynamic_cast<UIView*>(view)) {
        auto& pages = tables.m_gameObjectNameToUIViews;
        auto entry = pages.find(std::type_index(typeid(*page)));
        if (entry != pages.end() && entry->second == page) pages.erase(entry);
    }
    // Erasing in place keeps the remaining views in registration order, which GetViews and GetView
    // rely on.
    views.erase(it);
    tables.m_revision = NextRevision();
}

}  // namespace OstrelGameCore::Interface
