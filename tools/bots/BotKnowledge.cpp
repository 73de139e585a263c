/*
 * Loads the game's tuning, tables and event prefabs once, then answers lookups and estimates what
 * an event's option is worth, in subscribers. An estimate starts at OptionWorth, which turns
 * command references into an Effect through CommandEffect and prices that Effect with Worth.
 * CommandEffect can come back to itself through letters, clips, tags, skills and triggered events,
 * so a depth counter is handed along to end the loops. References are resolved inside the prefab
 * they came from, which is why each stored event and action keeps its own. The query methods are
 * const and read only what the constructor filled and the Standing passed in.
 */
#include "tools/bots/BotKnowledge.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace Bots {

namespace {

// Throws when the file cannot be opened, and the parser throws on malformed JSON, so a broken
// content folder stops the construction of BotKnowledge instead of leaving it half filled.
nlohmann::json ReadJson(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) throw std::runtime_error("cannot read " + file.string());
    return nlohmann::json::parse(in);
}

// Empty parts are dropped: "3$$7" gives "3" and "7", and an empty text gives no parts at all. The
// constructor relies on this to tell news without a headline.
std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::stringstream in(text);
    std::string part;
    while (std::getline(in, part, separator)) {
        if (!part.empty()) parts.push_back(part);
    }
    return parts;
}

// The literal pieces of a text around its "%name%" placeholders.
std::vector<std::string> LiteralPieces(const std::string& text) {
    // "Hi %name%, welcome" gives "Hi " and ", welcome". Text after an unpaired percent sign is
    // taken for a placeholder and left out.
    std::vector<std::string> pieces;
    std::string current;
    bool inside = false;
    for (char c : text) {
        if (c == '%') {
            // An opening sign ends a literal piece. At a closing sign `current` is already empty,
            // because characters inside a placeholder are not collected.
            if (!inside && !current.empty()) pieces.push_back(current);
            current.clear();
            inside = !inside;
            continue;
        }
        if (!inside) current += c;
    }
    if (!current.empty()) pieces.push_back(current);
    return pieces;
}

}  // namespace

namespace {

// The chance a condition passes, as far as it is a roll, and the tag it waits for.
void ReadCondition(const nlohmann::json& prefab, const std::string& reference, double& chance, std::string& tag) {
    // Works on the caller's values: a condition that does not resolve, or is of another type,
    // leaves both as they were.
    const nlohmann::json* condition = ResolveComponent(prefab, reference);
    if (condition == nullptr) return;
    const std::string type = condition->value("type", "");
    // Multiplied in rather than assigned, so two rolls under an AndCondition combine: 50 and 40
    // percent give 0.5 * 0.4 = 0.2.
    if (type == "Condition_Roll") chance *= condition->value("m_chance", 100.0) / 100.0;
    // Only a condition that requires the tag to be present counts; one that requires its absence
    // is passed over.
    if (type == "Condition_Tag" && condition->value("m_isContains", true)) tag = condition->value("m_tag", "");
    if (type == "AndCondition") {
        ReadCondition(prefab, condition->value("m_conditionA", ""), chance, tag);
        ReadCondition(prefab, condition->value("m_conditionB", ""), chance, tag);
    }
}

}  // namespace

