#pragma once
// What an experienced player knows about the game's content: the stage goals, the film types, which film type
// a headline speaks of and how much it moves it, what each answer to an event does, the characters' names and
// the talent tree. Read once from the content folder; the bots decide with it from what the pages show.

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace Bots {

// The numbers an event's answer is weighed against: where the run stands when the panel shows.
struct Standing {
    int Subs = 0;
    int Money = 0;
    int FilmQuota = 0;
    int WaitingFilms = 0;
    // Days left in the stage, its goal, and days left until the last stage is judged.
    int DaysLeft = 0;
    int NeedSubs = 0;
    int RunDaysLeft = 0;
    // Films made a day, and what an upload has brought lately.
    double FilmsPerDay = 1.0;
    double UploadSubs = 0.0;
    // The film made last, in subscribers before news.
    double LastFilmSubs = 0.0;
    // The money the day's best film takes; coins short of it are worth more.
    int BestFilm = 0;
    // Subscribers the day's films bring with this money and film quota, money kept for later included. Empty:
    // every coin buys its share of a film.
    std::function<double(int money, int quota)> Films;
    // Only what an answer brings today counts: films in the making, skills and letters are worth nothing.
    bool TodayOnly = false;
};

// What an answer does, in the quantities it is weighed by.
struct Effect {
    double Subs = 0.0;
    double Money = 0.0;
    double Quota = 0.0;
    // Subscribers' worth of what comes on later days: films in the making, skills, letters.
    double Later = 0.0;
    Effect& operator+=(const Effect& other);
    Effect Scaled(double factor) const;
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
        // When it comes: its trigger and group.
        std::string TriggerType;
        int Group = 0;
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
    // What effects are worth in subscribers where the run stands: coins by what today's films make of them,
    // subscribers more when the stage's goal is near and not yet met.
    double Worth(const Effect& effect, const Standing& standing) const;
    // A character's name by its id; empty when there is none.
    std::string CharacterName(int id) const;
    const std::vector<Talent>& Talents() const { return m_talents; }
    // A talent level's skill name; empty when there is none.
    std::string TalentSkill(int levelID) const;
    // The stage a day belongs to (the last for days after it).
    int StageOfDay(int day) const;

private:
    // An event that runs its commands without asking: its chance and weighted results.
    struct Action {
        std::string Name;
        std::string TriggerType;
        int Group = 0;
        // The tag its condition asks for; empty when none.
        std::string Tag;
        double Chance = 1.0;
        std::vector<std::pair<int, std::vector<std::string>>> Results;
        nlohmann::json Prefab;
    };
    // A skill a run can learn: what it changes and by how much.
    struct Skill {
        std::string EffectTo;
        int Value = 0;
    };

    Effect CommandEffect(const nlohmann::json& prefab, const std::string& reference, const Standing& standing,
                         int depth) const;
    Effect ResultsEffect(const nlohmann::json& prefab,
                         const std::vector<std::pair<int, std::vector<std::string>>>& results, const Standing& standing,
                         int depth) const;
    // Subscribers' worth of a skill over the rest of the run.
    double SkillWorth(const std::string& name, const Standing& standing, int depth) const;
    // The expected worth of an event that comes by another's answer; the best answer for one that asks.
    double TriggeredWorth(const std::vector<int>& groups, const Standing& standing, int depth) const;
    double ValueOf(const nlohmann::json& prefab, const std::string& reference, const Standing& standing,
                   int depth) const;
    // Coins that come on a later day, in subscribers.
    double LaterCoin(const Standing& standing) const;

    std::vector<Stage> m_stages;
    double m_subsPerCoin = 1.0 / 11.0;
    std::vector<std::string> m_filmTypes;
    std::map<std::string, std::string> m_iconToType;
    std::map<std::string, Headline> m_headlines;
    std::map<std::string, double> m_quiet;
    std::map<std::string, double> m_expected;
    std::vector<Event> m_events;
    std::vector<Action> m_actions;
    std::map<std::string, Skill> m_skills;
    std::map<int, std::string> m_characters;
    std::vector<Talent> m_talents;
    std::map<int, std::string> m_talentSkills;
};

// The component a reference of the form "Root/Child#Type" or "Root/Child#Type[1]" names inside a prefab; null
// when there is none.
const nlohmann::json* ResolveComponent(const nlohmann::json& prefab, const std::string& reference);

}  // namespace Bots
