#include "engine/Guid.h"

#include <gtest/gtest.h>

#include <regex>
#include <set>

#include "engine/ProcessState.h"
#include "engine/Random.h"

namespace Engine {
namespace {

TEST(GuidTest, IsVersionFourInHyphenatedLowerCaseForm) {
    const std::regex form("^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$");
    for (int i = 0; i < 100; ++i) {
        const std::string guid = Guid::NewGuid();
        ASSERT_EQ(guid.size(), 36u);
        ASSERT_TRUE(std::regex_match(guid, form)) << guid;
    }
}

TEST(GuidTest, IsUniqueEvenUnderTheSameGameSeed) {
    std::set<std::string> seen;
    for (int i = 0; i < 1000; ++i) {
        // Seeded runs (every test script) must still give each new profile its own id.
        Random::InitState(5);
        ASSERT_TRUE(seen.insert(Guid::NewGuid()).second);
    }
    ProcessState::TearDown();
}

}  // namespace
}  // namespace Engine
