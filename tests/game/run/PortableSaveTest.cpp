// Saves carried to another device: an export of a run imported into an empty data folder continues it, a file
// that is not a whole save of the game is refused with nothing on disk changed, and an import keeps the saves it
// replaces.
#include "game/run/PortableSave.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "engine/Crc32.h"
#include "engine/Settings.h"
#include "tests/engine/TemporaryFolder.h"
#include "tests/game/ui/RunPageTest.h"

namespace {

namespace fs = std::filesystem;
using Vexalo::PortableSave;

// Each test plays through the driver's text commands and judges an import by what it leaves on
// disk: a snapshot taken before is compared with one taken after. Export files are kept outside
// the data folder, so they survive its deletion and do not count as changes to it.
class PortableSaveTest : public VexaloTest::RunPageTest {
protected:
    // Every file under a folder by its path inside it, with its bytes.
    static std::map<std::string, std::string> Snapshot(const fs::path& folder) {
        // Sorted by path, so two snapshots compare equal whatever order the folder was walked in.
        std::map<std::string, std::string> files;
        for (const auto& entry : fs::recursive_directory_iterator(folder)) {
            // Folders leave no entry, so an empty folder made or removed does not count as a
            // change.
            if (entry.is_regular_file()) files[fs::relative(entry.path(), folder).string()] = ReadFile(entry.path());
        }
        return files;
    }

    // Makes one film and goes on to the next day, answering whatever asks.
    void FilmAndNextDay() {
        // The day's change plays its card over the bar for a while.
        WaitUntilReachable("DownUIPage.Button_EnableFilmingUI");
        Run("press DownUIPage.Button_EnableFilmingUI");
        WaitUntilReachable("FilmingUIPage.Button_EnableConfirmUI");
        Run("press FilmingUIPage.Button_EnableConfirmUI");
        Run("wait 3");
        AnswerAll();
        Run("press DownUIPage.Button_TryGoNextDay");
        // This second press is needed only when the bar asks for confirmation, so it must not fail
        // when no question is open.
        Run("press-if DownUIPage.Button_GoNextDay");
        Run("wait 3");
        AnswerAll();
    }

    // Each round closes at most one window, because the goals page is tried only when no
    // confirmation was pressed. A confirmation followed by the goals page takes three rounds: one
    // for each, and a last that finds nothing and returns. Ten rounds is the limit, so a window
    // that keeps coming back cannot hang the test.
    void AnswerAll() {
        for (int guard = 0; guard < 10; ++guard) {
            Run("wait 0.5");
            if (!Run("press-if CommonConfirmWindow.Confirm").value("pressed", false) &&
                !Run("press-if ShortTermGoalsUIPage.Button_Close").value("pressed", false)) {
                return;
            }
        }
    }

    // A driver command that must fail; its error.
    std::string Refused(const std::string& command) {
        // EXPECT rather than ASSERT, since a gtest ASSERT cannot leave a function that returns a
        // value.
        const auto result = m_driver.Execute(command);
        EXPECT_FALSE(result.Ok) << command;
        return result.Error;
    }

