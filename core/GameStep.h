#pragma once
// The base of the steps the run manager chains at the end of a day.

#include <functional>

#include "core/IProcessable.h"

namespace Vexalo {

// A step of the game's own chains; each kind of step does its work in Process.
class GameStep : public IProcessable {
public:
    // Runs the step and calls `onDone` once when it has finished.
    void Process(std::function<void()> onDone) override = 0;
};

}  // namespace Vexalo
