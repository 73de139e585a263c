/*
 * Plays a run whose random sequence and character follow from a date, so the same date and tuning
 * give the same start. Begin takes over the shared generator, RunStarted ties the challenge to a
 * run and writes a mark file, Saved keeps the mark's draw count current, and Left gives the
 * generator back. Continued rebuilds the same state from the mark when a saved run is resumed. The
 * live state is one per process, and its non-empty date is what says that a challenge is on.
 */
#include "game/run/DailyChallenge.h"

#include <chrono>
#include <ctime>
#include <system_error>
#include <utility>

#include <fmt/format.h>

#include "core/GameResourcesManager.h"
#include "core/SavePaths.h"
#include "engine/AtomicFile.h"
#include "engine/JsonParser.h"
#include "engine/Log.h"
#include "engine/ProcessState.h"
#include "engine/Random.h"
#include "engine/Settings.h"
#include "game/data/GameData.h"
#include "game/data/GameProperties.h"
#include "game/run/GameManager.h"
#include "game/run/RunHistory.h"
#include "game/run/RunJournal.h"

namespace Vexalo {

namespace {

using Json = nlohmann::ordered_json;

struct ChallengeState {
    // The command line's date; empty for none.
    std::string dateGiven;
    // The date of the challenge being played; empty while the run in progress (if any) is no challenge.
    std::string date;
    std::uint32_t seed = 0;
    // Empty between Begin and RunStarted; Saved writes no mark during that time.
    std::string runId;
    int character = -1;
    // The draws last written to the file, so a save that drew nothing new writes nothing more.
    std::uint64_t drawsWritten = 0;
    // Where the generator stood before the challenge took it over.
    std::uint32_t seedBefore = 0;
    std::uint64_t drawsBefore = 0;
};

// Makes the state on first use. Methods that only ask or clean up test Exists() first, so they do
// not create it.
ChallengeState& State() { return Engine::Singleton<ChallengeState>::Instance(); }

// Year, month and day of a "YYYY-MM-DD" text, when it is a real date.
struct CivilDate {
    int year = 0;
    int month = 0;
    int day = 0;
};

std::optional<CivilDate> ParseDate(std::string_view text) {
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
    // Gives -1 at the first character that is not a digit; the tests for values below 1 then turn
    // the date away.
    auto number = [&](std::size_t from, std::size_t length) {
        int value = 0;
        for (std::size_t i = from; i < from + length; ++i) {
            if (text[i] < '0' || text[i] > '9') return -1;
            value = value * 10 + (text[i] - '0');
        }
        return value;
    };
    const CivilDate date{number(0, 4), number(5, 2), number(8, 2)};
    if (date.year < 1 || date.month < 1 || date.month > 12 || date.day < 1) return std::nullopt;
    // 2000 is a leap year and 1900 is not, so 2024-02-29 passes (28 + 1 days) and 2023-02-29
    // fails.
    const bool leap = (date.year % 4 == 0 && date.year % 100 != 0) || date.year % 400 == 0;
    constexpr int DAYS_IN_MONTH[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const int days = DAYS_IN_MONTH[date.month - 1] + (date.month == 2 && leap ? 1 : 0);
    if (date.day > days) return std::nullopt;
    return date;
}

// Days from 1970-01-01 to a date of the proleptic Gregorian calendar (negative before it).
long long DayNumber(const CivilDate& date) {
    // Years are counted from March, with January and February belonging to the year before. The
    // leap day then ends the counted year and shifts no later month.
    const long long y = date.year - (date.month <= 2 ? 1 : 0);
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const long long yearOfEra = y - era * 400;
    // Days since 1 March: April 1 gives (153 * 1 + 2) / 5 = 31, and January 1 gives (153 * 10 + 2)
    // / 5 = 306.
    const long long dayOfYear = (153 * (date.month + (date.month > 2 ? -3 : 9)) + 2) / 5 + date.day - 1;
    const long long dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    // An era is 400 years, or 146097 days. For 1970-01-01 the era is 4, the year of the era 369
    // and the day of the era 135080; 584388 + 135080 - 719468 = 0.
    return era * 146097 + dayOfEra - 719468;
}

std::string LocalToday() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
    // The device's time zone decides the day, so the challenge changes at local midnight.
    // localtime_r fills the caller's own struct instead of a shared one.
    localtime_r(&now, &local);
    char text[16];
    std::strftime(text, sizeof text, "%Y-%m-%d", &local);
    return text;
}

// Whether a mark read back has every field in the form written.
bool IsMark(const Json& mark) {
    // The object test comes first because value() throws on anything else. A missing version reads
    // as null, which does not equal VERSION.
    if (!mark.is_object() || mark.value("version", Json()) != DailyChallenge::VERSION) return false;
    const auto date = mark.find("date");
    const auto run = mark.find("run");
    const auto seed = mark.find("seed");
    const auto character = mark.find("character");
    const auto draws = mark.find("draws");
    // The types are checked here because the readers later take the fields without checks, and a
    // wrong type would throw there. The limit on the seed keeps its cast to 32 bits in Continued
    // from losing anything.
    return date != mark.end() && date->is_string() && DailyChallenge::IsDate(date->get<std::string>()) &&
           run != mark.end() && run->is_string() && seed != mark.end() && seed->is_number_unsigned() &&
           seed->get<std::uint64_t>() <= 0xffffffffu && character != mark.end() && character->is_number_integer() &&
           draws != mark.end() && draws->is_number_unsigned();
}

// The file's mark, when there is one of this form.
std::optional<Json> ReadMark() {
    Engine::AtomicFile::Contents contents = Engine::AtomicFile::ReadWhole(DailyChallenge::Path());
    // A file that could not be read, such as one that is not there, gives no mark and no warning;
    // only readable text of the wrong form is logged.
    if (contents.status != Engine::AtomicFile::Contents::Status::Read) return std::nullopt;
    std::optional<Json> mark = Engine::JsonParser::Parse<Json>(contents.text);
    if (!mark.has_value() || !IsMark(*mark)) {
        Engine::Log::Warning(fmt::format("[DailyChallenge] {0} is not a challenge's mark; no run is taken for one",
                                         DailyChallenge::Path().string()));
        return std::nullopt;
    }
    return mark;
}

void WriteMark() {
    ChallengeState& state = State();
    const Json mark{{"version", DailyChallenge::VERSION},
                    {"date", state.date},
                    {"seed", state.seed},
                    {"run", state.runId},
                    {"character", state.character},
                    {"draws", Engine::Random::Draws()}};
    std::string error;
    if (Engine::AtomicFile::Write(DailyChallenge::Path(), mark.dump(), &error)) {
        // Moved on only by a successful write. After a failure Saved still compares with the older
        // count, and writes again when the two differ.
        state.drawsWritten = Engine::Random::Draws();
    } else {
        Engine::Log::Warning(
            fmt::format("[DailyChallenge] cannot write {0}: {1}; a continued challenge may draw "
                        "other days",
                        DailyChallenge::Path().string(), error));
    }
}

// Compares addresses, not contents: a copy of the current game does not count as current.
bool IsCurrent(const Data::GameData& game) {
    const Manager::GameManager* manager = Manager::GameManager::Existing();
    return manager != nullptr && manager->CurrentGame() == &game;
}

}  // namespace

// The date given by SetDate wins over the setting, and the setting over the clock. A setting that
// is no date is logged and passed over.
std::string DailyChallenge::Today() {
    if (Engine::Singleton<ChallengeState>::Exists() && !State().dateGiven.empty()) return State().dateGiven;
    if (Engine::Settings::HasKey(DATE_SETTING)) {
        const std::string set = Engine::Settings::GetString(DATE_SETTING);
        if (IsDate(set)) return set;
        Engine::Log::Warning(
            fmt::format("[DailyChallenge] the setting {0} \"{1}\" is no date (YYYY-MM-DD); the "
                        "clock's date is used",
                        DATE_SETTING, set));
    }
    return LocalToday();
}

void DailyChallenge::SetDate(std::string date) { State().dateGiven = std::move(date); }

bool DailyChallenge::IsDate(std::string_view date) { return ParseDate(date).has_value(); }

std::uint32_t DailyChallenge::SeedOf(std::string_view date) {
    // FNV-1a over the text, then a finishing mix so that neighbouring days start far apart.
    std::uint32_t hash = 2166136261u;
    for (const char c : std::string("vexalo-daily-") + std::string(date)) {
        // The cast keeps the hash the same whether char is signed or not. The multiplications wrap
        // at 32 bits by design of the hash; changing the prefix or a constant would give each date
        // another seed and break continued marks' link to their date.
        hash ^= static_cast<unsigned char>(c);
        hash *= 16777619u;
    }
    hash ^= hash >> 16;
    hash *= 0x85ebca6bu;
    hash ^= hash >> 13;
    hash *= 0xc2b2ae35u;
    hash ^= hash >> 16;
    return hash;
}

int DailyChallenge::CharacterOf(std::string_view date) {
    // The tuning from the resource cache, not from the run manager: the title page asks before one is made.
    const std::shared_ptr<Data::GameProperties> properties =
        OstrelGameCore::Static::GameResourcesManager::LoadResource<Data::GameProperties>(
            Data::GameProperties::RESOURCE_NAME);
    // -1 tells Begin that there is nobody to play with.
    if (properties == nullptr || properties->unlockedCharacterIDs.empty()) return -1;
    const std::optional<CivilDate> civil = ParseDate(date);
    if (!civil.has_value()) return properties->unlockedCharacterIDs.front();
    const auto count = static_cast<long long>(properties->unlockedCharacterIDs.size());
    // Consecutive days take the characters in turn. The remainder of a negative day number is
    // negative in C++, hence the second step: with 3 characters, day -1 gives -1, then 2, a valid
    // index.
    const long long turn = ((DayNumber(*civil) % count) + count) % count;
    return properties->unlockedCharacterIDs[static_cast<std::size_t>(turn)];
}

int DailyChallenge::Begin() {
    // Any challenge still on hands the generator back first. Otherwise the position stored below
    // would be that challenge's own, and the run after this one would draw on from there.
    Left(false);
    ChallengeState& state = State();
    state.date = Today();
    state.seed = SeedOf(state.date);
    state.character = CharacterOf(state.date);
    state.runId.clear();
    // Seed and draw count must be read before InitState replaces them.
    state.seedBefore = Engine::Random::Seed();
    state.drawsBefore = Engine::Random::Draws();
    Engine::Random::InitState(state.seed);
    if (state.character < 0) {
        Engine::Log::Error("[DailyChallenge] the tuning lists no starting character to play the challenge with");
        // The date and the old position are already set, so Left restores the generator and clears
        // the state as for a challenge that was played.
        Left(false);
        return -1;
    }
    return state.character;
}

// Does nothing unless Begin has set a date. The mark is written at once, with the draws made so
// far.
void DailyChallenge::RunStarted(const Data::GameData& game) {
    if (!Engine::Singleton<ChallengeState>::Exists() || State().date.empty()) return;
    ChallengeState& state = State();
    state.runId = RunJournal::RunId(game);
    WriteMark();
}

void DailyChallenge::Continued(const Data::GameData& game) {
    // Run for each continued game, even one that is no challenge, so an earlier challenge's
    // sequence does not carry over into it.
    Left(false);
    const std::optional<Json> mark = ReadMark();
    if (!mark.has_value()) return;
    const std::string runId = RunJournal::RunId(game);
    // The mark belongs to this run only if both run id and character agree. A game without a run
    // id matches no mark, and on a mismatch the generator is left alone.
    if (runId.empty() || mark->value("run", "") != runId || mark->value("character", -1) != game.Character) return;
    ChallengeState& state = State();
    state.date = mark->value("date", "");
    state.seed = static_cast<std::uint32_t>((*mark)["seed"].get<std::uint64_t>());
    state.runId = runId;
    state.character = game.Character;
    state.seedBefore = Engine::Random::Seed();
    state.drawsBefore = Engine::Random::Draws();
    const auto draws = (*mark)["draws"].get<std::uint64_t>();
    Engine::Random::InitState(state.seed);
    // Puts the sequence back where the mark left it: with 40 draws marked, the next one is the
    // 41st of this seed. Draws made after the last mark are thus made again.
    Engine::Random::Discard(draws);
    state.drawsWritten = draws;
}

void DailyChallenge::Saved(const Data::GameData& game) {
    if (!Engine::Singleton<ChallengeState>::Exists()) return;
    const ChallengeState& state = State();
    // Saving a game other than the current one must not touch the mark, because the generator's
    // count belongs to the current run.
    if (state.date.empty() || state.runId.empty() || !IsCurrent(game)) return;
    if (state.drawsWritten != Engine::Random::Draws()) WriteMark();
}

// With `ended` false the file stays, so the challenge can be continued later. The file is removed
// before the state is looked at, since the mark may come from an earlier process that left no
// state here.
void DailyChallenge::Left(bool ended) {
    if (ended) {
        // Whatever run the file marks is over now: only the run in progress is ever marked.
        std::error_code ignored;
        // The error_code form does not throw on a file system error, and a file that is not there
        // is no error.
        std::filesystem::remove(Path(), ignored);
    }
    if (!Engine::Singleton<ChallengeState>::Exists()) return;
    ChallengeState& state = State();
    // Without a challenge there is no stored position, and restoring would reset the generator to
    // seed 0.
    if (state.date.empty()) return;
    // A run after the challenge draws on from where the sequence was, as if the challenge had not been played.
    Engine::Random::InitState(state.seedBefore);
    Engine::Random::Discard(state.drawsBefore);
    // The given date belongs to the process and not to the challenge, so it is carried across the
    // reset.
    std::string dateGiven = std::move(state.dateGiven);
    state = ChallengeState{};
    state.dateGiven = std::move(dateGiven);
}

// Needs both a challenge date and a current game, so it is false while Begin has run but no game
// exists yet.
bool DailyChallenge::InRun() {
    if (!Engine::Singleton<ChallengeState>::Exists() || State().date.empty()) return false;
    const Manager::GameManager* manager = Manager::GameManager::Existing();
    return manager != nullptr && manager->CurrentGame() != nullptr;
}

// Answers from the live state for the current game, and otherwise from the mark, so a saved run
// can be asked about before it is continued. The mark must match as in Continued; no match gives
// an empty text.
std::string DailyChallenge::DateOf(const Data::GameData& game) {
    if (Engine::Singleton<ChallengeState>::Exists() && !State().date.empty() && IsCurrent(game)) return State().date;
    const std::optional<Json> mark = ReadMark();
    if (!mark.has_value()) return {};
    const std::string runId = RunJournal::RunId(game);
    if (runId.empty() || mark->value("run", "") != runId || mark->value("character", -1) != game.Character) return {};
    return mark->value("date", "");
}

std::string DailyChallenge::MarkedDate() {
    const std::optional<Json> mark = ReadMark();
    return mark.has_value() ? mark->value("date", "") : std::string();
}

std::optional<nlohmann::ordered_json> DailyChallenge::BestOf(std::string_view date) {
    std::optional<Json> best;
    const Json history = RunHistory::Read();
    for (const Json& run : history["runs"]) {
        if (run.value("challenge", "") != date) continue;
        // Stages count first and subscribers only break a tie: 5 stages with 100 subscribers beat
        // 4 stages with 9000. Missing fields count as 0.
        const auto rank = [](const Json& r) { return std::pair(r.value("stagesPassed", 0), r.value("subs", 0)); };
        // The strict comparison keeps the run listed first when two rank the same. The run is
        // copied, since `history` ends with this method.
        if (!best.has_value() || rank(run) > rank(*best)) best = run;
    }
    return best;
}

std::filesystem::path DailyChallenge::Path() {
    return std::filesystem::path(OstrelGameCore::Static::SavePaths::GetNewSavePath()) / FILE_NAME;
}

}  // namespace Vexalo
