#pragma once
// Wait routines: C++20 coroutines hosted by a component, resumed by the World after a frame or some seconds.
//
//   Engine::Routine IEWaitForIt() {
//       co_await Engine::NextFrame{};
//       co_await Engine::WaitForSeconds{0.5};
//   }
//   component->StartCoroutine(IEWaitForIt());
//
// Never write a routine as a capturing lambda: the captures die with the lambda, before the routine ends.

#include <coroutine>
#include <cstdint>
#include <exception>
#include <utility>

namespace Engine {

// Resume at the next frame.
struct NextFrame {};

// Resume once this many seconds of frame time have passed.
struct WaitForSeconds {
    double Seconds = 0.0;
};

// What a suspended routine is waiting for.
struct RoutineWait {
    enum class Kind { None, Frame, Seconds };
    Kind kind = Kind::None;
    std::int64_t frame = 0;  // the frame in which the wait began
    double startTime = 0.0;  // the game time at which the wait began
    double seconds = 0.0;
};

// A wait routine; move-only, owns its coroutine until handed to a host.
class Routine {
public:
    struct promise_type {
        RoutineWait wait;
        std::exception_ptr error;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }

        std::suspend_always await_transform(NextFrame);
        std::suspend_always await_transform(WaitForSeconds w);
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& other) noexcept : m_handle(std::exchange(other.m_handle, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Reset();
            m_handle = std::exchange(other.m_handle, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    // Hands the coroutine over (to the World); this object becomes empty.
    Handle Release() { return std::exchange(m_handle, {}); }
    bool Valid() const { return static_cast<bool>(m_handle); }

private:
    explicit Routine(Handle handle) : m_handle(handle) {}
    void Reset() {
        if (m_handle) m_handle.destroy();
        m_handle = {};
    }
    Handle m_handle;
};

}  // namespace Engine
