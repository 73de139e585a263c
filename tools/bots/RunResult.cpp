/*
 * Turns a run's result into JSON and back, so that a worker process can hand it over as a line of
 * text; both directions must use the same keys.
 */
#include "tools/bots/RunResult.h"

namespace Bots {

nlohmann::json RunResult::ToJson() const {
    nlohmann::json days = nlohmann::json::array();
    // A day is a bare array of number, subscribers, money and stage; FromJson reads it by
    // position.
    for (const Day& day : Days) days.push_back({day.Number, day.Subs, day.Money, day.Stage});
    // Each inner pair starts with a string, which makes the library build an object and not an
    // array.
    return {{"strategy", Strategy}, {"character", Character}, {"run", Run},
            {"career", CareerRun},  {"days", days},           {"passed", StagesPassed},
            {"last", LastDay},      {"talent", TalentPoints}, {"favorability", Favorability},
            {"presses", Presses},   {"seconds", GameSeconds}, {"counts", Counts},
            {"error", Error}};
}

RunResult RunResult::FromJson(const nlohmann::json& json) {
    RunResult result;
    // at throws on a missing key, so an incomplete record cannot pass as a run of zeros.
    result.Strategy = json.at("strategy");
    result.Character = json.at("character");
    result.Run = json.at("run");
    result.CareerRun = json.at("career");
    for (const auto& day : json.at("days")) result.Days.push_back({day[0], day[1], day[2], day[3]});
    result.StagesPassed = json.at("passed");
    result.LastDay = json.at("last");
    result.TalentPoints = json.at("talent");
    result.Favorability = json.at("favorability");
    result.Presses = json.at("presses");
    result.GameSeconds = json.at("seconds");
    result.Counts = json.at("counts").get<std::map<std::string, std::map<std::string, int>>>();
    result.Error = json.at("error");
    return result;
}

}  // namespace Bots