// Follows a reference of the form "Root/Child#Type[index]" and returns the component, or null when
// a part of it does not match. The result points into `prefab`, so it is valid only while that
// object lives unchanged.
const nlohmann::json* ResolveComponent(const nlohmann::json& prefab, const std::string& reference) {
    const auto hash = reference.find('#');
    if (hash == std::string::npos) return nullptr;
    std::string type = reference.substr(hash + 1);
    int index = 0;
    if (const auto open = type.find('['); open != std::string::npos) {
        // std::stoi stops at the closing bracket, so "Type[2]" gives 2. Without brackets the index
        // stays 0, the first component of the type.
        index = std::stoi(type.substr(open + 1));
        type = type.substr(0, open);
    }
    const std::vector<std::string> names = Split(reference.substr(0, hash), '/');
    // The path begins with the prefab's own name, so the walk below starts at the second name.
    if (names.empty() || prefab.value("name", "") != names[0]) return nullptr;
    const nlohmann::json* node = &prefab;
    for (size_t i = 1; i < names.size(); ++i) {
        // Walked in place: the answer points into the prefab.
        const nlohmann::json* next = nullptr;
        const auto children = node->find("children");
        if (children == node->end() || !children->is_array()) return nullptr;
        for (const auto& child : *children) {
            // Among children of the same name the first one is taken.
            if (child.value("name", "") == names[i]) {
                next = &child;
                break;
            }
        }
        if (next == nullptr) return nullptr;
        node = next;
    }
    if (!node->contains("components")) return nullptr;
    for (const auto& component : (*node)["components"]) {
        // The index is lowered only when the type matches, since && stops early. It therefore
        // counts components of this type alone: with [1] the first match is passed and the second
        // returned.
        if (component.value("type", "") == type && index-- == 0) return &component;
    }
    return nullptr;
}

