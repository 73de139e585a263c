#pragma once
// A step of a chain: does its work and reports when it is over.

#include <functional>

namespace Vexalo {

// A step run by a Processer. Process does the step's work and calls `onCompleted` exactly once when it is over,
// at once or later from a callback (a window closed, an animation ended); an empty `onCompleted` is not called.
class IProcessable {
public:
    virtual ~IProcessable() = default;

    // Runs the step; `onCompleted` is called once when it has finished.
    virtual void Process(std::function<void()> onCompleted) = 0;
};

}  // namespace Vexalo
