#pragma once
// How far the numbers of the saved records may go. A damaged or edited save may hold any 32-bit number; each is
// read within these ranges, and the setters keep them there in play, so the day step, the stage check and the
// filming page add two of them without passing the ends of int.

namespace Vexalo::Data {

// The ranges of saved numbers; constants only.
class RecordLimits {
public:
    // Day counts (the run's day, days added to a stage, since the last upload, the streak, a film's days left)
    // stay within this either way: thousands of times any run's length.
    static constexpr int DAYS = 1000000;
    // Amounts (money, subscribers, a film's subscribers, talent points, favorability, loyalty, levels, quota)
    // stay within this either way: two of them still add up within int.
    static constexpr int AMOUNT = 1000000000;
};

}  // namespace Vexalo::Data