// Reads everything up front. A missing file, a missing events folder or an ID that is not a number
// throws out of the constructor.
BotKnowledge::BotKnowledge(const std::filesystem::path& content) {
    const nlohmann::json tuning = ReadJson(content / "tuning/GameProperties.json");
    for (const auto& stage : tuning["gameStages"]) m_stages.push_back({stage["day"], stage["needSubs"]});
    // The tuning gives coins per subscriber and the estimates need the inverse: 4 becomes 0.25
    // subscribers a coin. The test for a positive value keeps the division from zero and leaves
    // the member's initial value in place.
    if (tuning.value("getSubscribePerMoney", 0) > 0) m_subsPerCoin = 1.0 / tuning["getSubscribePerMoney"].get<int>();
    for (const auto& type : tuning["filmTypeDatas"]) {
        m_filmTypes.push_back(type["Type"]);
        m_iconToType[type["Icon"]] = type["Type"];
    }

    // Needed before the news rows, which name their headlines by ID only.
    std::map<int, std::string> titles;
    for (const auto& row : ReadJson(content / "tables/BreakingNewsTitleData.json"))
        titles[row["ID"]] = row["TitleText"];
    std::map<std::string, std::pair<double, double>> quiet;     // weighted sum, weight
    std::map<std::string, std::pair<double, double>> expected;  // the same over every row
    for (const auto& row : ReadJson(content / "tables/BreakingNewsData.json")) {
        const std::string type = row["Type"];
        // A row stands for the middle of its range: 0.8 to 1.4 counts as 1.1.
        const double middle = (row["Multiply_Min"].get<double>() + row["Multiply_Max"].get<double>()) / 2.0;
        const double weight = row["Weight"].get<double>();
        expected[type].first += middle * weight;
        expected[type].second += weight;
        // The IDs are separated by '$'. A row without any has no headline to show, so it also
        // enters the quiet average.
        const std::vector<std::string> ids = Split(row.value("NewsTitleIDs", ""), '$');
        if (ids.empty()) {
            quiet[type].first += middle * weight;
            quiet[type].second += weight;
        }
        for (const std::string& id : ids) {
            // IDs with no title are skipped. When several rows share a title text, the last one
            // read decides its type and multiplier.
            if (auto it = titles.find(std::stoi(id)); it != titles.end()) m_headlines[it->second] = {type, middle};
        }
    }
    // Weighted mean for the type: middles 1.0 with weight 3 and 2.0 with weight 1 give 5 / 4 =
    // 1.25. Weights that sum to zero give the neutral 1.0.
    for (const auto& [type, sum] : quiet) m_quiet[type] = sum.second > 0 ? sum.first / sum.second : 1.0;
    for (const auto& [type, sum] : expected) m_expected[type] = sum.second > 0 ? sum.first / sum.second : 1.0;

    // The order in which the directory is walked is not specified, so nothing may depend on the
    // order of m_events and m_actions.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(content / "prefabs/Events")) {
        if (entry.path().extension() != ".prefab") continue;
        const nlohmann::json prefab = ReadJson(entry.path());
        // Only components on the prefab's root are looked at for events; conditions, options and
        // commands may sit on its children and are reached by reference.
        for (const auto& component : prefab.value("components", nlohmann::json::array())) {
            if (component.value("type", "") == "GameEvent_DoGameCommand") {
                Action action;
                action.Name = prefab.value("name", "");
                action.TriggerType = component.value("m_triggerType", "");
                action.Group = component.value("m_group", 0);
                const std::string condition = component.value("m_condition", "");
                // Without a condition, Chance and Tag keep the values a new Action starts with.
                if (!condition.empty()) ReadCondition(prefab, condition, action.Chance, action.Tag);
                for (const auto& result : component.value("m_results", nlohmann::json::array())) {
                    std::vector<std::string> commands;
                    for (const auto& command : result.value("commands", nlohmann::json::array()))
                        commands.push_back(command);
                    action.Results.emplace_back(result.value("weight", 1), std::move(commands));
                }
                // The loop's prefab ends with this file, while the commands stored in Results are
                // still references that have to be resolved later, so a copy is kept.
                action.Prefab = prefab;
                m_actions.push_back(std::move(action));
                continue;
            }
            if (component.value("type", "") != "GameEvent_WithOption") continue;
            Event event;
            event.Name = prefab.value("name", "");
            event.TriggerType = component.value("m_triggerType", "");
            event.Group = component.value("m_group", 0);
            event.Pieces = LiteralPieces(component.value("m_content", ""));
            for (const auto& reference : component.value("m_options", nlohmann::json::array())) {
                // Options are references too. One that does not resolve is left out, so Options
                // can be shorter than the prefab's own list.
                const nlohmann::json* option = ResolveComponent(prefab, reference.get<std::string>());
                if (option == nullptr) continue;
                Option parsed;
                parsed.Label = option->value("m_buttonString", "");
                for (const auto& result : option->value("m_results", nlohmann::json::array())) {
                    std::vector<std::string> commands;
                    for (const auto& command : result.value("commands", nlohmann::json::array()))
                        commands.push_back(command);
                    parsed.Results.emplace_back(result.value("weight", 1), std::move(commands));
                }
                event.Options.push_back(std::move(parsed));
            }
            event.Prefab = prefab;
            m_events.push_back(std::move(event));
        }
    }

    // Skills are keyed by name because AddSkill commands name them that way.
    for (const auto& row : ReadJson(content / "tables/SkillData.json"))
        m_skills[row.value("SkillName", "")] = {row.value("EffectTo", ""), row.value("Value", 0)};
    for (const auto& row : ReadJson(content / "tables/OriginalCharacterData.json"))
        m_characters[row["ID"]] = row["Name"];
    for (const auto& row : ReadJson(content / "tables/TalentData.json")) m_talentSkills[row["ID"]] = row["SkillName"];
    for (const auto& row : ReadJson(content / "tables/TalentObjectData.json")) {
        Talent talent;
        talent.DefaultSkill = row.value("DefaultSkillName", "");
        // The order of the IDs in the table is kept. Each must be a number, or std::stoi throws.
        for (const std::string& id : Split(row.value("TalentDatas", ""), '$')) talent.Levels.push_back(std::stoi(id));
        m_talents.push_back(std::move(talent));
    }
}

// An unknown icon gives an empty string.
std::string BotKnowledge::TypeOfIcon(const std::string& sprite) const {
    auto it = m_iconToType.find(sprite);
    return it == m_iconToType.end() ? std::string() : it->second;
}

// Returns null for an unknown title. Otherwise the pointer goes into m_headlines and must not
// outlive this object.
const BotKnowledge::Headline* BotKnowledge::FindHeadline(const std::string& title) const {
    auto it = m_headlines.find(title);
    return it == m_headlines.end() ? nullptr : &it->second;
}

