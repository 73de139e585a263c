#pragma once
// Runs a list of steps one after the other, each starting when the one before has reported completion.

#include <cstddef>
#include <functional>
#include <memory>
#include <type_traits>

#include <fmt/format.h>

#include "core/IProcessable.h"
#include "engine/Log.h"

namespace Vexalo {

// Runs the steps of a list in order and reports when the last one is done.
//
// The list is referenced, not copied: the processer reads the owner's container on every run, so the owner
// keeps the container alive (and in place) as long as the processer, usually as a member beside it. The
// container may hold plain pointers to steps, weak handles (Engine::Ref, whose destroyed targets read as
// empty entries), smart pointers, or the steps themselves. An empty entry is logged and skipped.
//
// A step that finishes at once starts the next inside the same call, so a list of immediate steps runs to the
// end, completion callback included, before Start returns.
template <class T>
class Processer {
public:
    // Runs over `items`, which must outlive the processer; an rvalue cannot bind here, so no temporary dangles.
    template <class Container>
    explicit Processer(Container& items)
        : m_count([&items] { return static_cast<std::size_t>(items.size()); }),
          m_at([&items](std::size_t index) -> T* { return StepOf(items[index]); }) {}
    // Not copyable: the steps hold callbacks into this very processer.
    Processer(const Processer&) = delete;
    // Not assignable, for the same reason.
    Processer& operator=(const Processer&) = delete;

    // Runs the whole list from the first step, then `onCompleted` (if set). Ignored while a run is in
    // progress: that caller's `onCompleted` is dropped, never called.
    void Start(std::function<void()> onCompleted) {
        if (m_currentIndex != -1) return;
        m_onDone = std::move(onCompleted);
        RunGameCommands();
    }

    // Advances to the next step; the completion callback handed to every step.
    void RunGameCommands() {
        for (;;) {
            ++m_currentIndex;
            if (static_cast<std::size_t>(m_currentIndex) >= m_count()) {
                // The index goes back to idle only after the callback, so a Start from inside it is ignored.
                std::function<void()> onDone = std::move(m_onDone);
                m_onDone = nullptr;
                std::weak_ptr<int> alive = m_alive;
                if (onDone) onDone();
                if (!alive.expired()) m_currentIndex = -1;
                return;
            }
            T* step = m_at(static_cast<std::size_t>(m_currentIndex));
            if (step == nullptr) {
                Engine::Log::Error(fmt::format("m_processableItems[{0}] == null", m_currentIndex));
                continue;
            }
            // A step may report after its owner (and this processer) is gone; then the report does nothing.
            std::weak_ptr<int> alive = m_alive;
            step->Process([this, alive] {
                if (!alive.expired()) RunGameCommands();
            });
            return;
        }
    }

    // Whether a run is in progress.
    bool IsRunning() const { return m_currentIndex != -1; }

private:
    // The step an entry of the container names, or null for an empty entry.
    template <class Item>
    static T* StepOf(Item& item) {
        if constexpr (std::is_pointer_v<std::remove_cv_t<Item>>) {
            return item;
        } else if constexpr (requires { item.Get(); }) {
            return item.Get();  // a weak handle to a component
        } else if constexpr (requires { item.get(); }) {
            return item.get();  // a smart pointer
        } else {
            return &item;  // a step held by value
        }
    }

    // The number of entries of the referenced container, read afresh at every step.
    std::function<std::size_t()> m_count;
    // The step at an index of the referenced container.
    std::function<T*(std::size_t)> m_at;
    // The completion callback of the current run.
    std::function<void()> m_onDone;
    // The index of the step now running; -1 while idle.
    int m_currentIndex = -1;
    // Expires with the processer, so late reports from steps are dropped.
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};

}  // namespace Vexalo
