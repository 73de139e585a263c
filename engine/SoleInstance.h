#pragma once
// The one component of a type that holds a process-wide role (the music player, the loading overlay): the
// first to claim it keeps it; a later one is told to remove itself.

#include "engine/ProcessState.h"
#include "engine/Ref.h"

namespace Engine {

// Which component of type T holds the role; the role is dropped with the rest of the process state.
template <class T>
class SoleInstance {
public:
    // The holder, or null when none is alive.
    static T* Get() { return Singleton<Holder>::Exists() ? Singleton<Holder>::Instance().holder.Get() : nullptr; }
    // Gives the role to `component` unless another live one holds it; whether it now holds it.
    static bool Claim(T* component) {
        T* current = Get();
        if (current != nullptr && current != component) return false;
        Singleton<Holder>::Instance().holder = component;
        return true;
    }
    // Gives the role up, if `component` holds it.
    static void Release(T* component) {
        if (Get() == component && Singleton<Holder>::Exists()) Singleton<Holder>::Instance().holder = nullptr;
    }

private:
    struct Holder {
        Ref<T> holder;
    };
};

}  // namespace Engine
