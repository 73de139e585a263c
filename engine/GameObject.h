#pragma once
// A scene object: a name, an active flag, a rectangle transform with parent and children, and components.

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/Component.h"

namespace Engine {

class RectTransform;

// An object of the scene tree. Made with Create(), owned by the World, destroyed with Destroy().
class GameObject : public Object {
public:
    // Makes an active object under `parent` (the root when null) with its rectangle transform.
    static GameObject* Create(std::string name, GameObject* parent = nullptr);
    ~GameObject() override;

    RectTransform& GetTransform() const { return *m_transform; }
    GameObject* GetParent() const;
    std::vector<GameObject*> GetChildren() const;
    // The child with this name, or a path of names below this object ("Panel/Start"); null if none.
    GameObject* Find(const std::string& path) const;
    // The path from the root: "Canvas/Title/Start".
    std::string GetPath() const;

    bool ActiveSelf() const { return m_activeSelf; }
    // Whether this object and every ancestor are active; kept until any object's active flag or parent changes.
    bool ActiveInHierarchy() const;
    // Shows or hides the object and its subtree; enable and disable hooks run at once, in tree order.
    void SetActive(bool active);

    // Keeps this root object when another scene is loaded.
    void DontDestroyOnLoad() { m_keepOnLoad = true; }
    bool KeepsOnLoad() const { return m_keepOnLoad; }
    bool IsBeingDestroyed() const { return m_destroyRequested; }

    // Adds a component and runs its creation (and, when active, enable) hooks at once.
    template <class T>
    T* AddComponent();
    Component* AddComponent(const TypeInfo& type);

    // The first component that is a T (or derived), in order of addition; null if none.
    template <class T>
    T* GetComponent() const;
    // The first component whose type is `type` or derives from it.
    Component* GetComponent(const TypeInfo& type) const;
    template <class T>
    std::vector<T*> GetComponents() const;
    // Components of this object and every descendant, in tree order.
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = true) const;
    const std::vector<std::unique_ptr<Component>>& Components() const { return m_components; }

    // For loaders, which run the hooks once a whole file is read: add a component, or set the active flag,
    // without running any hook.
    Component* AddComponentSilently(const TypeInfo& type);
    void SetActiveSilently(bool active);

private:
    friend class World;
    friend class RectTransform;
    friend class SceneLoader;
    template <class T>
    friend class TypeBuilder;
    explicit GameObject(std::string name);

    Component* AttachSilently(std::unique_ptr<Component> component);
    void RunCreationHooks(Component& component);
    // Drops every object's kept shown state (an active flag or a parent changed somewhere in the tree).
    static void ForgetShownStates();

    std::vector<std::unique_ptr<Component>> m_components;
    RectTransform* m_transform = nullptr;
    bool m_activeSelf = true;
    bool m_keepOnLoad = false;
    bool m_destroyRequested = false;
    // ActiveInHierarchy as last worked out, valid while m_shownEpoch is the tree's current epoch.
    mutable bool m_shown = false;
    mutable std::uint64_t m_shownEpoch = 0;
};

template <class T>
T* GameObject::AddComponent() {
    static_assert(std::is_base_of_v<Component, T>);
    return static_cast<T*>(AddComponent(T::StaticType()));
}

template <class T>
T* GameObject::GetComponent() const {
    for (const auto& c : m_components) {
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    }
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> result;
    for (const auto& c : m_components) {
        if (auto* t = dynamic_cast<T*>(c.get())) result.push_back(t);
    }
    return result;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> result;
    if (!includeInactive && !ActiveInHierarchy()) return result;
    for (auto* c : GetComponents<T>()) result.push_back(c);
    for (auto* child : GetChildren()) {
        auto more = child->GetComponentsInChildren<T>(includeInactive);
        result.insert(result.end(), more.begin(), more.end());
    }
    return result;
}

// Asks for an object or component to be destroyed at the end of the current frame.
void Destroy(Object* object);

}  // namespace Engine

template <class T>
T* Engine::Component::GetComponent() const {
    return m_gameObject->GetComponent<T>();
}
