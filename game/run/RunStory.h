#pragma once
// What the chart of a run tells: its subscribers and money day by day and the few biggest jumps of subscribers,
// each with its cause in the player's words, read from the run's journal or from an ended run in the history.

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace Vexalo {

// One run's story, ready to draw.
class RunStory {
public:
    // A day's standing at its end (the current amounts for the day in progress).
    struct Day {
        int Number = 0;
        int Subs = 0;
        int Money = 0;
    };
    // A single change of subscribers big enough to mark, with its cause in words.
    struct Jump {
        int Day = 0;
        int Before = 0;
        int After = 0;
        std::string Words;
    };
    // Jumps marked at most.
    static constexpr int MAX_JUMPS = 5;

    // The character whose run it is; 0 when unknown.
    int Character = 0;
    // The run's identity as its journal names it.
    std::string RunId;
    // Days in order, one entry a day, led by the run's start as the day before its first (day 0 for a run
    // told from its beginning).
    std::vector<Day> Days;
    // Whether Days carry money (an ended run in the history keeps subscribers alone).
    bool HasMoney = false;
    // The biggest jumps, biggest first.
    std::vector<Jump> Jumps;

    // The story of the last run a journal's lines tell (they may hold one run only, but a reader takes the last
    // header's lines either way).
    static RunStory FromJournal(const std::vector<nlohmann::ordered_json>& lines);
    // The story of the run the journal file in the save folder tells; empty when there is none.
    static RunStory FromJournalFile();
    // The story of an ended run as the history keeps it: its curve of subscribers.
    static RunStory FromHistory(const nlohmann::ordered_json& run);

    // The history's best ended run of a character other than `exceptRun`: most stages passed, then most
    // subscribers at its end; null when it has none.
    static const nlohmann::ordered_json* BestRun(const nlohmann::ordered_json& history, int character,
                                                 const std::string& exceptRun = {});
    // Whether history run `a` ranks before `b`: more stages passed, then more subscribers, then the later end.
    static bool Better(const nlohmann::ordered_json& a, const nlohmann::ordered_json& b);

    // A change line's cause told as the player reads it: "上傳《片名》（美食探店，遇上新聞）+1,234 訂閱".
    static std::string Words(const nlohmann::ordered_json& change);
    // A film type's name as the filming page shows it (the table's key for most).
    static std::string FilmTypeName(const std::string& type);

    // The largest subscriber count of the story, 0 when empty.
    int PeakSubs() const;
    // The most money the run held at a day's end, 0 when empty or kept without money.
    int PeakMoney() const;
    // The last day the story tells, 0 when empty.
    int LastDay() const { return Days.empty() ? 0 : Days.back().Number; }
};

}  // namespace Vexalo
