#pragma once
// Reusable copies of template objects, per resource path, for list pages and short effects.
//
// A copy given back is not deactivated: it is moved far out of sight (RECYCLE_OFFSET along its parent's x
// axis) and marked free, and it is moved back to the local origin when it is handed out again, so reusing it
// costs only a position change. Templates are prefab resources loaded through GameResourcesManager and kept
// for the process; copies are never destroyed by the pool, and a copy destroyed by someone else is dropped
// from its path's list the next time that path is asked for.

#include <optional>
#include <string>
#include <typeinfo>

#include "engine/Component.h"
#include "engine/Ref.h"

namespace OstrelGameCore::Static {

// Hands out and takes back copies of prefab resources; all static, main thread only.
class GameObjectPoolManager {
public:
    // One copy the pool made: its component (of the class it was first asked for) and whether it is out.
    struct PoolObject {
        // The copy's component; reads null once the copy has been destroyed.
        Engine::Ref<Engine::Component> MonoBehaviour;
        // Handed out and not yet given back.
        bool Active = false;
    };

    // How far a given-back copy is moved along its parent's x axis, out of sight of every page.
    static constexpr float RECYCLE_OFFSET = 100000.0f;

    // A free copy of the prefab at `resourcePath`, moved to the local origin, or a new copy; T is a component
    // class on the prefab's root object. Null, after the loader's warning and this pool's error, when the
    // prefab cannot be loaded (or copied, or has no T on its root): callers that assume a copy must check.
    template <class T>
    static T* GetUseableObject(const std::string& resourcePath) {
        return dynamic_cast<T*>(GetUseableObject(resourcePath, typeid(T), &FindOnRoot<T>));
    }

    // Gives a copy back: moves it out of sight and marks it free. A component whose object the pool did not
    // make logs "{0} is not created by GameObjectPoolManager" and changes nothing.
    static void Recycle(Engine::Component* obj);
    // Whether the pool made the object `obj` is on (so Recycle can take it back).
    static bool IsPooled(const Engine::Component* obj);

    // Makes a new copy of the prefab at `path` (loading the template on first use), named "name:instanceID"
    // and marked as handed out; nothing after an error in the log when it cannot be made. The copy is not
    // added to any list: GetUseableObject does that.
    template <class T>
    static std::optional<PoolObject> CreateClone(const std::string& path) {
        return CreateClone(path, typeid(T), &FindOnRoot<T>);
    }

private:
    // Finds the component of the class asked for on a copy's root object.
    using ComponentFinder = Engine::Component* (*)(Engine::GameObject&);

    // The ComponentFinder of a component class.
    template <class T>
    static Engine::Component* FindOnRoot(Engine::GameObject& root) {
        return root.GetComponent<T>();
    }

    // GetUseableObject for the class described by `type` and found by `find`.
    static Engine::Component* GetUseableObject(const std::string& resourcePath, const std::type_info& type,
                                               ComponentFinder find);
    // CreateClone for the class described by `type` and found by `find`.
    static std::optional<PoolObject> CreateClone(const std::string& path, const std::type_info& type,
                                                 ComponentFinder find);
    // Whether a copy is gone: destroyed, or due to be destroyed at the end of the frame.
    static bool IsGone(const PoolObject& entry);
};

}  // namespace OstrelGameCore::Static
