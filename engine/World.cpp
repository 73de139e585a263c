/*
 * Keeps the objects in one owning list and, beside it, raw-pointer lists of components, types,
 * updaters and roots, which Erase must clean before the objects are freed. Attaching a component
 * fills those lists; Awaken and RefreshEnabled then run its hooks and queue it for the start pass
 * of Tick. Destruction is first marked and queued by RequestDestroy, then carried out by
 * FlushDestroyed, which runs the last hooks and hands the dead to Erase. Hooks can call back into
 * the world during a pass, so the passes walk by index and the queues hold Refs.
 */
#include "engine/World.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <unordered_set>

#include "engine/Barrier.h"
#include "engine/CanvasWalk.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/ProcessState.h"
#include "engine/RectTransform.h"
#include "engine/Time.h"
#include "engine/TypeInfo.h"

namespace Engine {

namespace {

World* g_world = nullptr;

// Epsilon for waits counted in frame time: 0.1 s at 60 frames a second takes six frames, not seven.
constexpr double WAIT_EPSILON = 1e-6;

// Parents come before their children: for A with children B and C, and D under B, the list is A,
// B, D, C. FlushDestroyed relies on the front being the object it was asked to destroy.
void CollectSubtree(GameObject& object, std::vector<GameObject*>& out) {
    out.push_back(&object);
    for (auto* child : object.GetChildren()) CollectSubtree(*child, out);
}

}  // namespace

World& World::Instance() {
    if (g_world == nullptr) {
        g_world = new World();
        ProcessState::Register("Engine::World", [] {
            delete g_world;
            // Nulled after the delete, so code that asks for Instance() while the destructor runs
            // gets the dying world and does not build a second one. The next call after this
            // starts an empty world.
            g_world = nullptr;
        });
    }
    return *g_world;
}

World::~World() {
    // Teardown drops the whole tree without hooks: the process state they would touch is going away too.
    for (auto& slot : m_routines) {
        // Routine frames go first, while the hosts and objects their locals may refer to still
        // exist.
        if (slot.handle) slot.handle.destroy();
    }
    m_routines.clear();
    for (auto& object : m_objects) {
        for (auto& c : object->m_components) c->ClearLifeToken();
        object->ClearLifeToken();
    }
    m_components.clear();
    m_componentTypes.clear();
    m_updaters.clear();
    m_roots.clear();
    m_objects.clear();
}

GameObject* World::Adopt(std::unique_ptr<GameObject> object) {
    GameObject* raw = object.get();
    // The list may move its pointers as it grows, but the object itself stays put, so `raw`
    // remains valid until Erase or the destructor frees it.
    m_objects.push_back(std::move(object));
    return raw;
}

void World::OnComponentAttached(Component& component) {
    // An object's transform comes first, and placing the object in the tree tells of it.
    GameObject& object = component.GetGameObject();
    if (&component != &object.GetTransform()) CanvasWalk::ShapeChanged(object);
    m_components.push_back(&component);
    m_componentTypes.push_back(&component.GetType());
    if (component.GetType().HasUpdate) m_updaters.push_back(&component);
}

void World::Awaken(Component& component) {
    if (!component.m_awoken && !component.m_destroyRequested) {
        // Set before the hook, so an Awaken from inside Awake does not run it twice. Awake does
        // not depend on the object being active; only the enable state below does.
        component.m_awoken = true;
        Barrier::Run(&component, "Awake", [&] { component.Awake(); });
    }
    RefreshEnabled(component);
}

void World::RefreshEnabled(Component& component) {
    // The state the component should have is compared with the one its hooks were last told of, so
    // a repeated call with nothing changed runs no hook.
    bool wanted = component.m_awoken && !component.m_destroyRequested && component.IsActiveAndEnabled();
    if (wanted && !component.m_enabledCalled) {
        // Set before OnEnable: if that hook leads to a nested call with the component switched
        // off, the nested call sees it as enabled and runs OnDisable.
        component.m_enabledCalled = true;
        // Queued before OnEnable runs, so components enabled from inside the hook start after this
        // one. m_startQueued keeps a component switched off and on again before the start pass
        // from being queued twice.
        if (!component.m_started && !component.m_startQueued) {
            component.m_startQueued = true;
            m_pendingStart.emplace_back(&component);
        }
        Barrier::Run(&component, "OnEnable", [&] { component.OnEnable(); });
    } else if (!wanted && component.m_enabledCalled) {
        component.m_enabledCalled = false;
        Barrier::Run(&component, "OnDisable", [&] { component.OnDisable(); });
    }
}

void World::RefreshSubtree(GameObject& object) {
    // Copies: a hook may add components or children while we walk.
    std::vector<Component*> components;
    for (auto& c : object.m_components) components.push_back(c.get());
    for (const Ref<Component>& c : std::vector<Ref<Component>>(components.begin(), components.end())) {
        if (c) RefreshEnabled(*c);
    }
    for (auto* child : object.GetChildren()) RefreshSubtree(*child);
}

void World::RootsChanged(RectTransform& transform, bool isRoot) {
    auto it = std::find(m_roots.begin(), m_roots.end(), &transform);
    if (isRoot && it == m_roots.end()) m_roots.push_back(&transform);
    // A root that leaves and comes back is appended, so it moves to the end of the order.
    if (!isRoot && it != m_roots.end()) m_roots.erase(it);
}

std::vector<Component*> World::ComponentsOfType(const TypeInfo& type) const {
    // A few dozen types make up the thousands of components: each is asked once a call.
    struct Known {
        const TypeInfo* Type = nullptr;
        bool Is = false;
    };
    std::array<Known, 64> known{};
    std::vector<Component*> found;
    for (std::size_t i = 0; i < m_componentTypes.size(); ++i) {
        const TypeInfo* t = m_componentTypes[i];
        // A small cache indexed by the type's address: 0x1000 and 0x1400 both land in slot 0 (256
        // % 64 and 320 % 64). Types that share a slot evict each other, which costs another IsA
        // but gives no wrong answer, because slot.Type is compared first.
        Known& slot = known[(reinterpret_cast<std::uintptr_t>(t) >> 4) % known.size()];
        if (slot.Type != t) slot = Known{t, t->IsA(type)};
        if (slot.Is) found.push_back(m_components[i]);
    }
    return found;
}

std::vector<GameObject*> World::Roots() const {
    std::vector<GameObject*> roots;
    for (auto* t : m_roots) roots.push_back(&t->GetGameObject());
    return roots;
}

GameObject* World::Find(const std::string& path) const {
    // For "Canvas/Title/Start" the root's name is "Canvas" and the root's own Find gets
    // "Title/Start". Without a slash, npos as the length takes the whole path.
    auto slash = path.find('/');
    std::string first = path.substr(0, slash);
    for (auto* t : m_roots) {
        GameObject& root = t->GetGameObject();
        // Roots may share a name: when the rest of the path is not found under one, the next is
        // tried.
        if (root.GetName() != first || root.IsBeingDestroyed()) continue;
        if (slash == std::string::npos) return &root;
        if (GameObject* found = root.Find(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

std::vector<GameObject*> World::Objects() const {
    std::vector<GameObject*> objects;
    // Objects marked for destruction are still listed until they are flushed.
    for (const auto& o : m_objects) objects.push_back(o.get());
    return objects;
}

void World::Tick(float deltaTime) {
    Time::BeginFrame(deltaTime);
    RunStartPass();
    RunUpdatePass();
    RunRoutinePass();
    FlushDestroyed();
}

void World::Step() { Tick(Time::FrameDuration()); }

void World::RunStartPass() {
    // The size is read anew each round and entries are fetched by index, because a Start may
    // append to the queue and move its storage.
    for (std::size_t i = 0; i < m_pendingStart.size(); ++i) {
        Component* c = m_pendingStart[i].Get();
        if (c == nullptr || c->m_started) continue;
        // Cleared before the checks below; otherwise a component skipped here could not be queued
        // by RefreshEnabled again.
        c->m_startQueued = false;
        if (!c->IsActiveAndEnabled() || c->m_destroyRequested) continue;  // queued again when next enabled
        // Set before the call, so a Start that throws is not tried again.
        c->m_started = true;
        Barrier::Run(c, "Start", [&] { c->Start(); });
    }
    m_pendingStart.clear();
}

void World::RunUpdatePass() {
    std::size_t count = m_updaters.size();
    // The fixed count leaves out components attached during the pass; the second bound keeps the
    // index in range if an Update shrinks the list.
    for (std::size_t i = 0; i < count && i < m_updaters.size(); ++i) {
        Component* c = m_updaters[i];
        if (!c->m_started || c->m_destroyRequested || !c->IsActiveAndEnabled()) continue;
        Barrier::Run(c, "Update", [&] { c->Update(); });
    }
}

bool World::Resume(RoutineSlot& slot) {
    Component* host = slot.host.Get();
    if (host == nullptr || host->m_destroyRequested) return false;
    auto& promise = slot.handle.promise();
    // Wiped before the step, so a wait left from the last one is not read again.
    promise.wait = RoutineWait{};
    Barrier::Run(host, "routine", [&] { slot.handle.resume(); });
    // The coroutine stores its exception in the promise, so the barrier around resume() does not
    // see it and it is reported here. False leaves destroying the handle to the caller.
    if (promise.error) {
        Barrier::Report(host, "routine", promise.error);
        return false;
    }
    return !slot.handle.done();
}

void World::AddRoutine(Component& host, Routine routine) {
    if (!routine.Valid()) return;
    RoutineSlot slot{Ref<Component>(&host), routine.Release()};
    // The first step runs before this call returns, and only a routine that is still waiting gets
    // a slot. If the host is already marked for destruction, no step runs at all.
    if (!Resume(slot)) {
        slot.handle.destroy();
        return;
    }
    m_routines.push_back(slot);
}

void World::StopRoutines(const Component& host) {
    for (auto& slot : m_routines) {
        if (slot.host.Get() == &host && slot.handle) {
            slot.handle.destroy();
            // Slots are emptied, not erased, so the indexes RunRoutinePass may be walking by keep
            // their meaning; that pass erases them at its end.
            slot.handle = {};
        }
    }
}

std::size_t World::RoutineCount() const {
    return static_cast<std::size_t>(std::count_if(m_routines.begin(), m_routines.end(),
                                                  [](const RoutineSlot& s) { return static_cast<bool>(s.handle); }));
}

void World::RunRoutinePass() {
    std::size_t count = m_routines.size();
    for (std::size_t i = 0; i < count && i < m_routines.size(); ++i) {
        // A copy, because the step may add routines and move the list's storage; for the same
        // reason results are written back through m_routines[i].
        RoutineSlot slot = m_routines[i];
        if (!slot.handle) continue;
        const RoutineWait& wait = slot.handle.promise().wait;
        bool due = true;
        if (wait.kind == RoutineWait::Kind::Frame) due = Time::FrameCount() > wait.frame;
        if (wait.kind == RoutineWait::Kind::Seconds) {
            // A wait of 0.5 s begun at 2.0 is due from about 2.499999 on, but not in the frame it
            // began.
            due =
                Time::FrameCount() > wait.frame && Time::TimeAsDouble() - wait.startTime + WAIT_EPSILON >= wait.seconds;
        }
        Component* host = slot.host.Get();
        // Checked before `due`, so a routine whose host is gone is freed in this pass and not when
        // its wait runs out.
        if (host == nullptr || host->m_destroyRequested) {
            m_routines[i].handle.destroy();
            m_routines[i].handle = {};
            continue;
        }
        if (!due) continue;
        if (!Resume(slot)) {
            // The slot may have been stopped from inside its own step.
            if (m_routines[i].handle) m_routines[i].handle.destroy();
            m_routines[i].handle = {};
        }
    }
    m_routines.erase(
        std::remove_if(m_routines.begin(), m_routines.end(), [](const RoutineSlot& s) { return !s.handle; }),
        m_routines.end());
}

void World::RequestDestroy(Object* object) {
    if (object == nullptr) return;
    if (auto* go = dynamic_cast<GameObject*>(object)) {
        if (go->m_destroyRequested) return;
        std::vector<GameObject*> subtree;
        CollectSubtree(*go, subtree);
        // One queue entry stands for the whole subtree: a later request for a child finds its mark
        // and is dropped. The components are marked only in FlushDestroyed.
        for (auto* o : subtree) o->m_destroyRequested = true;
    } else if (auto* c = dynamic_cast<Component*>(object)) {
        // A RectTransform cannot be destroyed alone; the request is ignored, and it goes with its
        // object.
        if (c->m_destroyRequested || dynamic_cast<RectTransform*>(c) != nullptr) return;
        c->m_destroyRequested = true;
    }
    m_destroyQueue.emplace_back(object);
}

void World::FlushDestroyed() {
    // Hooks may ask for more destruction; those requests land in the emptied queue and are carried
    // out by another round of this call.
    while (!m_destroyQueue.empty()) {
        auto queue = std::move(m_destroyQueue);
        m_destroyQueue.clear();
        std::vector<Object*> dead;
        for (auto& ref : queue) {
            Object* object = ref.Get();
            // Null when an earlier entry took it along, as when an object and then one of its
            // components were queued.
            if (object == nullptr) continue;
            std::vector<Component*> components;
            std::vector<GameObject*> objects;
            if (auto* go = dynamic_cast<GameObject*>(object)) {
                CollectSubtree(*go, objects);
                for (auto* o : objects) {
                    for (auto& c : o->m_components) components.push_back(c.get());
                }
            } else {
                components.push_back(static_cast<Component*>(object));
            }
            // All are marked before the first hook, so no hook can awaken or enable another
            // component of the dying subtree.
            for (auto* c : components) c->m_destroyRequested = true;
            for (auto* c : components) {
                if (c->m_enabledCalled) {
                    c->m_enabledCalled = false;
                    Barrier::Run(c, "OnDisable", [&] { c->OnDisable(); });
                }
            }
            // A separate loop, so the OnDisable calls of the whole subtree come before its first
            // OnDestroy. A component that never awoke gets no OnDestroy.
            for (auto* c : components) {
                if (c->m_awoken) Barrier::Run(c, "OnDestroy", [&] { c->OnDestroy(); });
            }
            for (auto* c : components) {
                // Must come before the token is cleared: StopRoutines finds its slots through
                // host.Get(), which reads null afterwards.
                StopRoutines(*c);
                c->ClearLifeToken();
                dead.push_back(c);
            }
            for (auto* o : objects) {
                o->ClearLifeToken();
                dead.push_back(o);
            }
            // Takes the subtree out of its parent, so a parent later in the queue does not collect
            // it again.
            if (!objects.empty()) objects.front()->GetTransform().Detach();
        }
        Erase(dead);
    }
}

void World::Erase(const std::vector<Object*>& dead) {
    if (dead.empty()) return;
    std::unordered_set<const Object*> gone(dead.begin(), dead.end());
    // The components and their types are kept side by side, in the same order.
    std::size_t kept = 0;
    // Survivors move down in both lists at once: with B gone from A, B, C, C moves to index 1 and
    // `kept` ends at 2.
    for (std::size_t i = 0; i < m_components.size(); ++i) {
        if (gone.count(m_components[i]) != 0) continue;
        m_components[kept] = m_components[i];
        m_componentTypes[kept] = m_componentTypes[i];
        ++kept;
    }
    m_components.resize(kept);
    m_componentTypes.resize(kept);
    m_updaters.erase(
        std::remove_if(m_updaters.begin(), m_updaters.end(), [&](Component* c) { return gone.count(c) != 0; }),
        m_updaters.end());
    // Reads each root's GameObject, so it must run before m_objects frees them below.
    m_roots.erase(std::remove_if(m_roots.begin(), m_roots.end(),
                                 [&](RectTransform* t) { return gone.count(&t->GetGameObject()) != 0; }),
                  m_roots.end());
    // Lone components go first (their objects stay); whole objects take their components with them.
    for (auto& object : m_objects) {
        if (gone.count(object.get()) != 0) continue;
        auto& list = object->m_components;
        list.erase(std::remove_if(list.begin(), list.end(), [&](const auto& c) { return gone.count(c.get()) != 0; }),
                   list.end());
    }
    m_objects.erase(
        std::remove_if(m_objects.begin(), m_objects.end(), [&](const auto& o) { return gone.count(o.get()) != 0; }),
        m_objects.end());
}

// Clears the dead as FlushDestroyed does, but without hooks or queue. Refs to them left in the
// start and destroy queues read null and are skipped there. The pointers passed in must not be
// null.
void World::DropSilently(const std::vector<GameObject*>& objects) {
    std::vector<Object*> dead;
    for (auto* root : objects) {
        std::vector<GameObject*> subtree;
        CollectSubtree(*root, subtree);
        for (auto* o : subtree) {
            o->m_destroyRequested = true;
            for (auto& c : o->m_components) {
                c->m_destroyRequested = true;
                StopRoutines(*c);
                c->ClearLifeToken();
                dead.push_back(c.get());
            }
            o->ClearLifeToken();
            dead.push_back(o);
        }
        root->GetTransform().Detach();
    }
    Erase(dead);
}

void World::UnloadScene() {
    for (auto* root : Roots()) {
        // Only the root is asked, so its answer decides for the whole tree below it. The flush
        // also carries out requests queued earlier, even those under roots that are kept.
        if (!root->KeepsOnLoad()) RequestDestroy(root);
    }
    FlushDestroyed();
}

}  // namespace Engine