// The mean over news rows that carry no headline. A type without such rows gets 1.0, which changes
// nothing when multiplied.
double BotKnowledge::QuietMultiplier(const std::string& type) const {
    auto it = m_quiet.find(type);
    return it == m_quiet.end() ? 1.0 : it->second;
}

// The mean over all news rows of the type, with and without headlines; 1.0 when the type has none.
double BotKnowledge::ExpectedMultiplier(const std::string& type) const {
    auto it = m_expected.find(type);
    return it == m_expected.end() ? 1.0 : it->second;
}

// Matches shown text, with its placeholders filled in, back to an event. The literal pieces must
// occur in order; "Hi " and ", welcome" match "Hi Ann, welcome" with a length of 12. The result is
// null when nothing matches.
const BotKnowledge::Event* BotKnowledge::FindEvent(const std::string& shownText) const {
    const Event* best = nullptr;
    size_t bestLength = 0;
    for (const Event& event : m_events) {
        size_t at = 0;
        size_t length = 0;
        bool all = true;
        for (const std::string& piece : event.Pieces) {
            const auto found = shownText.find(piece, at);
            if (found == std::string::npos) {
                all = false;
                break;
            }
            // The next search starts behind this piece, so pieces can neither overlap nor match
            // out of order.
            at = found + piece.size();
            length += piece.size();
        }
        // The event with the most literal text wins, so a short general text does not hide a more
        // specific one. An event without literal pieces has length 0 and is never chosen.
        if (all && length > bestLength) {
            best = &event;
            bestLength = length;
        }
    }
    return best;
}

// Evaluates a tree of value components to one expected number. References that do not resolve, and
// unknown types, count as 0.
double BotKnowledge::ValueOf(const nlohmann::json& prefab, const std::string& reference, const Standing& standing,
                             int depth) const {
    const nlohmann::json* source = ResolveComponent(prefab, reference);
    // The depth limit ends references that lead back to themselves.
    if (source == nullptr || depth > 8) return 0.0;
    const std::string type = source->value("type", "");
    if (type == "GetValue_ConstValue") return source->value("m_value", 0.0);
    // A random value counts as the middle of its bounds, which may be computed values themselves:
    // 10 and 30 give 20.
    if (type == "GetValue_Random") {
        return (ValueOf(prefab, source->value("m_min", ""), standing, depth + 1) +
                ValueOf(prefab, source->value("m_max", ""), standing, depth + 1)) /
               2.0;
    }
    if (type == "GetValue_Status") {
        const std::string status = source->value("m_statusType", "");
        if (status == "Subs") return standing.Subs;
        if (status == "Money") return standing.Money;
        if (status == "FilmQuota") return standing.FilmQuota;
        return 0.0;
    }
    if (type == "GetValue_Add") {
        return ValueOf(prefab, source->value("m_valueA", ""), standing, depth + 1) +
               ValueOf(prefab, source->value("m_valueB", ""), standing, depth + 1);
    }
    // Takes a percentage of another value: a base of 200 at 15 gives 30.
    if (type == "GetValue_Persent") {
        return ValueOf(prefab, source->value("m_base", ""), standing, depth + 1) * source->value("m_persent", 0.0) /
               100.0;
    }
    return 0.0;
}

Effect& Effect::operator+=(const Effect& other) {
    Subs += other.Subs;
    Money += other.Money;
    Quota += other.Quota;
    Later += other.Later;
    return *this;
}

// Returns a new Effect and leaves this one as it is; ResultsEffect uses it both to apply weights
// and to divide by their sum.
Effect Effect::Scaled(double factor) const { return {Subs * factor, Money * factor, Quota * factor, Later * factor}; }

double BotKnowledge::LaterCoin(const Standing& standing) const {
    // A coin on a later day buys a share of a later film; more of one while the films go short of money.
    const bool short_ = standing.BestFilm > 0 && standing.Money < standing.BestFilm;
    return m_subsPerCoin * (short_ ? 0.6 : 0.3);
}

