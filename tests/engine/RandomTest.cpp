#include "engine/Random.h"

#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <vector>

#include "engine/ProcessState.h"

namespace Engine {
namespace {

class RandomTest : public ::testing::Test {
protected:
    void TearDown() override { ProcessState::TearDown(); }

    // A mix of every kind of draw, so a seed must fix all of them.
    static std::vector<double> Draws(std::uint32_t seed) {
        Random::InitState(seed);
        std::vector<double> draws;
        for (int i = 0; i < 50; ++i) {
            draws.push_back(Random::Range(0, 1000));
            draws.push_back(Random::Range(-1.0f, 1.0f));
            draws.push_back(Random::Value());
        }
        return draws;
    }
};

TEST_F(RandomTest, SameSeedGivesSameSequenceAndOtherSeedsDiffer) {
    const auto first = Draws(42);
    EXPECT_EQ(first, Draws(42));
    EXPECT_NE(first, Draws(43));

    // A torn-down process draws from the seed given afterwards, not from where it left off.
    ProcessState::TearDown();
    EXPECT_EQ(first, Draws(42));
}

// Seeded scripts replay the same game on every machine only while these draws stay the same.
TEST_F(RandomTest, SeededDrawsAreStable) {
    Random::InitState(12345);
    std::vector<int> ints;
    for (int i = 0; i < 5; ++i) ints.push_back(Random::Range(0, 100));
    EXPECT_EQ(ints, (std::vector<int>{90, 81, 85, 53, 84}));
    EXPECT_FLOAT_EQ(Random::Value(), 0.0397594608f);
}

TEST_F(RandomTest, IntegerRangeIncludesLowerAndExcludesUpperBound) {
    struct Case {
        int min, max;
    };
    for (const Case c : {Case{0, 3}, Case{-5, -2}, Case{1, 7}, Case{-1, 1}}) {
        SCOPED_TRACE(::testing::Message() << "[" << c.min << ", " << c.max << ")");
        Random::InitState(7);
        std::map<int, int> counts;
        const int draws = 3000 * (c.max - c.min);
        for (int i = 0; i < draws; ++i) ++counts[Random::Range(c.min, c.max)];
        ASSERT_EQ(counts.size(), static_cast<std::size_t>(c.max - c.min));
        EXPECT_EQ(counts.begin()->first, c.min);
        EXPECT_EQ(counts.rbegin()->first, c.max - 1);
        // Each value about equally often: 3000 expected, well over five standard deviations of slack.
        for (const auto& [value, count] : counts) EXPECT_NEAR(count, 3000, 300) << "value " << value;
    }
}

TEST_F(RandomTest, IntegerRangeEdges) {
    Random::InitState(1);
    EXPECT_EQ(Random::Range(5, 5), 5);
    EXPECT_EQ(Random::Range(5, 3), 5);
    EXPECT_EQ(Random::Range(9, 10), 9);
    // The widest range must not overflow: both signs come up and the upper bound never does.
    bool negative = false, positive = false;
    for (int i = 0; i < 1000; ++i) {
        const int value = Random::Range(INT_MIN, INT_MAX);
        ASSERT_NE(value, INT_MAX);
        negative |= value < 0;
        positive |= value > 0;
    }
    EXPECT_TRUE(negative && positive);
}

TEST_F(RandomTest, RealRangeStaysWithinBothBounds) {
    Random::InitState(3);
    double sum = 0;
    const int draws = 20000;
    for (int i = 0; i < draws; ++i) {
        const float value = Random::Range(2.5f, 7.5f);
        ASSERT_GE(value, 2.5f);
        ASSERT_LE(value, 7.5f);
        sum += value;
        const float reversed = Random::Range(0.3f, 0.1f);
        ASSERT_GE(reversed, 0.1f);
        ASSERT_LE(reversed, 0.3f);
        const float unit = Random::Value();
        ASSERT_GE(unit, 0.0f);
        ASSERT_LE(unit, 1.0f);
    }
    EXPECT_NEAR(sum / draws, 5.0, 0.05);
    EXPECT_EQ(Random::Range(3.25f, 3.25f), 3.25f);
}

TEST_F(RandomTest, UnseededGeneratorStillDraws) {
    const int value = Random::Range(10, 20);
    EXPECT_GE(value, 10);
    EXPECT_LT(value, 20);
}

}  // namespace
}  // namespace Engine
