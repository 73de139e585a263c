// Every test fails on an error line it did not expect: a test that provokes an error holds a LogCapture and
// checks the line, and nothing else may log an error, so a passing run's log is free of them.
#include <gtest/gtest.h>

#include <string>

#include "engine/Log.h"

namespace {

class UnexpectedErrorListener : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override {
        Engine::Log::SetUncapturedErrorHandler(
            [](std::string_view message) { ADD_FAILURE() << "an error no test expected: " << std::string(message); });
    }
    void OnTestEnd(const ::testing::TestInfo&) override { Engine::Log::SetUncapturedErrorHandler(nullptr); }
};

// Registered before main() runs the tests; gtest owns the listener.
const bool REGISTERED = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new UnexpectedErrorListener);
    return true;
}();

}  // namespace
