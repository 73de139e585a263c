#pragma once
// A bot that plays the game through the driver as a player would: it reads what the pages show, presses
// only what a finger could reach, and decides by its strategy. One bot plays one run after another on the
// game booted in this process.

#include <map>
#include <random>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/Driver.h"
#include "tools/bots/BotKnowledge.h"
#include "tools/bots/BotOptions.h"
#include "tools/bots/RunResult.h"

namespace Bots {

class BotPlayer {
public:
    BotPlayer(const BotKnowledge& knowledge, Strategy strategy, unsigned long long seed);

    // Plays one complete run from the title page with the character of that id, back to the title page.
    RunResult PlayRun(int character);
    // On the title page: spends the profile's talent points on the talent page, cheapest level first;
    // returns the skills bought.
    std::vector<std::string> SpendTalentPoints();

private:
    // A button as `dump buttons` lists it.
    struct Button {
        std::string Object;
        std::vector<std::string> Handlers;
    };
    // What a page shows.
    struct Shown {
        std::vector<std::pair<std::string, std::string>> Texts;   // path, text
        std::vector<std::pair<std::string, std::string>> Images;  // path, sprite
        std::vector<std::string> Pressable;                       // paths of pressable, reachable buttons
    };
    // A film on the storage page.
    struct FilmRow {
        std::string Title;
        std::string Type;
        int Subs = 0;
        int RemainingDays = 0;
        std::string Upload;  // the upload button's path, empty while it is being made
        std::string Skip;    // the skip button's path
    };
    // A support item on the filming page.
    struct Item {
        int Cost = 0;
        int MinPay = 0;
        int Limit = 0;
    };
    // The top bar's numbers.
    struct Top {
        int Money = 0;
        int Subs = 0;
        int DaysLeft = 0;
        int Quota = 0;
    };
    // Where Settle left the game.
    enum class Place { DayBar, Title, Select };

    nlohmann::ordered_json Run(const std::string& command);
    bool Press(const std::string& target);
    void Wait(double seconds);
    std::vector<Button> Buttons();
    static const Button* FindHandler(const std::vector<Button>& buttons, const std::string& handler);
    Shown Page(const std::string& page);
    static std::string TextEndingWith(const Shown& shown, const std::string& suffix);
    Top ReadTop();

    // Answers whatever covers the day until the day's bar, the title or the character page is back.
    Place Settle();
    void AnswerEvent();
    void ReadNews();
    void ReadMessage(const std::string& text);
    void ObserveDay();
    void ChooseCharacter(int character);

    void PlayDay();
    void PlayRandomDay();
    void PlayGreedyDay();
    void PlayCarefulDay();
    void NextDay();
    // Counts how the day ends: with money the day's films could not take, or kept by choice.
    void CountDayEnd(const Top& top);

    std::vector<FilmRow> OpenStorage();
    // Uploads the films that are done (careful play holds some for better news); returns the films last
    // seen on the storage page, which is left open when asked.
    std::vector<FilmRow> UploadFinished(bool holdForNews, const Top& top, bool keepOpen = false);
    bool MakeFilm(int typeIndex, int itemIndex, int budget);
    void ReadItems();
    void WorkPartTime();
    double PartTimeWorth();
    // The best subscribers a day's films can bring with `money` and `quota`, choosing the items (first of
    // `plan`) and budgets (second).
    double PlanFilms(int money, int quota, double multiplier, std::vector<std::pair<int, int>>& plan) const;
    bool Refused(int item) const;
    double TodayMultiplier(const std::string& type) const;
    double TomorrowMultiplier(const std::string& type) const;
    int BestTypeToday() const;

    const BotKnowledge& m_knowledge;
    Strategy m_strategy;
    std::mt19937_64 m_random;
    App::Driver m_driver;
    RunResult m_result;

    bool m_runEnded = false;
    int m_failedNeed = -1;
    int m_lastDay = -1;
    int m_lastSubs = 0;
    std::vector<Item> m_items;
    // Items the filming page refused, with the subscribers the channel had then.
    std::map<int, int> m_refusedAt;
    std::map<std::string, double> m_today;
    std::map<std::string, double> m_tomorrow;
    bool m_tomorrowKnown = false;
    bool m_predicted = false;
    std::map<std::string, int> m_heldDays;
    int m_nextType = 0;
    // What a part-time shift is expected to pay today; below 0 until looked at.
    double m_partTimeWorth = -1.0;
    int m_presses = 0;
    // What uploads have brought lately, the film made last, the films in storage and the day's film quota.
    double m_uploadSubs = 0.0;
    double m_lastFilmSubs = 0.0;
    int m_waitingFilms = 0;
    int m_dayQuota = 0;
    // The day whose best film type was counted.
    int m_newsCountedDay = -1;
};

}  // namespace Bots
