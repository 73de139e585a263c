/*
 * Turns an awaited wait into a RoutineWait stamped with the current frame and time, then suspends
 * the coroutine for its host to resume.
 */
#include "engine/Routine.h"

#include "engine/Time.h"

namespace Engine {

std::suspend_always Routine::promise_type::await_transform(NextFrame) {
    wait = RoutineWait{RoutineWait::Kind::Frame, Time::FrameCount(), Time::TimeAsDouble(), 0.0};
    return {};
}

std::suspend_always Routine::promise_type::await_transform(WaitForSeconds w) {
    wait = RoutineWait{RoutineWait::Kind::Seconds, Time::FrameCount(), Time::TimeAsDouble(), w.Seconds};
    return {};
}

}  // namespace Engine
