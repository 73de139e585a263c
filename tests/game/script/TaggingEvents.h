#pragma once
// Fixture events for the tests of when events fire: each tags the run with its own name, so the run's tags tell
// which events played and in what order.

#include <string>

#include "game/data/GameData.h"

namespace VexaloTest {

// An event that acts at once and tags the run with its own name. `fields` are more of its fields.
inline std::string TaggingEvent(const std::string& name, const std::string& fields) {
    return R"({"name": ")" + name + R"(", "components": [
                {"type": "GameEvent_DoGameCommand", )" +
           fields + R"(, "m_results": [{"weight": 1, "commands": [")" + name + R"(#GameCommand_Tags"]}]},
                {"type": "GameCommand_Tags", "m_tag": ")" +
           name + R"("}]})";
}

// The run's tags, in order, joined by spaces.
inline std::string TagsOf(const Vexalo::Data::GameData& run) {
    std::string tags;
    for (const std::string& tag : run.Tags) tags += (tags.empty() ? "" : " ") + tag;
    return tags;
}

}  // namespace VexaloTest
