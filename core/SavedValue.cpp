/*
 * Does the type-independent work behind the SavedValue templates: key paths, failure messages,
 * range checks and rounding. Readers push a key or index, then cut the path back to the returned
 * mark on success; after a failure it stays as it was.
 */
#include "core/SavedValue.h"

#include <array>
#include <charconv>
#include <cmath>

#include <fmt/format.h>

namespace OstrelGameCore::Static {

std::size_t SavedValue::PushKey(ReadState& state, std::string_view key) {
    const std::size_t mark = state.Path.size();
    if (!state.Path.empty()) {
        state.Path += '.';
    }
    state.Path += key;
    return mark;
}

std::size_t SavedValue::PushIndex(ReadState& state, std::size_t index) {
    const std::size_t mark = state.Path.size();
    state.Path += fmt::format("[{}]", index);
    return mark;
}

bool SavedValue::Fail(ReadState& state, std::string_view what) {
    state.Error = state.Path.empty() ? std::string(what) : fmt::format("{}: {}", state.Path, what);
    return false;
}

bool SavedValue::FailType(ReadState& state, std::string_view expected, const nlohmann::ordered_json& node) {
    return Fail(state, fmt::format("expected {}, found {}", expected, node.type_name()));
}

bool SavedValue::ReadInteger(const nlohmann::ordered_json& node, std::int64_t min, std::int64_t max, std::int64_t& out,
                             ReadState& state) {
    // Tested first because is_number_integer also holds for unsigned nodes, and reading those as
    // signed could turn a huge number negative.
    if (node.is_number_unsigned()) {
        const auto number = node.get<std::uint64_t>();
        if (number > static_cast<std::uint64_t>(max)) {
            return Fail(state, fmt::format("number {} is out of range", number));
        }
        out = static_cast<std::int64_t>(number);
        return true;
    }
    if (node.is_number_integer()) {
        const auto number = node.get<std::int64_t>();
        if (number < min || number > max) {
            return Fail(state, fmt::format("number {} is out of range", number));
        }
        out = number;
        return true;
    }
    if (node.is_number_float()) {
        const double rounded = RoundHalfToEven(node.get<double>());
        // max + 1 is a power of two: a double holds it exactly (max itself rounds up to it for 64 bits, and
        // adding 1 then changes nothing).
        const double limit = static_cast<double>(max) + 1.0;
        // Written as a negated test so that NaN fails too. With max 255 the limit is 256: 255.4
        // rounds to 255 and passes, 255.5 rounds to 256 and fails.
        if (!(rounded >= static_cast<double>(min) && rounded < limit)) {
            return Fail(state, fmt::format("number {} is out of range", node.dump()));
        }
        out = static_cast<std::int64_t>(rounded);
        return true;
    }
    return FailType(state, "a number", node);
}

bool SavedValue::ReadFloating(const nlohmann::ordered_json& node, bool forFloat, double& out, ReadState& state) {
    if (!node.is_number()) {
        return FailType(state, "a number", node);
    }
    const double number = node.get<double>();
    // Checked before the caller narrows to float; infinity fails here as well.
    if (forFloat && std::fabs(number) > static_cast<double>(std::numeric_limits<float>::max())) {
        return Fail(state, fmt::format("number {} is out of range", node.dump()));
    }
    out = number;
    return true;
}

double SavedValue::FloatToDocument(float value) {
    // Infinity and NaN pass through unchanged, leaving AppendText to refuse them.
    if (!std::isfinite(value)) {
        return static_cast<double>(value);
    }
    std::array<char, 32> buffer{};
    // Without a precision, to_chars gives the fewest digits that read back as the same float;
    // parsing those as a double avoids the tail a plain cast would show.
    const auto written = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    double widened = 0.0;
    std::from_chars(buffer.data(), written.ptr, widened);
    return widened;
}

double SavedValue::RoundHalfToEven(double value) {
    const double nearest = std::round(value);
    if (std::fabs(value - std::trunc(value)) == 0.5) {
        // std::round takes halves away from zero, so a half is rounded at half its size and
        // doubled: 2.5 gives 1.25, 1, then 2; 3.5 gives 1.75, 2, then 4.
        return 2.0 * std::round(value / 2.0);
    }
    return nearest;
}

}  // namespace OstrelGameCore::Static
