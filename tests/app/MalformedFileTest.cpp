// Every kind of damaged file the game can meet where it keeps its own files (the profile, the run, the
// settings) and in its content (a table), each met the way a player meets it: by starting the game, pressing
// start, and checking the content. Never a crash; a file the game cannot use is kept aside under a new name and
// the game goes on as if nothing had been saved; a bad content file is reported with its file and place.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/ContentChecker.h"
#include "engine/Log.h"
#include "engine/ProcessState.h"
#include "engine/Settings.h"
#include "game/ui/SelectCharacterUIPage.h"
#include "tests/engine/TemporaryFolder.h"
#include "tests/game/run/RunSceneTest.h"

namespace {

using Engine::Testing::TemporaryFolder;
using Json = nlohmann::ordered_json;

// What becomes of a damaged file.
enum class Outcome {
    // Read as usual: what is wrong in it is something a reader can pass over (an unknown or missing key).
    Read,
    // Kept aside under a new name; the game goes on without it.
    KeptAside,
};

// One kind of damage, done to the written text of a file; `number` is the key of an int member at the top,
// `nested` the JSON pointer of an int member one record down, `list` that of a list of texts.
struct Damage {
    const char* name;
    std::function<std::string(const std::string& text, const std::string& number, const std::string& nested,
                              const std::string& list)>
        make;
    Outcome save;      // for the profile and the run
    Outcome settings;  // for the settings
    // A folder is put at the file's place instead (holding a file of the damaged text).
    bool folder = false;
};

// The whole text of a file.
std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The text with the value at `pointer` replaced by raw JSON text (which may be no valid JSON at all).
std::string WithRaw(const std::string& text, const std::string& pointer, const std::string& raw) {
    Json document = Json::parse(text);
    document[Json::json_pointer(pointer)] = "@RAW@";
    std::string written = document.dump();
    written.replace(written.find("\"@RAW@\""), 7, raw);
    return written;
}
std::string WithValue(const std::string& text, const std::string& pointer, const Json& value) {
    Json document = Json::parse(text);
    document[Json::json_pointer(pointer)] = value;
    return document.dump();
}

const std::vector<Damage>& Damages() {
    using T = const std::string&;
    static const std::vector<Damage> damages{
        {"truncated", [](T text, T, T, T) { return text.substr(0, text.size() / 2); }, Outcome::KeptAside,
         Outcome::KeptAside},
        {"empty", [](T, T, T, T) { return std::string(); }, Outcome::KeptAside, Outcome::KeptAside},
        {"a text for a number", [](T text, T number, T, T) { return WithValue(text, "/" + number, "5"); },
         Outcome::KeptAside, Outcome::Read},
        {"an object for a number", [](T text, T number, T, T) { return WithValue(text, "/" + number, Json::object()); },
         Outcome::KeptAside, Outcome::Read},
        {"a number for a list", [](T text, T, T, T list) { return WithValue(text, list, 3); }, Outcome::KeptAside,
         Outcome::Read},
        {"beyond int", [](T text, T number, T, T) { return WithValue(text, "/" + number, 2147483648LL); },
         Outcome::KeptAside, Outcome::Read},
        {"negative", [](T text, T number, T, T) { return WithValue(text, "/" + number, -5); }, Outcome::Read,
         Outcome::Read},
        // A number beyond a double's range is an out-of-range error of the parser, not a parse error.
        {"1e400", [](T text, T number, T, T) { return WithRaw(text, "/" + number, "1e400"); }, Outcome::KeptAside,
         Outcome::KeptAside},
        {"minus 1e400", [](T text, T number, T, T) { return WithRaw(text, "/" + number, "-1e400"); },
         Outcome::KeptAside, Outcome::KeptAside},
        {"1e400 one record down", [](T text, T, T nested, T) { return WithRaw(text, nested, "1e400"); },
         Outcome::KeptAside, Outcome::KeptAside},
        {"1e400 in a list", [](T text, T, T, T list) { return WithRaw(text, list, "[\"a\", 1e400]"); },
         Outcome::KeptAside, Outcome::KeptAside},
        {"1e400 under an unknown key", [](T text, T, T, T) { return WithRaw(text, "/Bogus", "{\"x\": 1e400}"); },
         Outcome::KeptAside, Outcome::KeptAside},
        {"a list nested 100,000 deep",
         [](T text, T, T nested, T) {
             return WithRaw(text, nested, std::string(100000, '[') + std::string(100000, ']'));
         },
         Outcome::KeptAside, Outcome::KeptAside},
        {"an object nested 100,000 deep under an unknown key",
         [](T text, T, T, T) {
             std::string deep;
             for (int i = 0; i < 100000; ++i) deep += "{\"a\":";
             deep += "1" + std::string(100000, '}');
             return WithRaw(text, "/Bogus", deep);
         },
         Outcome::KeptAside, Outcome::KeptAside},
        {"an unknown key", [](T text, T, T, T) { return WithValue(text, "/Bogus", 1); }, Outcome::Read, Outcome::Read},
        {"a missing key",
         [](T text, T number, T, T) {
             Json document = Json::parse(text);
             document.erase(number);
             return document.dump();
         },
         Outcome::Read, Outcome::Read},
        {"invalid UTF-8", [](T text, T, T, T list) { return WithRaw(text, list, "[\"\xff\xfe\"]"); },
         Outcome::KeptAside, Outcome::KeptAside},
        {"50 MB",
         [](T text, T, T, T) { return R"({"Bogus": ")" + std::string(50 << 20, 'a') + "\", " + text.substr(1); },
         Outcome::KeptAside, Outcome::KeptAside},
        {"a folder", [](T text, T, T, T) { return text; }, Outcome::KeptAside, Outcome::KeptAside, true},
    };
    return damages;
}

