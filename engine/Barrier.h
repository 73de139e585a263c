#pragma once
// The one place that catches what the game throws: a failing hook, handler or routine step is logged with the
// component's name and the frame goes on.

#include <exception>
#include <stdexcept>
#include <string>
#include <string_view>

namespace Engine {

class Component;

// A programming error for a case the code does not handle ("not implemented").
class NotImplementedError : public std::logic_error {
public:
    explicit NotImplementedError(const std::string& what) : std::logic_error(what) {}
};

// Runs engine-called game code; nothing else in the game catches exceptions.
class Barrier {
public:
    // Runs `action`; if it throws, logs "<hook> of <component>: <what>" as an error and returns false.
    template <class F>
    static bool Run(const Component* context, std::string_view hook, F&& action) {
        try {
            action();
            return true;
        } catch (const std::exception& e) {
            Report(context, hook, e.what());
        } catch (...) {
            Report(context, hook, "unknown exception");
        }
        return false;
    }

    // Logs a caught failure (also used for exceptions carried out of routines).
    static void Report(const Component* context, std::string_view hook, std::string_view what);
    static void Report(const Component* context, std::string_view hook, const std::exception_ptr& error);
};

}  // namespace Engine
