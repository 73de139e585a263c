#include "game/run/SavePacer.h"

#include <deque>

#include "engine/ProcessState.h"
#include "game/run/GameUtility.h"

namespace Vexalo {

namespace {

struct PacerState {
    bool on = false;
    // A save file has been written since the frame began.
    bool wrote = false;
    // A waiting save is being made: its own call goes through.
    bool making = false;
    // Flush is making every waiting save: nothing waits.
    bool flushing = false;
    std::deque<SavePacer::Save> waiting;
};

PacerState& State() { return Engine::Singleton<PacerState>::Instance(); }

void Make(SavePacer::Save save) {
    PacerState& state = State();
    state.making = true;
    if (save == SavePacer::Save::Run) {
        GameUtility::SaveGame();
    } else {
        GameUtility::SavePlayer();
    }
    state.making = false;
}

}  // namespace

void SavePacer::SetOn(bool on) {
    if (!on) Flush();
    State().on = on;
}

bool SavePacer::IsOn() { return State().on; }

bool SavePacer::Defer(Save save) {
    PacerState& state = State();
    if (!state.on || state.flushing) return false;
    if (state.making) {
        // The waiting save now being made; what it asks for in turn (the profile again after a new run's first
        // write) waits, as the frame has written a file by then.
        state.making = false;
        return false;
    }
    if (!state.wrote && state.waiting.empty()) return false;
    // The same file twice in a row at the end of the queue is written once, with the later record.
    if (state.waiting.empty() || state.waiting.back() != save) state.waiting.push_back(save);
    return true;
}

void SavePacer::Wrote() { State().wrote = true; }

void SavePacer::BeginFrame() {
    PacerState& state = State();
    state.wrote = false;
    if (state.waiting.empty()) return;
    const Save next = state.waiting.front();
    state.waiting.pop_front();
    Make(next);
}

void SavePacer::Flush() {
    PacerState& state = State();
    if (state.flushing) return;
    state.flushing = true;
    while (!state.waiting.empty()) {
        const Save next = state.waiting.front();
        state.waiting.pop_front();
        Make(next);
    }
    state.flushing = false;
}

int SavePacer::Waiting() { return static_cast<int>(State().waiting.size()); }

}  // namespace Vexalo