double BotKnowledge::Worth(const Effect& effect, const Standing& standing) const {
    // Subscribers count more while the stage's goal is near and not met: they are what passes it.
    double subsWeight = 1.0;
    // With a goal of 1000, 800 subscribers and 2 days left, a gain of 100 counts as 150.
    if (standing.NeedSubs > standing.Subs && standing.DaysLeft <= 3) subsWeight = 1.5;
    double films = effect.Money * m_subsPerCoin;
    // When the standing can price films, money and quota are valued together as the difference
    // they make to today's films. This replaces the flat price per coin, which knows nothing of
    // quota.
    if (standing.Films) {
        const int money = standing.Money + static_cast<int>(std::lround(effect.Money));
        const int quota = standing.FilmQuota + static_cast<int>(std::lround(effect.Quota));
        // A loss may exceed the quota at hand, so it is held at 0 before films are priced with it.
        films = standing.Films(money, std::max(0, quota)) - standing.Films(standing.Money, standing.FilmQuota);
    }
    // Later gains are dropped when only today matters, so what comes on another day has to be put
    // in Later and not in Subs.
    return effect.Subs * subsWeight + films + (standing.TodayOnly ? 0.0 : effect.Later);
}

// The mean effect of one weighted draw: weights 3 and 1 with 10 and 50 subscribers give (30 + 50)
// / 4 = 20. The depth is passed on as it is; callers that go a level deeper add the one.
Effect BotKnowledge::ResultsEffect(const nlohmann::json& prefab,
                                   const std::vector<std::pair<int, std::vector<std::string>>>& results,
                                   const Standing& standing, int depth) const {
    Effect total;
    double weights = 0.0;
    for (const auto& [weight, commands] : results) {
        Effect effect;
        for (const std::string& command : commands) effect += CommandEffect(prefab, command, standing, depth);
        total += effect.Scaled(weight);
        weights += weight;
    }
    return weights > 0 ? total.Scaled(1.0 / weights) : total;
}

// An action worth 40 at a chance of 0.5 and an event whose best option is worth 30 give (20 + 30)
// / 2 = 25. Groups with nothing to trigger give 0.
double BotKnowledge::TriggeredWorth(const std::vector<int>& groups, const Standing& standing, int depth) const {
    // One event of the group comes, drawn evenly among them.
    double total = 0.0;
    int count = 0;
    for (int group : groups) {
        for (const Action& action : m_actions) {
            if (action.TriggerType != "TriggeredByEvent" || action.Group != group) continue;
            const Effect effect = ResultsEffect(action.Prefab, action.Results, standing, depth + 1);
            // An action whose roll can fail still counts as one of the draws, so its chance lowers
            // the total and not the count.
            total += action.Chance * Worth(effect, standing);
            ++count;
        }
        for (const Event& event : m_events) {
            if (event.TriggerType != "TriggeredByEvent" || event.Group != group) continue;
            // The player is taken to pick the best option. Starting from 0 means an event with
            // only harmful options counts as 0, not as a loss.
            double best = 0.0;
            for (const Option& option : event.Options) {
                best =
                    std::max(best, Worth(ResultsEffect(event.Prefab, option.Results, standing, depth + 1), standing));
            }
            total += best;
            ++count;
        }
    }
    return count > 0 ? total / count : 0.0;
}