class MalformedFileTest : public VexaloTest::RunSceneTest, public ::testing::WithParamInterface<std::size_t> {
protected:
    std::filesystem::path SettingsFile() const { return m_data.Path() / "settings.json"; }

    // A run on day 3 of 小雪's, with a film waiting.
    static std::string RunText() {
        Vexalo::Data::GameData game;
        game.Character = 1;
        game.SetDays(3);
        game.SetSubs(800);
        game.SetMoney(5000);
        game.SetFilmQuota(3);
        game.Milestone.emplace();
        game.WaitingFilmDatas.emplace(1);
        game.WaitingFilmDatas->front().Type = "美食探店";
        game.UploadedFilmDatas.emplace();
        return *OstrelGameCore::Static::JsonSerializer::ToText(game);
    }

    // The files kept aside beside `file`, by name.
    static std::vector<std::filesystem::path> KeptAside(const std::filesystem::path& file) {
        std::vector<std::filesystem::path> kept;
        for (const auto& entry : std::filesystem::directory_iterator(file.parent_path())) {
            if (entry.path().filename().string().starts_with(file.filename().string() + ".broken-")) {
                kept.push_back(entry.path());
            }
        }
        return kept;
    }
    static void RemoveKeptAside(const std::filesystem::path& file) {
        for (const auto& kept : KeptAside(file)) std::filesystem::remove_all(kept);
    }

    // Puts the damaged file, or a folder, at the file's place.
    static void Place(const std::filesystem::path& file, const std::string& damaged, const Damage& damage) {
        if (!damage.folder) {
            TemporaryFolder::WriteFile(file, damaged);
            return;
        }
        std::filesystem::remove(file);
        std::filesystem::create_directory(file);
        TemporaryFolder::WriteFile(file / "inside.txt", damaged);
    }

    // Checks what became of a damaged file: kept aside with its very bytes, or left as it was.
    static void ExpectOutcome(const std::filesystem::path& file, const std::string& damaged, Outcome outcome) {
        const std::vector<std::filesystem::path> kept = KeptAside(file);
        if (outcome == Outcome::Read) {
            EXPECT_TRUE(kept.empty()) << file.filename() << " is read, not kept aside";
            return;
        }
        ASSERT_EQ(kept.size(), 1u) << file.filename() << " is kept aside";
        const std::filesystem::path found =
            std::filesystem::is_directory(kept.front()) ? kept.front() / "inside.txt" : kept.front();
        EXPECT_TRUE(ReadFile(found) == damaged) << "kept as it was found";
        RemoveKeptAside(file);
    }
};

// Broke: a number beyond a double's range (1e400) escaped the reader as an out-of-range error, leaving the
// profile empty and every start doing nothing; a list nested 100,000 deep overflowed the stack at every start.
TEST_P(MalformedFileTest, IsKeptAsideOrReadAndTheGameGoesOn) {
    const Damage& damage = Damages()[GetParam()];
    const bool negative = std::string(damage.name) == "negative";
    const std::string badProfile =
        damage.make(ReadFile(ProfileFile()), "TalentPoint", "/CharacterDatas/0/Level", "/AchievedMilestoneUIDs");
    const std::string badRun = damage.make(RunText(), "Money", "/WaitingFilmDatas/0/RemainingDays", "/Tags");
    const std::string badSettings =
        damage.make(R"({"Reachability": 0, "Test.Number": 1})", "Test.Number", "/Nested/Value", "/List");

    // The profile and the settings are read as the game starts.
    Place(ProfileFile(), badProfile, damage);
    Place(SettingsFile(), badSettings, damage);
    {
        Engine::LogCapture log;
        Restart();
        ASSERT_NE(Player(), nullptr) << "a profile to play with";
        EXPECT_EQ(Engine::Settings::GetInt("Test.Number", 1), negative ? -5 : 1) << "what the settings hold";
    }
    ExpectOutcome(ProfileFile(), badProfile, damage.save);
    ExpectOutcome(SettingsFile(), badSettings, damage.settings);
    EXPECT_EQ(Player()->TalentPoint, negative ? -5 : 0) << "what the profile holds, or a fresh one";
    // Saving goes on: the game saves both as it starts, a fresh profile and the connection it found.
    EXPECT_TRUE(std::filesystem::is_regular_file(ProfileFile()));
    EXPECT_TRUE(std::filesystem::is_regular_file(SettingsFile()));

    // The run is read when start continues it.
    Player()->IsPlaying = true;
    Place(RunFile(), badRun, damage);
    {
        Engine::LogCapture log;
        Run("press StartGameUIPage.Button_StartGame");
        if (damage.save == Outcome::Read) {
            ASSERT_NE(Game().CurrentGame(), nullptr) << "the run is continued";
            EXPECT_EQ(Current().Days(), 3);
        } else {
            EXPECT_EQ(Game().CurrentGame(), nullptr);
            EXPECT_TRUE(PageShown<Vexalo::UI::SelectCharacterUIPage>()) << "a new run is offered";
        }
    }
    ExpectOutcome(RunFile(), badRun, damage.save);
}

