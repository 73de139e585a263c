/*
 * Lends out copies of prefabs by resource path and takes them back for reuse. A request first
 * searches the path's list for a free copy that has the wanted component, and only when there is
 * none is a new one instantiated from a template cached under the same path. Giving back and
 * membership checks start from a component alone, so they scan the lists of all paths and match on
 * the owning game object. The lists hold references, not ownership, so a copy can vanish while its
 * entry remains, and each scan has to allow for that.
 */
#include "core/GameObjectPoolManager.h"

#include <memory>
#include <unordered_map>
#include <vector>

#include <fmt/format.h>

#include "core/GameResourcesManager.h"
#include "engine/Log.h"
#include "engine/Prefab.h"
#include "engine/ProcessState.h"
#include "engine/RectTransform.h"
#include "engine/SceneLoader.h"

namespace OstrelGameCore::Static {

namespace {

// The pool's tables, made on first use and dropped with the rest of the process state.
struct PoolTables {
    // The template loaded for each path, kept once loaded.
    std::unordered_map<std::string, std::shared_ptr<Engine::Prefab>> fileNameToOrgainPrefab;
    // The copies made for each path, in order of creation.
    std::unordered_map<std::string, std::vector<GameObjectPoolManager::PoolObject>> fileNameToPoolObjects;
};

// The tables, made on first use and dropped with the rest of the process state.
PoolTables& Tables() { return Engine::Singleton<PoolTables>::Instance(); }

}  // namespace

// Checks that the tables exist before touching them, so that a mere question does not create them.
// Copies that are out and copies that are free both count.
bool GameObjectPoolManager::IsPooled(const Engine::Component* obj) {
    if (obj == nullptr || !Engine::Singleton<PoolTables>::Exists()) return false;
    const Engine::GameObject* object = &obj->GetGameObject();
    for (const auto& [path, pool] : Tables().fileNameToPoolObjects) {
        for (const PoolObject& entry : pool) {
            const Engine::Component* component = entry.MonoBehaviour.Get();
            if (component != nullptr && &component->GetGameObject() == object) return true;
        }
    }
    return false;
}

void GameObjectPoolManager::Recycle(Engine::Component* obj) {
    if (obj != nullptr && Engine::Singleton<PoolTables>::Exists()) {
        // Any component of a copy gives the copy back, whichever class it was handed out as.
        const Engine::GameObject* object = &obj->GetGameObject();
        for (auto& [path, pool] : Tables().fileNameToPoolObjects) {
            for (PoolObject& entry : pool) {
                // Reads null for a copy destroyed since the last request for its path, because
                // only GetUseableObject prunes the lists.
                const Engine::Component* component = entry.MonoBehaviour.Get();
                if (component == nullptr || &component->GetGameObject() != object) {
                    continue;
                }
                Engine::RectTransform& transform = entry.MonoBehaviour->GetTransform();
                // The offset is added to the current position, so a copy at x = 250 goes to x =
                // 100250. The old position need not be remembered, since reuse resets it to the
                // origin.
                transform.SetLocalPosition(transform.GetLocalPosition() + Engine::Vector3(RECYCLE_OFFSET, 0.0f, 0.0f));
                entry.Active = false;
                return;
            }
        }
    }
    // Reached for a null component, when no tables exist yet, and when no list holds the object.
    Engine::Log::Error(
        fmt::format("{0} is not created by GameObjectPoolManager", obj != nullptr ? obj->Describe() : "null"));
}

// `find` does the actual lookup, while `type` only supplies the class name for error messages.
Engine::Component* GameObjectPoolManager::GetUseableObject(const std::string& resourcePath, const std::type_info& type,
                                                           ComponentFinder find) {
    auto& pools = Tables().fileNameToPoolObjects;
    auto it = pools.find(resourcePath);
    if (it != pools.end()) {
        std::vector<PoolObject>& pool = it->second;
        // Must come before the loop, which dereferences each entry's component without a null
        // check.
        std::erase_if(pool, IsGone);
        for (PoolObject& entry : pool) {
            if (entry.Active) {
                continue;
            }
            // A path asked for as another class than its copies were made for has no free copy of that class.
            Engine::Component* component = find(entry.MonoBehaviour->GetGameObject());
            if (component == nullptr) {
                continue;
            }
            entry.MonoBehaviour->GetTransform().SetLocalPosition(Engine::Vector3(0.0f, 0.0f, 0.0f));
            entry.Active = true;
            // Returns what `find` gave, which can be another component of the same object than the
            // one stored in the entry.
            return component;
        }
    }
    // Also reached when every copy is out, so a path's list grows to the largest number in use at
    // once.
    std::optional<PoolObject> clone = CreateClone(resourcePath, type, find);
    if (!clone.has_value()) {
        return nullptr;
    }
    Engine::Component* component = clone->MonoBehaviour.Get();
    // The list is created only after a copy was made, so a failed request adds no empty list for
    // its path.
    pools[resourcePath].push_back(std::move(*clone));
    return component;
}

std::optional<GameObjectPoolManager::PoolObject> GameObjectPoolManager::CreateClone(const std::string& path,
                                                                                    const std::type_info& type,
                                                                                    ComponentFinder find) {
    auto& templates = Tables().fileNameToOrgainPrefab;
    auto it = templates.find(path);
    if (it == templates.end()) {
        std::shared_ptr<Engine::Prefab> prefab = GameResourcesManager::LoadResource<Engine::Prefab>(path);
        if (prefab == nullptr) {
            Engine::Log::Error(fmt::format("Can't find {0} in {1}, will return null.",
                                           GameResourcesManager::ReadableTypeName(type), path));
            // The failure is not remembered, so the next request for this path tries to load it
            // again.
            return std::nullopt;
        }
        it = templates.emplace(path, std::move(prefab)).first;
    }

    Engine::LoadResult copy = Engine::SceneLoader::Instantiate(*it->second, nullptr);
    if (!copy.Ok() || copy.Roots.empty()) {
        Engine::Log::Error(
            fmt::format("Can't copy {0}, will return null:\n{1}", path, Engine::FormatContentErrors(copy.Errors)));
        return std::nullopt;
    }
    Engine::GameObject* root = copy.Roots.front();
    Engine::Component* component = find(*root);
    if (component == nullptr) {
        Engine::Log::Error(fmt::format("{0} has no {1} on its root object, will return null.", path,
                                       GameResourcesManager::ReadableTypeName(type)));
        // The copy is in no list yet and nobody else would remove it. The template stays cached,
        // so a later request for a class that is on the root can still succeed.
        Engine::Destroy(root);
        return std::nullopt;
    }
    // The instance ID tells copies of one prefab apart: a root named "Row" with ID 42 becomes
    // "Row:42".
    root->SetName(fmt::format("{0}:{1}", root->GetName(), root->GetInstanceID()));
    return PoolObject{component, true};
}

// The null test must come first, as the other two read through the pointer. Copies already marked
// for destruction count as gone, or one could be handed out and then disappear.
bool GameObjectPoolManager::IsGone(const PoolObject& entry) {
    const Engine::Component* component = entry.MonoBehaviour.Get();
    return component == nullptr || component->IsBeingDestroyed() || component->GetGameObject().IsBeingDestroyed();
}

}  // namespace OstrelGameCore::Static