// Estimates what a skill brings over the rest of the run, in subscribers. Unknown skills and
// effects that are not handled give 0.
double BotKnowledge::SkillWorth(const std::string& name, const Standing& standing, int depth) const {
    const auto it = m_skills.find(name);
    if (it == m_skills.end()) return 0.0;
    const Skill& skill = it->second;
    // The days it works for, less the chance the run ends at an earlier stage.
    const double days = std::max(0, standing.RunDaysLeft) * 0.7;
    const double films = standing.FilmsPerDay;
    // Value is a percentage here: 20 with 100 subscribers an upload, 2 films a day and 7 days
    // gives 0.2 * 100 * 2 * 7 = 280.
    if (skill.EffectTo == "MultiplySubCount") return skill.Value / 100.0 * standing.UploadSubs * films * days;
    if (skill.EffectTo == "AddSubCountWhenUpload") return skill.Value * films * days;
    // The mean of an even draw from 1 to Value: 9 gives 5 a day.
    if (skill.EffectTo == "GainRandomSubCount") return (skill.Value + 1) / 2.0 * days;
    // A prefix test: rfind from position 0 can match only at the start. The effects left after it
    // run an action, found below by its name.
    if (skill.EffectTo.rfind("TriggerSkillOn", 0) != 0) return 0.0;
    double each = 0.0;
    for (const Action& action : m_actions) {
        // For these effects Value is not an amount but the name of the action's prefab, written as
        // a number.
        if (action.Name != std::to_string(skill.Value)) continue;
        const Effect effect = ResultsEffect(action.Prefab, action.Results, standing, depth + 1);
        // Priced by hand instead of through Worth, because the gains are spread over days to come:
        // coins count at the later rate, and a quota step as half an upload.
        each = action.Chance * (effect.Subs + effect.Money * LaterCoin(standing) + effect.Later +
                                effect.Quota * standing.UploadSubs * 0.5);
    }
    // Triggers tied to a film fire once for each film; the others are counted once a day.
    const bool perFilm = skill.EffectTo == "TriggerSkillOnFilmUploaded" || skill.EffectTo == "TriggerSkillOnFilmMade";
    return each * days * (perFilm ? films : 1.0);
}

// Estimates one command, putting gains of today in Subs, Money and Quota and the rest in Later.
// Commands it does not know have no effect.
Effect BotKnowledge::CommandEffect(const nlohmann::json& prefab, const std::string& reference, const Standing& standing,
                                   int depth) const {
    Effect effect;
    const nlohmann::json* command = ResolveComponent(prefab, reference);
    // Ends chains that lead back to themselves, such as an event that triggers its own group. What
    // lies deeper counts as nothing.
    if (command == nullptr || depth > 6) return effect;
    const std::string type = command->value("type", "");
    // Command fields hold references to value components, not numbers. A missing field gives an
    // empty reference and so 0.
    auto value = [&](const char* field) { return ValueOf(prefab, command->value(field, ""), standing, 0); };
    if (type == "GameCommand_Gain") {
        const double amount = value("m_value");
        const std::string to = command->value("m_gainTo", "");
        if (to == "Subs") effect.Subs = amount;
        if (to == "Money") effect.Money = amount;
        if (to == "FilmQuota") effect.Quota = amount;
        // Loyalty above its base turns into that share of the subscribers at the next check.
        if (to == "Loyalty") effect.Later = amount * 0.01 * standing.Subs;
    } else if (type == "GameCommand_AddFilm") {
        effect.Later = value("m_gainSubs");
    } else if (type == "GameCommand_LastMadeFilm") {
        // Two added days on a film of 100 subscribers take away 0.05 * 100 * 2 = 10.
        effect.Later = value("m_addSubCount");
        // A day longer in the making: a little later to meet good news, and some risk of missing the stage.
        effect.Later -= 0.05 * standing.LastFilmSubs * value("m_addDays");
    } else if (type == "GameCommand_LastUploadedFilm") {
        effect.Subs = value("m_addSubCount");
    } else if (type == "GameCommand_Gain_AllFilm") {
        // The amount applies to each waiting film, so it is multiplied by their number; with none
        // waiting the command is worth nothing.
        const std::string to = command->value("m_effectTo", "");
        if (to == "SubCount") effect.Later = value("m_value") * standing.WaitingFilms;
        // A day sooner: the films meet one more day's news and are safer before the stage's end.
        if (to == "RemainingFilmDay")
            effect.Later = -value("m_value") * 0.1 * standing.UploadSubs * standing.WaitingFilms;
    } else if (type == "GameCommand_AddSkill") {
        effect.Later = SkillWorth(command->value("m_skillName", ""), standing, depth);
    } else if (type == "GameCommand_TriggerGameEvent") {
        std::vector<int> groups;
        // Entries that are not numbers are skipped.
        for (const auto& group : command->value("m_group", nlohmann::json::array()))
            if (group.is_number()) groups.push_back(group);
        effect.Later = TriggeredWorth(groups, standing, depth);
    } else if (type == "GameCommand_ShowMailButton" || type == "GameCommand_ShowAD") {
        // A letter is read on a later day; a clip's reward comes once it has been watched.
        const char* field = type == "GameCommand_ShowAD" ? "m_onAdEnded" : "m_gameCommands";
        for (const auto& inner : command->value(field, nlohmann::json::array())) {
            if (!inner.is_string()) continue;
            // The inner commands belong to the same prefab, so it is handed on; the extra depth
            // bounds letters within letters.
            const Effect later = CommandEffect(prefab, inner.get<std::string>(), standing, depth + 1);
            if (type == "GameCommand_ShowAD") {
                effect += later;
            } else {
                // Everything moves into Later, so Worth ignores a letter when only today counts.
                // Coins are turned into subscribers first, because Later has no separate money.
                effect.Later += later.Subs + later.Money * LaterCoin(standing) + later.Later;
            }
        }
    } else if (type == "GameCommand_Tags" && command->value("m_isAdd", true)) {
        // A tag that an event waits for: that event's results, as sure to come as the run is long.
        const std::string tag = command->value("m_tag", "");
        // Finds the actions whose condition waits for this tag, as ReadCondition recorded it when
        // the prefabs were loaded.
        for (const Action& action : m_actions) {
            if (action.Tag != tag) continue;
            const Effect then = ResultsEffect(action.Prefab, action.Results, standing, depth + 1);
            effect.Later += then.Subs + then.Money * LaterCoin(standing) + then.Later;
        }
    } else if (type == "GameCommand_PushNewNews") {
        // Tomorrow's news known: films held or made for it bring a little more.
        effect.Later = 0.1 * standing.UploadSubs * standing.FilmsPerDay;
    }
    return effect;
}

