/*
 * Turns a failure, given as text or as a caught exception, into one logged error line.
 */
#include "engine/Barrier.h"

#include <fmt/format.h>

#include "engine/Component.h"
#include "engine/Log.h"

namespace Engine {

void Barrier::Report(const Component* context, std::string_view hook, std::string_view what) {
    std::string where = context != nullptr ? context->Describe() : std::string("engine");
    Log::Error(fmt::format("Exception in {} of {}: {}", hook, where, what));
}

// Rethrowing is how the stored exception's message is reached; error must not be null, since
// rethrow_exception on null is undefined.
void Barrier::Report(const Component* context, std::string_view hook, const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        Report(context, hook, e.what());
    } catch (...) {
        Report(context, hook, "unknown exception");
    }
}

}  // namespace Engine
