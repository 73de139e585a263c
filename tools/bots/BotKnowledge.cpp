#include "tools/bots/BotKnowledge.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace Bots {

namespace {

nlohmann::json ReadJson(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) throw std::runtime_error("cannot read " + file.string());
    return nlohmann::json::parse(in);
}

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
    std::vector<std::string> pieces;
    std::string current;
    bool inside = false;
    for (char c : text) {
        if (c == '%') {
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

const nlohmann::json* ResolveComponent(const nlohmann::json& prefab, const std::string& reference) {
    const auto hash = reference.find('#');
    if (hash == std::string::npos) return nullptr;
    std::string type = reference.substr(hash + 1);
    int index = 0;
    if (const auto open = type.find('['); open != std::string::npos) {
        index = std::stoi(type.substr(open + 1));
        type = type.substr(0, open);
    }
    const std::vector<std::string> names = Split(reference.substr(0, hash), '/');
    if (names.empty() || prefab.value("name", "") != names[0]) return nullptr;
    const nlohmann::json* node = &prefab;
    for (size_t i = 1; i < names.size(); ++i) {
        // Walked in place: the answer points into the prefab.
        const nlohmann::json* next = nullptr;
        const auto children = node->find("children");
        if (children == node->end() || !children->is_array()) return nullptr;
        for (const auto& child : *children) {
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
        if (component.value("type", "") == type && index-- == 0) return &component;
    }
    return nullptr;
}

BotKnowledge::BotKnowledge(const std::filesystem::path& content) {
    const nlohmann::json tuning = ReadJson(content / "tuning/GameProperties.json");
    for (const auto& stage : tuning["gameStages"]) m_stages.push_back({stage["day"], stage["needSubs"]});
    if (tuning.value("getSubscribePerMoney", 0) > 0) m_subsPerCoin = 1.0 / tuning["getSubscribePerMoney"].get<int>();
    for (const auto& type : tuning["filmTypeDatas"]) {
        m_filmTypes.push_back(type["Type"]);
        m_iconToType[type["Icon"]] = type["Type"];
    }

    std::map<int, std::string> titles;
    for (const auto& row : ReadJson(content / "tables/BreakingNewsTitleData.json"))
        titles[row["ID"]] = row["TitleText"];
    std::map<std::string, std::pair<double, double>> quiet;     // weighted sum, weight
    std::map<std::string, std::pair<double, double>> expected;  // the same over every row
    for (const auto& row : ReadJson(content / "tables/BreakingNewsData.json")) {
        const std::string type = row["Type"];
        const double middle = (row["Multiply_Min"].get<double>() + row["Multiply_Max"].get<double>()) / 2.0;
        const double weight = row["Weight"].get<double>();
        expected[type].first += middle * weight;
        expected[type].second += weight;
        const std::vector<std::string> ids = Split(row.value("NewsTitleIDs", ""), '$');
        if (ids.empty()) {
            quiet[type].first += middle * weight;
            quiet[type].second += weight;
        }
        for (const std::string& id : ids) {
            if (auto it = titles.find(std::stoi(id)); it != titles.end()) m_headlines[it->second] = {type, middle};
        }
    }
    for (const auto& [type, sum] : quiet) m_quiet[type] = sum.second > 0 ? sum.first / sum.second : 1.0;
    for (const auto& [type, sum] : expected) m_expected[type] = sum.second > 0 ? sum.first / sum.second : 1.0;

    for (const auto& entry : std::filesystem::recursive_directory_iterator(content / "prefabs/Events")) {
        if (entry.path().extension() != ".prefab") continue;
        const nlohmann::json prefab = ReadJson(entry.path());
        for (const auto& component : prefab.value("components", nlohmann::json::array())) {
            if (component.value("type", "") != "GameEvent_WithOption") continue;
            Event event;
            event.Name = prefab.value("name", "");
            event.Pieces = LiteralPieces(component.value("m_content", ""));
            for (const auto& reference : component.value("m_options", nlohmann::json::array())) {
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

    for (const auto& row : ReadJson(content / "tables/OriginalCharacterData.json"))
        m_characters[row["ID"]] = row["Name"];
    for (const auto& row : ReadJson(content / "tables/TalentData.json")) m_talentSkills[row["ID"]] = row["SkillName"];
    for (const auto& row : ReadJson(content / "tables/TalentObjectData.json")) {
        Talent talent;
        talent.DefaultSkill = row.value("DefaultSkillName", "");
        for (const std::string& id : Split(row.value("TalentDatas", ""), '$')) talent.Levels.push_back(std::stoi(id));
        m_talents.push_back(std::move(talent));
    }
}

std::string BotKnowledge::TypeOfIcon(const std::string& sprite) const {
    auto it = m_iconToType.find(sprite);
    return it == m_iconToType.end() ? std::string() : it->second;
}

const BotKnowledge::Headline* BotKnowledge::FindHeadline(const std::string& title) const {
    auto it = m_headlines.find(title);
    return it == m_headlines.end() ? nullptr : &it->second;
}

double BotKnowledge::QuietMultiplier(const std::string& type) const {
    auto it = m_quiet.find(type);
    return it == m_quiet.end() ? 1.0 : it->second;
}

double BotKnowledge::ExpectedMultiplier(const std::string& type) const {
    auto it = m_expected.find(type);
    return it == m_expected.end() ? 1.0 : it->second;
}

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
            at = found + piece.size();
            length += piece.size();
        }
        if (all && length > bestLength) {
            best = &event;
            bestLength = length;
        }
    }
    return best;
}

double BotKnowledge::ValueOf(const nlohmann::json& prefab, const std::string& reference, const Standing& standing,
                             int depth) const {
    const nlohmann::json* source = ResolveComponent(prefab, reference);
    if (source == nullptr || depth > 8) return 0.0;
    const std::string type = source->value("type", "");
    if (type == "GetValue_ConstValue") return source->value("m_value", 0.0);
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
    if (type == "GetValue_Persent") {
        return ValueOf(prefab, source->value("m_base", ""), standing, depth + 1) * source->value("m_persent", 0.0) /
               100.0;
    }
    return 0.0;
}

double BotKnowledge::CommandWorth(const nlohmann::json& prefab, const std::string& reference,
                                  const Standing& standing) const {
    const nlohmann::json* command = ResolveComponent(prefab, reference);
    if (command == nullptr) return 0.0;
    const std::string type = command->value("type", "");
    // Money buys subscribers at the films' rate; a film's use of the day is worth about a small film; loyalty
    // above its base turns into that share of the subscribers at the next check.
    const double SUBS_PER_COIN = m_subsPerCoin;
    constexpr double SUBS_PER_QUOTA = 90.0;
    if (type == "GameCommand_Gain") {
        const double value = ValueOf(prefab, command->value("m_value", ""), standing, 0);
        const std::string to = command->value("m_gainTo", "");
        if (to == "Subs") return value;
        if (to == "Money") {
            // Coins above what the day's films take only buy films on later days, which have their own
            // money: they are worth a fraction. A cost is paid from those coins first.
            constexpr double SPARE = 0.3;
            if (standing.FilmsTake <= 0) return value * SUBS_PER_COIN;
            const double spare = std::max(0.0, static_cast<double>(standing.Money - standing.FilmsTake));
            const double after = standing.Money + value;
            const double spareAfter = std::max(0.0, after - standing.FilmsTake);
            const double fullBefore = standing.Money - spare;
            const double fullAfter = after - spareAfter;
            return ((fullAfter - fullBefore) + SPARE * (spareAfter - spare)) * SUBS_PER_COIN;
        }
        if (to == "FilmQuota") return value * SUBS_PER_QUOTA;
        if (to == "Loyalty") return value * 0.01 * standing.Subs;
        return 0.0;
    }
    if (type == "GameCommand_AddFilm") return ValueOf(prefab, command->value("m_gainSubs", ""), standing, 0);
    if (type == "GameCommand_Gain_AllFilm" && command->value("m_effectTo", "") == "SubCount")
        return ValueOf(prefab, command->value("m_value", ""), standing, 0) * standing.WaitingFilms;
    return 0.0;
}

double BotKnowledge::OptionWorth(const Event& event, const Option& option, const Standing& standing) const {
    double total = 0.0;
    double weights = 0.0;
    for (const auto& [weight, commands] : option.Results) {
        double worth = 0.0;
        for (const std::string& command : commands) worth += CommandWorth(event.Prefab, command, standing);
        total += worth * weight;
        weights += weight;
    }
    return weights > 0 ? total / weights : 0.0;
}

std::string BotKnowledge::CharacterName(int id) const {
    auto it = m_characters.find(id);
    return it == m_characters.end() ? std::string() : it->second;
}

std::string BotKnowledge::TalentSkill(int levelID) const {
    auto it = m_talentSkills.find(levelID);
    return it == m_talentSkills.end() ? std::string() : it->second;
}

int BotKnowledge::StageOfDay(int day) const {
    for (size_t i = 0; i < m_stages.size(); ++i) {
        if (day <= m_stages[i].Day) return static_cast<int>(i);
    }
    return m_stages.empty() ? 0 : static_cast<int>(m_stages.size()) - 1;
}

}  // namespace Bots
