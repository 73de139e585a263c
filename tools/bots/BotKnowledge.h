#pragma once
// What an experienced player knows about the game's content: the stage goals, the film types, which film type
// a headline speaks of and how much it moves it, what each answer to an event does, the characters' names and
// the talent tree. Read once from the content folder; the bots decide with it from what the pages show.

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace Bots {

// The numbers an event's answer is weighed against.
struct Standing {
    int Subs = 0;
    int Money = 0;
    int FilmQuota = 0;
    int WaitingFilms = 0;
    // Money the day's films can take at most; money beyond it waits for later days and is worth less.
    // 0 when not known: every coin is worth a film's share.
    int FilmsTake = 0;
};

class BotKnowledge {
public:
    // A stage's last day and subscriber goal.
    struct Stage {
        int Day = 0;
        int NeedSubs = 0;
    };
    // What a headline says about one film type.
    struct Headline {
        std::string Type;
        // The middle of the news' multiplier range.
        double Multiplier = 1.0;
    };
    // One answer to an event, as the panel labels it.
    struct Option {
        std::string Label;
        // The answer's weighted results, each a list of component references into the event's prefab.
        std::vector<std::pair<int, std::vector<std::string>>> Results;
    };
    // An event the panel can show.
    struct Event {
        std::string Name;
        // The pieces of its text between placeholders, which the shown text holds in order.
        std::vector<std::string> Pieces;
        std::vector<Option> Options;
        nlohmann::json Prefab;
    };
    // A talent card: its name on the page and the level ids it climbs through.
    struct Talent {
        std::string DefaultSkill;
        std::vector<int> Levels;
    };

    explicit BotKnowledge(const std::filesystem::path& content);

    const std::vector<Stage>& Stages() const { return m_stages; }
    const std::vector<std::string>& FilmTypes() const { return m_filmTypes; }
    // Base subscribers a coin of a film's budget buys.
    double SubsPerCoin() const { return m_subsPerCoin; }
    // The film type whose icon a picture is; empty when none.
    std::string TypeOfIcon(const std::string& sprite) const;
    // What a headline means; null for a text that is no headline.
    const Headline* FindHeadline(const std::string& title) const;
    // The multiplier a type can expect on a day with no headline about it.
    double QuietMultiplier(const std::string& type) const;
    // The multiplier a type can expect on a day nothing is known about.
    double ExpectedMultiplier(const std::string& type) const;
    // The event whose text the panel shows; null when none matches.
    const Event* FindEvent(const std::string& shownText) const;
    // An answer's worth in subscribers, as far as its effects can be read.
    double OptionWorth(const Event& event, const Option& option, const Standing& standing) const;
    // A character's name by its id; empty when there is none.
    std::string CharacterName(int id) const;
    const std::vector<Talent>& Talents() const { return m_talents; }
    // A talent level's skill name; empty when there is none.
    std::string TalentSkill(int levelID) const;
    // The stage a day belongs to (the last for days after it).
    int StageOfDay(int day) const;

private:
    double CommandWorth(const nlohmann::json& prefab, const std::string& reference, const Standing& standing) const;
    double ValueOf(const nlohmann::json& prefab, const std::string& reference, const Standing& standing,
                   int depth) const;

    std::vector<Stage> m_stages;
    double m_subsPerCoin = 1.0 / 11.0;
    std::vector<std::string> m_filmTypes;
    std::map<std::string, std::string> m_iconToType;
    std::map<std::string, Headline> m_headlines;
    std::map<std::string, double> m_quiet;
    std::map<std::string, double> m_expected;
    std::vector<Event> m_events;
    std::map<int, std::string> m_characters;
    std::vector<Talent> m_talents;
    std::map<int, std::string> m_talentSkills;
};

// The component a reference of the form "Root/Child#Type" or "Root/Child#Type[1]" names inside a prefab; null
// when there is none.
const nlohmann::json* ResolveComponent(const nlohmann::json& prefab, const std::string& reference);

}  // namespace Bots
