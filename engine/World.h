#pragma once
// The scene tree and the frame loop: owns every object, runs the hooks, routines and deferred destruction.
//
// One frame (Tick), always in this order:
//   1. the clock advances by the frame's duration;
//   2. start pass: Start() of every component that became active and enabled since the last start pass and
//      has not started, in the order they became so (components made during this pass start in it too);
//   3. update pass: Update() of every started, active and enabled component whose class overrides it, in order
//      of creation; components made during the pass are not updated until the next frame;
//   4. routine pass: every routine whose wait is over resumes (routines started this frame wait at least
//      until the next frame for NextFrame, and for WaitForSeconds until that much frame time has passed);
//   5. end of frame: destruction asked for during the frame takes effect: OnDisable, then OnDestroy, then the
//      object is gone and every handle to it reads null.
// Every hook and routine step runs inside the exception barrier.

#include <coroutine>
#include <memory>
#include <string>
#include <vector>

#include "engine/Ref.h"
#include "engine/Routine.h"

namespace Engine {

class Component;
class GameObject;
class Object;
class RectTransform;
class TypeInfo;

// The process's scene tree and frame loop.
class World {
public:
    static World& Instance();
    ~World();

    // Runs one frame of `deltaTime` seconds.
    void Tick(float deltaTime);
    // Runs one frame at the target frame rate.
    void Step();

    // Root objects in order.
    std::vector<GameObject*> Roots() const;
    // The object at a path from the root ("Canvas/Title/Start"); null if none.
    GameObject* Find(const std::string& path) const;
    // Every live object, in order of creation.
    std::vector<GameObject*> Objects() const;
    // Every live component, in order of creation.
    const std::vector<Component*>& AllComponents() const { return m_components; }
    // Every live component that is a `type` or derives from it, in order of creation, found from the table of
    // their types without touching each component.
    std::vector<Component*> ComponentsOfType(const TypeInfo& type) const;

    // Asks for destruction at the end of the frame.
    void RequestDestroy(Object* object);
    // Carries out the destruction asked for so far (the end of a frame; also usable between frames).
    void FlushDestroyed();
    // Destroys every root object not kept across scene loads, at once.
    void UnloadScene();

    void AddRoutine(Component& host, Routine routine);
    void StopRoutines(const Component& host);
    // Routines still running.
    std::size_t RoutineCount() const;

private:
    friend class GameObject;
    friend class Component;
    friend class RectTransform;
    friend class SceneLoader;
    World() = default;

    GameObject* Adopt(std::unique_ptr<GameObject> object);
    void OnComponentAttached(Component& component);
    // Runs Awake if it has not run, then brings the enable state up to date.
    void Awaken(Component& component);
    // Calls OnEnable/OnDisable where a component's active-and-enabled state changed.
    void RefreshEnabled(Component& component);
    void RefreshSubtree(GameObject& object);
    void RootsChanged(RectTransform& transform, bool isRoot);
    // Removes objects and components without running hooks (a failed load, teardown).
    void DropSilently(const std::vector<GameObject*>& objects);
    void Erase(const std::vector<Object*>& dead);
    void RunStartPass();
    void RunUpdatePass();
    void RunRoutinePass();

    struct RoutineSlot {
        Ref<Component> host;
        Routine::Handle handle;
    };
    // Resumes a routine; returns false when it has ended (finished, failed, or its host is gone).
    bool Resume(RoutineSlot& slot);

    std::vector<std::unique_ptr<GameObject>> m_objects;
    std::vector<Component*> m_components;
    // The type of each of m_components, at the same place.
    std::vector<const TypeInfo*> m_componentTypes;
    // The components whose type has per-frame work, in order of creation: all the update pass looks at.
    std::vector<Component*> m_updaters;
    std::vector<RectTransform*> m_roots;
    std::vector<Ref<Component>> m_pendingStart;
    std::vector<Ref<Object>> m_destroyQueue;
    std::vector<RoutineSlot> m_routines;
};

}  // namespace Engine