// Each kind of damage is a test of its own (a boot each), named after it.
INSTANTIATE_TEST_SUITE_P(Damages, MalformedFileTest, ::testing::Range<std::size_t>(0, Damages().size()),
                         [](const ::testing::TestParamInfo<std::size_t>& param) {
                             std::string name;
                             for (const char c : std::string(Damages()[param.param].name)) {
                                 if (std::isalnum(static_cast<unsigned char>(c)))
                                     name += c;
                                 else if (!name.empty() && name.back() != '_')
                                     name += '_';
                             }
                             return name;
                         });

// The checker over a copy of the content whose tables are damaged (the tables copied, the rest linked).
class MalformedTableTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const auto& entry : std::filesystem::directory_iterator(VEXALO_TEST_CONTENT_DIR)) {
            const std::filesystem::path to = m_content.Path() / entry.path().filename();
            if (entry.path().filename() == "tables") {
                std::filesystem::copy(entry.path(), to, std::filesystem::copy_options::recursive);
            } else {
                std::filesystem::create_directory_symlink(entry.path(), to);
            }
        }
    }
    void TearDown() override { Engine::ProcessState::TearDown(); }

    TemporaryFolder m_content;
};

// The same kinds of damage in the content, each in a table of its own: the checker names the file and the place.
TEST_F(MalformedTableTest, EveryKindOfDamagedTableIsReportedWithItsFileAndPlace) {
    const std::filesystem::path content = m_content.Path();
    const std::filesystem::path tables = content / "tables";
    ASSERT_FALSE(std::filesystem::is_symlink(tables)) << "the tables are a copy";
    // The table each damage is done to, and what its line of the report holds (besides the file's path).
    const struct {
        const char* damage;
        const char* table;
        const char* number;  // an int member of its rows
        const char* list;    // a text member of its rows, standing in for a list
        std::string expected;
    } cases[] = {
        {"truncated", "TalentData", "Cost", "SkillName", "parse error"},
        {"empty", "FilmTitleData", "ID", "Title", "parse error"},
        {"a text for a number", "TalentObjectData", "ID", "SkillName", "[0].ID: expected a number, found string"},
        {"beyond int", "StoryData", "ID", "Title", "[0].ID: number 2147483648 is out of range"},
        {"1e400", "EndInfoData", "RequireSubs", "Content", "number overflow parsing '1e400'"},
        {"a list nested 100,000 deep", "PartTimeData", "ID", "Name", "nested deeper than"},
        {"an unknown key", "BreakingNewsTitleData", "ID", "Title", "Bogus: unknown key"},
        {"invalid UTF-8", "BreakingNewsData", "ID", "Title", "invalid string: ill-formed UTF-8"},
        {"50 MB", "FavorabilityModelData", "Level", "Level", "bytes is more than"},
    };
    for (const auto& c : cases) {
        const auto damage = std::find_if(Damages().begin(), Damages().end(),
                                         [&](const Damage& d) { return std::string(d.name) == c.damage; });
        ASSERT_NE(damage, Damages().end()) << c.damage;
        const std::filesystem::path file = tables / (std::string(c.table) + ".json");
        // Damage to the whole file, or to its first row (the rest left out), as the row reader meets it.
        const bool whole = std::string(c.damage) == "truncated" || std::string(c.damage) == "empty";
        const std::string row = Json::parse(ReadText(file))[0].dump();
        const std::string text =
            whole ? damage->make(ReadText(file), c.number, "", "")
                  : "[" + damage->make(row, c.number, std::string("/") + c.number, std::string("/") + c.list) + "]";
        TemporaryFolder::WriteFile(file, text);
    }
    const std::string report = Engine::FormatContentErrors(App::ContentChecker::CheckAll(content));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.damage);
        const std::string file = (tables / (std::string(c.table) + ".json")).string();
        bool found = false;
        std::size_t at = 0;
        while ((at = report.find(file, at)) != std::string::npos) {
            const std::size_t end = report.find('\n', at);
            if (report.substr(at, end - at).find(c.expected) != std::string::npos) found = true;
            at = end;
        }
        EXPECT_TRUE(found) << "no line for " << file << " holding \"" << c.expected << "\" in:\n" << report;
    }
}

}  // namespace
