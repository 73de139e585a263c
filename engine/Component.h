#pragma once
// The base of every scene component, with the hooks the engine calls and the type table macro.

#include <string>
#include <type_traits>

#include "engine/Object.h"
#include "engine/Ref.h"
#include "engine/TypeInfo.h"

namespace Engine {

class GameObject;
class RectTransform;
class Routine;

// Declares the type-table accessors of a component class; `BaseClass` is its direct base.
// OverridesUpdate tells the frame loop whether the class (or a base below Component) has per-frame work.
#define VEXALO_COMPONENT(Class, BaseClass)                                                 \
public:                                                                                    \
    using Super = BaseClass;                                                               \
    static const ::Engine::TypeInfo& StaticType();                                         \
    const ::Engine::TypeInfo& GetType() const override { return Class::StaticType(); }     \
    static constexpr bool OverridesUpdate() {                                              \
        return !std::is_same_v<decltype(&Class::Update), void (::Engine::Component::*)()>; \
    }                                                                                      \
                                                                                           \
private:

// A piece of behaviour or state attached to a scene object.
//
// Hook order, fixed for every component:
//   Awake     once, when the component is created (for a scene or prefab: after every field of the file is set
//             and every reference resolved, in file order), whether or not its object is active;
//   OnEnable  each time it becomes active and enabled (right after Awake when it already is);
//   Start     once, before its first Update: at the start of the next frame's start pass;
//   Update    every frame while active and enabled, in order of creation;
//   OnDisable each time it stops being active and enabled, and before OnDestroy if it was;
//   OnDestroy once, when the destruction requested by Destroy() takes effect at the end of the frame.
// A component created during a frame's update pass is first updated in the next frame; objects destroyed
// during a frame stay in place (and keep receiving nothing new) until the end of that frame.
class Component : public Object {
public:
    Component() = default;
    ~Component() override = default;

    static const TypeInfo& StaticType();
    virtual const TypeInfo& GetType() const { return StaticType(); }

    GameObject& GetGameObject() const { return *m_gameObject; }
    RectTransform& GetTransform() const;
    // The object's name; components report their object's name, as logs and pools expect.
    const std::string& GetObjectName() const;

    bool GetEnabled() const { return m_enabled; }
    void SetEnabled(bool enabled);
    // For loaders: sets the flag without running hooks (they run when the file's objects are awoken).
    void SetEnabledSilently(bool enabled) { m_enabled = enabled; }
    // Whether the object is active in the hierarchy and this component is enabled.
    bool IsActiveAndEnabled() const;
    // Whether Destroy() has been asked for this component or its object.
    bool IsBeingDestroyed() const { return m_destroyRequested; }

    template <class T>
    T* GetComponent() const;

    // Starts a wait routine hosted by this component; it runs at once up to its first wait and ends when the
    // component is destroyed.
    void StartCoroutine(Routine routine);
    // Ends every routine this component hosts.
    void StopAllCoroutines();

    // A readable name for logs: "Type on 'object/path'".
    std::string Describe() const;

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

private:
    friend class World;
    friend class GameObject;
    GameObject* m_gameObject = nullptr;
    bool m_enabled = true;
    bool m_awoken = false;
    bool m_started = false;
    bool m_startQueued = false;
    bool m_enabledCalled = false;  // OnEnable ran and OnDisable has not run since
    bool m_destroyRequested = false;
};

}  // namespace Engine

// Users of a component nearly always need its object.
#include "engine/GameObject.h"
