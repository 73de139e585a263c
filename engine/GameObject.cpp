/*
 * Builds scene objects and answers questions about their tree, whose parent and child links live
 * in the transforms. Whether an object is shown is cached against one global epoch: a change bumps
 * it, and each object works its state out again, ancestors included, when next asked. The silent
 * methods only store a flag or attach a component, while SetActive and AddComponent go on to the
 * World, which runs the hooks.
 */
#include "engine/GameObject.h"

#include "engine/RectTransform.h"
#include "engine/World.h"

namespace Engine {

namespace {

// Bumped whenever an active flag or a parent changes; a shown state kept from an older epoch is worked out again.
std::uint64_t g_shownEpoch = 1;

}  // namespace

GameObject::GameObject(std::string name) { SetName(std::move(name)); }

GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name, GameObject* parent) {
    World& world = World::Instance();
    // The World owns the object from here on, and callers get a borrowed pointer. The constructor
    // is private, so make_unique could not call it.
    GameObject* object = world.Adopt(std::unique_ptr<GameObject>(new GameObject(std::move(name))));
    auto transform = std::make_unique<RectTransform>();
    // Taken before ownership moves into m_components; GetParent and GetChildren use this pointer
    // without a null check.
    object->m_transform = transform.get();
    object->AttachSilently(std::move(transform));
    object->m_transform->SetParent(parent != nullptr ? &parent->GetTransform() : nullptr);
    world.Awaken(*object->m_transform);
    return object;
}

GameObject* GameObject::GetParent() const {
    RectTransform* parent = m_transform->GetParent();
    return parent != nullptr ? &parent->GetGameObject() : nullptr;
}

std::vector<GameObject*> GameObject::GetChildren() const {
    std::vector<GameObject*> children;
    for (auto* t : m_transform->GetChildren()) children.push_back(&t->GetGameObject());
    return children;
}

GameObject* GameObject::Find(const std::string& path) const {
    if (path.empty()) return nullptr;
    auto slash = path.find('/');
    std::string first = path.substr(0, slash);
    for (auto* child : GetChildren()) {
        // Siblings may share a name: with two children "A", the path "A/B" still finds B under the
        // second when the first has none.
        if (child->GetName() != first || child->IsBeingDestroyed()) continue;
        if (slash == std::string::npos) return child;
        if (GameObject* found = child->Find(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

std::string GameObject::GetPath() const {
    const GameObject* parent = GetParent();
    return parent != nullptr ? parent->GetPath() + "/" + GetName() : GetName();
}

bool GameObject::ActiveInHierarchy() const {
    // The epoch starts at 1 and an object's own at 0, so the first call works the state out.
    if (m_shownEpoch == g_shownEpoch) return m_shown;
    const GameObject* parent = GetParent();
    m_shown = m_activeSelf && (parent == nullptr || parent->ActiveInHierarchy());
    m_shownEpoch = g_shownEpoch;
    return m_shown;
}

void GameObject::ForgetShownStates() { ++g_shownEpoch; }

void GameObject::SetActive(bool active) {
    if (m_activeSelf == active) return;
    m_activeSelf = active;
    // Comes before the refresh, or ActiveInHierarchy could answer from the old flag while the
    // subtree is being refreshed.
    ForgetShownStates();
    World::Instance().RefreshSubtree(*this);
}

void GameObject::SetActiveSilently(bool active) {
    m_activeSelf = active;
    ForgetShownStates();
}

Component* GameObject::AddComponent(const TypeInfo& type) {
    Component* component = AddComponentSilently(type);
    if (component != nullptr) RunCreationHooks(*component);
    return component;
}

Component* GameObject::AddComponentSilently(const TypeInfo& type) {
    if (!type.Create) return nullptr;
    return type.Create(*this);
}

Component* GameObject::AttachSilently(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    raw->m_gameObject = this;
    m_components.push_back(std::move(component));
    World::Instance().OnComponentAttached(*raw);
    return raw;
}

void GameObject::RunCreationHooks(Component& component) { World::Instance().Awaken(component); }

Component* GameObject::GetComponent(const TypeInfo& type) const {
    for (const auto& c : m_components) {
        if (c->GetType().IsA(type)) return c.get();
    }
    return nullptr;
}

void Destroy(Object* object) { World::Instance().RequestDestroy(object); }

}  // namespace Engine
