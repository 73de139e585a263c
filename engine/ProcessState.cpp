#include "engine/ProcessState.h"

#include <utility>

namespace Engine {

namespace {

struct Entry {
    std::string name;
    std::function<void()> teardown;
};

std::vector<Entry>& Entries() {
    static std::vector<Entry> entries;
    return entries;
}

}  // namespace

void ProcessState::Register(std::string name, std::function<void()> teardown) {
    Entries().push_back({std::move(name), std::move(teardown)});
}

void ProcessState::TearDown() {
    // A teardown may register new state (a destroyed object touching a manager); keep going until none is left.
    auto& entries = Entries();
    while (!entries.empty()) {
        Entry entry = std::move(entries.back());
        entries.pop_back();
        if (entry.teardown) entry.teardown();
    }
}

std::vector<std::string> ProcessState::Names() {
    std::vector<std::string> names;
    for (const auto& e : Entries()) names.push_back(e.name);
    return names;
}

}  // namespace Engine
