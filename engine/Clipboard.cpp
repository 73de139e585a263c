/*
 * Routes clipboard calls to the installed functions, or to a string held in one shared state.
 */
#include "engine/Clipboard.h"

#include <utility>

#include "engine/ProcessState.h"

namespace Engine {

namespace {

struct ClipboardState {
    std::string text;
    std::function<bool(const std::string&)> set;
    std::function<std::string()> get;
};

ClipboardState& State() { return Singleton<ClipboardState>::Instance(); }

}  // namespace

bool Clipboard::SetText(const std::string& text) {
    ClipboardState& state = State();
    // An installed setter leaves state.text untouched.
    if (state.set) return state.set(text);
    state.text = text;
    return true;
}

std::string Clipboard::GetText() {
    const ClipboardState& state = State();
    return state.get ? state.get() : state.text;
}

// Pass both functions or neither: with set alone, GetText would still return the old state.text.
void Clipboard::Use(std::function<bool(const std::string&)> set, std::function<std::string()> get) {
    ClipboardState& state = State();
    state.set = std::move(set);
    state.get = std::move(get);
}

}  // namespace Engine
