#pragma once
// Integer sums that stop at the ends of the range instead of wrapping round: the game's counts (money,
// subscribers, days) add amounts from content and saves that are only trusted to be numbers.

#include <limits>

namespace Engine {

// Saturating integer arithmetic; all static.
class Saturating {
public:
    // a + b, or the end of the int range it passes.
    static constexpr int Add(int a, int b) {
        int sum = 0;
        if (__builtin_add_overflow(a, b, &sum)) {
            return b > 0 ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min();
        }
        return sum;
    }
    // a - b, or the end of the int range it passes.
    static constexpr int Subtract(int a, int b) {
        int difference = 0;
        if (__builtin_sub_overflow(a, b, &difference)) {
            return b < 0 ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min();
        }
        return difference;
    }
};

}  // namespace Engine