// Prices each result first and averages afterwards, because Worth need not grow evenly with money.
// Weights 3 and 1 with worths of 10 and -20 give (30 - 20) / 4 = 2.5, and the answer can be
// negative.
double BotKnowledge::OptionWorth(const Event& event, const Option& option, const Standing& standing) const {
    double total = 0.0;
    double weights = 0.0;
    for (const auto& [weight, commands] : option.Results) {
        Effect effect;
        for (const std::string& command : commands) effect += CommandEffect(event.Prefab, command, standing, 0);
        total += Worth(effect, standing) * weight;
        weights += weight;
    }
    return weights > 0 ? total / weights : 0.0;
}

std::string BotKnowledge::CharacterName(int id) const {
    auto it = m_characters.find(id);
    return it == m_characters.end() ? std::string() : it->second;
}

// Takes an ID from TalentData, the key under which the constructor stored the skill names; an
// unknown ID gives an empty string.
std::string BotKnowledge::TalentSkill(int levelID) const {
    auto it = m_talentSkills.find(levelID);
    return it == m_talentSkills.end() ? std::string() : it->second;
}

// Returns the index of the first stage that ends on or after the day, so the stages have to be in
// ascending order of Day. With stages ending on days 7, 14 and 21, day 7 gives 0 and day 8 gives
// 1.
int BotKnowledge::StageOfDay(int day) const {
    for (size_t i = 0; i < m_stages.size(); ++i) {
        if (day <= m_stages[i].Day) return static_cast<int>(i);
    }
    // Days beyond the last stage stay in it: day 30 gives 2 in that example. Without stages the
    // answer is 0, which is then not a valid index.
    return m_stages.empty() ? 0 : static_cast<int>(m_stages.size()) - 1;
}

}  // namespace Bots
