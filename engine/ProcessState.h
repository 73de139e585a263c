#pragma once
// The one place that knows every process-wide instance and table, so tests and bots can start from a fresh state.

#include <functional>
#include <string>
#include <typeinfo>
#include <vector>

namespace Engine {

// Registry of teardown actions for process-wide state, run in reverse order of registration.
class ProcessState {
public:
    // Registers an action that drops one piece of process-wide state; `name` is for diagnostics.
    static void Register(std::string name, std::function<void()> teardown);
    // Runs every registered action, newest first, and forgets them. The game itself never calls it.
    static void TearDown();
    // Names of the registered pieces, oldest first.
    static std::vector<std::string> Names();
};

// A process-wide single instance of T, made on first use and dropped by ProcessState::TearDown.
template <class T>
class Singleton {
public:
    static T& Instance() {
        if (s_instance == nullptr) {
            s_instance = new T();
            ProcessState::Register(typeid(T).name(), [] {
                delete s_instance;
                s_instance = nullptr;
            });
        }
        return *s_instance;
    }
    static bool Exists() { return s_instance != nullptr; }

private:
    static inline T* s_instance = nullptr;
};

}  // namespace Engine