    Engine::Testing::TemporaryFolder m_elsewhere;
};

// The run must come back from the export alone, so the data folder is deleted between export and
// import. The import is checked twice: the files on disk first, then the run as the driver dumps
// it once continued.
TEST_F(PortableSaveTest, AnExportedRunContinuesFromAnEmptyDataFolder) {
    StartRun();
    FilmAndNextDay();
    FilmAndNextDay();
    const nlohmann::json before = Run("dump run")["run"];
    // Two days gone on from day 1 give day 3. The films are counted over both lists, as one may be
    // waiting or uploaded.
    ASSERT_GE(before["Days"].get<int>(), 3);
    ASSERT_GE(before["WaitingFilmDatas"].size() + before["UploadedFilmDatas"].size(), 2u) << "the films made";
    const std::string file = (m_elsewhere.Path() / "carried.vexalo-save").string();
    Run("export " + file);
    // Held in memory, so it outlives the deletion of the folder it describes.
    const auto saves = Snapshot(m_data.Path() / "Resources/Datas/NEW");

    // Another device: nothing in its data folder but what a first start makes.
    Engine::ProcessState::TearDown();
    fs::remove_all(m_data.Path());
    // The data folder itself is gone, so this makes it again together with the imports folder;
    // copy_file does not create the folders of its target.
    fs::create_directories(m_data.Path() / PortableSave::IMPORTS_FOLDER);
    fs::copy_file(file, m_data.Path() / PortableSave::IMPORTS_FOLDER / "carried.vexalo-save");
    Boot();
    // A new profile must have no run, or continuing one below would prove nothing about the
    // import.
    ASSERT_EQ(Player()->IsPlaying, false);

    // The settings page's button takes the newest file of Imports/ and says it is done.
    Run("press StartGameUIPage.Button_ShowSettingPage");
    Run("wait 0.5");
    Run("press SettingUIPage.Button_ImportSave");
    Run("frames 2");
    EXPECT_NE(Message().find("匯入完成"), std::string::npos) << Message();
    Run("press CommonConfirmWindow.Confirm");
    // Compared before the game is started, so these are the files the import wrote and not what a
    // continued run saves later.
    EXPECT_EQ(Snapshot(m_data.Path() / "Resources/Datas/NEW"), saves)
        << "the saves are the exported ones, byte for byte";
    Run("press SettingUIPage.Button_Close");

    Run("wait 0.5");
    Run("press StartGameUIPage.Button_StartGame");
    AnswerAll();
    ASSERT_NE(Game().CurrentGame(), nullptr);
    const nlohmann::json after = Run("dump run")["run"];
    // Field by field first, so a failure names what was lost; the comparison of the whole run
    // below covers the rest.
    for (const char* field : {"Days", "Money", "Subs", "WaitingFilmDatas", "UploadedFilmDatas", "Character"}) {
        EXPECT_EQ(after[field], before[field]) << field;
    }
    EXPECT_EQ(after, before);
}

TEST_F(PortableSaveTest, TheSettingsPageExportsToADatedFileAndSaysWhere) {
    Run("press StartGameUIPage.Button_ShowSettingPage");
    Run("wait 0.5");
    Run("press SettingUIPage.Button_ExportSave");
    Run("frames 2");
    const auto exports = Engine::Testing::TemporaryFolder::NamesIn(m_data.Path() / PortableSave::EXPORTS_FOLDER);
    ASSERT_EQ(exports.size(), 1u);
    EXPECT_TRUE(exports[0].starts_with("Vexalo-") && exports[0].ends_with(PortableSave::FILE_ENDING)) << exports[0];
    EXPECT_NE(Message().find(exports[0]), std::string::npos) << Message();
    PortableSave::Files files;
    // The file must also read back through the game's own unpacking, which fills the list checked
    // below.
    EXPECT_EQ(PortableSave::Unpack(ReadFile(m_data.Path() / PortableSave::EXPORTS_FOLDER / exports[0]), files).problem,
              PortableSave::Problem::None);
    // front() and back() are undefined on an empty list, so the test has to stop here.
    ASSERT_FALSE(files.empty());
    EXPECT_EQ(files.back().first, "settings.json");
    EXPECT_EQ(files.front().first, "Resources/Datas/NEW/PlayerData.txt") << "with no run, the profile comes first";
}

// One good export is turned into nine bad files, each with its own flaw, and all are imported over
// the same saves. Each must be refused with the message for its kind, and the data folder must
// stay as it was.
TEST_F(PortableSaveTest, AFileThatIsNotAWholeSaveIsRefusedAndNothingChanges) {
    StartRun();
    FilmAndNextDay();
    const std::string good = (m_elsewhere.Path() / "good.vexalo-save").string();
    Run("export " + good);
    Restart();  // the title page, where imports are made, with the run saved for continuing
    const std::string text = ReadFile(good);
    PortableSave::Files files;
    // The untouched export is whole, so a refusal below comes from the change made to it.
    ASSERT_EQ(PortableSave::Unpack(text, files).problem, PortableSave::Problem::None);

    const auto changedByte = [&] {
        std::string damaged = text;
        // Inside the export the run's text is a JSON string, its quotes escaped.
        const std::size_t at = damaged.find("Money\\\":") + 8;
        // The searched text is eight characters long, so this is the first character of the
        // amount: 1200 becomes 9200, and 950 becomes 850. The file is still well-formed JSON, so
        // parsing alone would not notice.
        damaged[at] = damaged[at] == '9' ? '8' : '9';
        return damaged;
    };
    const auto laterVersion = [&] {
        std::string later = text;
        // Both texts are twelve characters long, so nothing but the number changes. The refusal
        // must speak of a newer version, not of damage.
        later.replace(later.find("\"Version\": 1"), 12, "\"Version\": 2");
        return later;
    };
    // The files are packed again after the change, so the package is whole and only the profile
    // inside it can be the reason for the refusal.
    const auto withProfile = [&](const std::string& profile) {
        PortableSave::Files bad = files;
        for (auto& [name, contents] : bad) {
            if (name.ends_with("PlayerData.txt")) contents = profile;
        }
        return PortableSave::Pack(bad);
    };
    const auto withoutProfile = [&] {
        PortableSave::Files bad;
        for (const auto& file : files) {
            if (!file.first.ends_with("PlayerData.txt")) bad.push_back(file);
        }
        return PortableSave::Pack(bad);
    };
    const auto outsideName = [&] {
        PortableSave::Files bad = files;
        // The name climbs out of the data folder, so the import must refuse it for its path,
        // though the package is otherwise whole.
        bad.emplace_back("../escape.txt", "{}");
        return PortableSave::Pack(bad);
    };
    struct Case {
        const char* what;
        std::string contents;
        const char* message;
    };
    // Three answers are told apart: a file of another kind, a save from a later version, and a
    // damaged save. The replaced format name has the same eleven characters' length as the real
    // one.
    const Case cases[] = {
        {"a byte changed", changedByte(), "已經損壞"},
        {"cut short", text.substr(0, text.size() / 2), "已經損壞"},
        {"another format", std::string(text).replace(text.find("vexalo-save"), 11, "other-saves"), "不是本遊戲的存檔"},
        {"not JSON", "PK\x03\x04 a zip file", "不是本遊戲的存檔"},
        {"a later version", laterVersion(), "較新版本"},
        {"a profile that is not one", withProfile(R"({"UID": 5, "IsPlaying": "yes"})"), "已經損壞"},
        {"a profile that is not JSON", withProfile("{\"UID\": \"x\""), "已經損壞"},
        {"no profile", withoutProfile(), "已經損壞"},
        {"a file outside the saves", outsideName(), "已經損壞"},
    };
    // Taken once for all cases, so a change left by one case also fails those after it.
    const auto disk = Snapshot(m_data.Path());
    // With a run file present, the comparison also covers a run in progress.
    ASSERT_TRUE(disk.contains("Resources/Datas/NEW/GameData.txt"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path file = m_elsewhere.Path() / "bad.vexalo-save";
        Engine::Testing::TemporaryFolder::WriteFile(file, c.contents);
        EXPECT_NE(Refused("import " + file.string()).find(c.message), std::string::npos);
        EXPECT_EQ(Snapshot(m_data.Path()), disk) << "nothing in the data folder changed";
    }
    // Through the settings page too: the player reads why, and nothing changes.
    fs::create_directories(m_data.Path() / PortableSave::IMPORTS_FOLDER);
    Engine::Testing::TemporaryFolder::WriteFile(m_data.Path() / PortableSave::IMPORTS_FOLDER / "bad.vexalo-save",
                                                changedByte());
    // The bad file now lies inside the data folder, so the earlier snapshot no longer fits.
    const auto withImport = Snapshot(m_data.Path());
    Run("press StartGameUIPage.Button_ShowSettingPage");
    Run("wait 0.5");
    Run("press SettingUIPage.Button_ImportSave");
    Run("frames 2");
    EXPECT_NE(Message().find("已經損壞"), std::string::npos) << Message();
    EXPECT_EQ(Snapshot(m_data.Path()), withImport);
}

TEST_F(PortableSaveTest, AnImportKeepsTheSavesItReplacesAndThisDevicesOwnSettings) {
    StartRun();
    FilmAndNextDay();
    // While a run is played its records in memory would be saved over an import.
    const std::string fresh = (m_elsewhere.Path() / "fresh.vexalo-save").string();
    // This save is whole, so the refusal that follows is due to the run being played and not to
    // the file.
    Engine::Testing::TemporaryFolder::WriteFile(
        fresh, PortableSave::Pack({{"Resources/Datas/NEW/PlayerData.txt",
                                    R"({"UID": "other-device", "ShowTutorial": false, "TalentPoint": 77})"},
                                   {"settings.json", R"({"Setting.BGM": 0, "Reachability": 2})"}}));
    EXPECT_NE(Refused("import " + fresh).find("回到標題"), std::string::npos);

    // Back at the title the import is allowed, while the saved run still leaves a run file to be
    // replaced.
    Restart();
    const auto before = Snapshot(m_data.Path());
    const nlohmann::json imported = Run("import " + fresh);
    const fs::path kept = imported["kept"].get<std::string>();
    // Stops before the folder is walked, as the iterator throws on a path that does not exist.
    ASSERT_TRUE(kept.string().starts_with((m_data.Path() / PortableSave::KEPT_FOLDER).string())) << kept;
    const auto keptFiles = Snapshot(kept);
    for (const char* name :
         {"Resources/Datas/NEW/GameData.txt", "Resources/Datas/NEW/PlayerData.txt", "settings.json"}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(keptFiles.contains(name));
        EXPECT_EQ(keptFiles.at(name), before.at(name));
    }
    // The imported profile has no run: the old run file, kept, is gone from the saves.
    EXPECT_FALSE(fs::exists(m_data.Path() / "Resources/Datas/NEW/GameData.txt"));
    EXPECT_EQ(Player()->UID, "other-device");
    EXPECT_EQ(Player()->TalentPoint, 77);
    EXPECT_EQ(Engine::Settings::GetInt("Setting.BGM", 1), 0) << "the player's switches come along";
    // The import carries 2 and a missing value would read as -1, so 0 can only be the device's own
    // setting.
    EXPECT_EQ(Engine::Settings::GetInt("Reachability", -1), 0) << "this device's connection setting stays";

    Run("press StartGameUIPage.Button_StartGame");
    EXPECT_EQ(Game().CurrentGame(), nullptr) << "no run to continue: the character selection opens";
}

TEST(Crc32Test, MatchesTheCommonCheckValue) {
    EXPECT_EQ(Engine::Crc32::Hex(Engine::Crc32::Of("123456789")), "cbf43926");
    // With no bytes read, the starting value and the final inversion cancel out to zero.
    EXPECT_EQ(Engine::Crc32::Of(""), 0u);
}

}  // namespace
