#pragma once
// The daily challenge: one run a day that every player gets alike, whatever their device or profile. Its random
// draws come from a seed made from the calendar date, its character is the day's, and the profile's talents sit
// it out. What marks the run as the challenge lives in "DailyChallenge.json" beside the saves, never in them.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace Vexalo::Data {
class GameData;
}

namespace Vexalo {

// All static, main thread only. The file is {"version", "date", "seed", "run", "character", "draws"}: the run it
// marks (the journal's run id), and how many draws the run had made when it was last saved, so a run continued
// after a restart goes on with the same sequence instead of drawing its days again.
class DailyChallenge {
public:
    // The file's name in the save folder.
    static constexpr const char* FILE_NAME = "DailyChallenge.json";
    // The form of the file.
    static constexpr int VERSION = 1;
    // The stored setting that gives the challenge's date instead of the clock's ("2026-12-26").
    static constexpr const char* DATE_SETTING = "Challenge.Date";

    // The day the challenge is played for, "YYYY-MM-DD": the command line's date, else the setting's, else the
    // device's local calendar date.
    static std::string Today();
    // The date the command line gave; empty leaves the choice to the setting and the clock.
    static void SetDate(std::string date);
    // Whether a text is a calendar date written "YYYY-MM-DD".
    static bool IsDate(std::string_view date);
    // The seed of a day's run: a hash of its date, the same everywhere.
    static std::uint32_t SeedOf(std::string_view date);
    // The character of a day's run: the starting characters of the content take their turn, one a day.
    static int CharacterOf(std::string_view date);

    // Seeds the generator for today's run and marks the run about to be made as the challenge; gives the
    // character to start it with, -1 when the content has none.
    static int Begin();
    // The run just begun is set up and journaled: the file marks it.
    static void RunStarted(const Data::GameData& game);
    // A saved run has been taken up again: when the file marks it, the generator goes on where it was saved.
    static void Continued(const Data::GameData& game);
    // The run has been saved: the draws made so far are written beside it.
    static void Saved(const Data::GameData& game);
    // The run is left for the title (`ended` false) or over: the generator goes back to the sequence it had
    // before the challenge; an ended run's mark is removed.
    static void Left(bool ended);

    // Whether the run in progress is a challenge: the profile's talents are then held back.
    static bool InRun();
    // The date of the challenge a run is, empty for any other run; a run ended from the title, never taken up
    // again, is told by the file.
    static std::string DateOf(const Data::GameData& game);
    // The date of the challenge the file marks (the run in progress, when it is one); empty with none.
    static std::string MarkedDate();
    // The best ended run of a day's challenge in the history (most stages passed, then most subscribers).
    static std::optional<nlohmann::ordered_json> BestOf(std::string_view date);
    // The file's path in the save folder.
    static std::filesystem::path Path();
};

}  // namespace Vexalo
