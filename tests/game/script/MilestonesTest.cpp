// Milestones, gallery stars and secret words in a run of the real game, over the content with fixtures of their
// own: milestones reached when the subscribers change, their windows and commands, the run's and the player's
// records, the end page's history, stars lit by the lifetime list, and words typed as the channel's name.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/Manager.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Settings.h"
#include "game/progression/CharacterManager.h"
#include "game/run/GameUtility.h"
#include "game/script/IllustrationStar.h"
#include "game/script/Milestone.h"
#include "tests/game/ui/RunPageTest.h"

namespace {

using OstrelGameCore::Interface::Manager;
using Vexalo::Game::IllustrationStar;

const std::string WINDOW = "Canvas/SafeArea/MilestoneConfirmWindow/Panel/";
const std::string CARD = "Canvas/SafeArea/PersonalUIPage/Root/Card/";

// A milestone of `character` reached at `subs` subscribers (none: as soon as it is tested) that tags the run
// with its own name when its commands run.
std::string MilestoneObject(const std::string& name, int character, int sortIndex, int subs, bool popup = true) {
    nlohmann::ordered_json milestone = {{"type", "Milestone"},
                                        {"m_characterID", character},
                                        {"m_sortIndex", sortIndex},
                                        {"m_unlockSprite", "UI/ConfirmWindowPanel"},
                                        {"m_title", name + " 全名"},
                                        {"m_shortTitle", name},
                                        {"m_showPopup", popup},
                                        {"m_unlockDescription", name + " 達成了！"},
                                        {"m_endingInfoString", "第{0}天：" + name},
                                        {"m_onConfirmedCommands", {"Fixtures/" + name + "#GameCommand_Tags"}}};
    nlohmann::ordered_json components = nlohmann::ordered_json::array();
    components.push_back(milestone);
    components.push_back({{"type", "GameCommand_Tags"}, {"m_tag", name}});
    if (subs > 0) {
        const std::string self = "Fixtures/" + name;
        components[0]["m_condition"] = self + "#Condition_Compare";
        components.push_back({{"type", "Condition_Compare"},
                              {"m_base", self + "#GetValue_Status"},
                              {"m_compareType", "More"},
                              {"m_compareTo", self + "#GetValue_ConstValue"}});
        components.push_back({{"type", "GetValue_Status"}, {"m_statusType", "Subs"}});
        components.push_back({{"type", "GetValue_ConstValue"}, {"m_value", subs}});
    }
    return nlohmann::ordered_json({{"name", name}, {"components", components}}).dump();
}

// A secret word that adds `money` to the run and tags it with `name`.
std::string WordObject(const std::string& name, const std::string& word, bool oneTime, int money) {
    const std::string self = "Fixtures/" + name;
    return nlohmann::ordered_json(
               {{"name", name},
                {"components",
                 {{{"type", "SecretWord"},
                   {"m_secretWord", word},
                   {"m_commands", {self + "#GameCommand_Gain", self + "#GameCommand_Tags"}},
                   {"m_oneTimeOnly", oneTime}},
                  {{"type", "GameCommand_Gain"}, {"m_gainTo", "Money"}, {"m_value", self + "#GetValue_ConstValue"}},
                  {{"type", "GetValue_ConstValue"}, {"m_value", money}},
                  {{"type", "GameCommand_Tags"}, {"m_tag", name}}}}})
        .dump();
}

// The milestones of 小雪 (character 1, the first offered) listed out of their sort order, one of another
// character's, stars and secret words.
const std::string FIXTURES = R"({"name": "Fixtures", "children": [)" + MilestoneObject("Hundred", 1, 2, 6000) + "," +
                             MilestoneObject("Fifty", 1, 1, 5000) + "," + MilestoneObject("Quiet", 1, 3, 5000, false) +
                             "," + MilestoneObject("Later", 1, 0, 9000) + "," + MilestoneObject("Other", 2, 0, 0) +
                             R"(,
    {"name": "StarOfHundred", "components": [
      {"type": "IllustrationStar", "m_starSet": "Star_left",
       "m_condition": "Fixtures/StarOfHundred#Condition_HasMilestone", "m_characterID": 1,
       "m_fullScreenSprite": "UI/ConfirmWindowPanel", "m_unlockInfo": "達成一百的里程碑"},
      {"type": "Condition_HasMilestone", "m_milestone": "Fixtures/Hundred"}]},
    {"name": "StarOfNothing", "components": [
      {"type": "IllustrationStar", "m_condition": "Fixtures/StarOfNothing#Condition_HasMilestone", "m_characterID": 1,
       "m_fullScreenSprite": "UI/ConfirmWindowPanel"},
      {"type": "Condition_HasMilestone"}]},
    {"name": "StarInARun", "components": [
      {"type": "IllustrationStar", "m_starSet": "Star_right",
       "m_condition": "Fixtures/StarInARun#Condition_IsCharacter", "m_characterID": 1,
       "m_fullScreenSprite": "UI/ConfirmWindowPanel", "m_unlockInfo": "用小雪玩"},
      {"type": "Condition_IsCharacter", "m_sourceID": 1}]},
    )" + WordObject("Once", "開運", true, 100) +
                             "," + WordObject("Again", "加油", false, 10) + "," +
                             WordObject("AgainToo", "加油", false, 1) + "]}";

class MilestonesTest : public VexaloTest::RunPageTest {
protected:
    // The quiet content (without the shipped milestones) with the fixtures added to the scene.
    std::filesystem::path ContentDir() override {
        const bool made = std::filesystem::exists(m_content.Path() / "scenes");
        const std::filesystem::path copy = QuietContent();
        if (made) return copy;
        nlohmann::ordered_json scene = nlohmann::ordered_json::parse(ReadFile(copy / "scenes/Main.scene"));
        scene["objects"].push_back(nlohmann::ordered_json::parse(FIXTURES));
        Engine::Testing::TemporaryFolder::WriteFile(copy / "scenes/Main.scene", scene.dump());
        return copy;
    }

    // What the milestone window shows: "title | full title | short title | text | picture", or "hidden".
    std::string Window() {
        const nlohmann::json page = Run("dump page MilestoneConfirmWindow")["page"];
        if (page["shown"] != true) return "hidden";
        auto text = [&](const std::string& end) {
            for (const auto& t : page["texts"]) {
                if (t["path"].get<std::string>().ends_with(end)) return t["text"].get<std::string>();
            }
            return std::string("?");
        };
        auto* image = At(WINDOW + "PictureFrame/UnlockImage").GetComponent<Engine::Image>();
        return text("/TitleBar/Title") + " | " + text("/TitleText") + " | " + text("/ShortTitleText") + " | " +
               text("/Panel/Text") + " | " + (image->GetSprite() != nullptr ? image->GetSprite()->GetPath() : "none");
    }
    // Closes the milestone window and gives back what it shows next.
    std::string Close() {
        Run("press MilestoneConfirmWindow.Confirm");
        return Window();
    }
    // The run's records: "uid day" each, with " hidden" for one that showed no window.
    static std::vector<std::string> RunRecords() {
        std::vector<std::string> records;
        for (const auto& r : *Current().Milestone) {
            records.push_back(r.milestoneUID + " " + std::to_string(r.achivedDay) + (r.visable ? "" : " hidden"));
        }
        return records;
    }
    static std::string Tags() {
        std::string tags;
        for (const std::string& tag : Current().Tags) tags += (tags.empty() ? "" : " ") + tag;
        return tags;
    }
    // How many times the analytics event was logged since the test began (the game is offline, so the log's
    // line is what shows it).
    long Logged(const std::string& name) const {
        const auto& lines = m_log.Entries();
        return std::count_if(lines.begin(), lines.end(),
                             [&](const auto& e) { return e.Message == "LogEvent: " + name; });
    }
    static IllustrationStar& Star(const std::string& name) {
        return *At("Fixtures/" + name).GetComponent<IllustrationStar>();
    }
    // Types the channel's new name on the profile page, as the player does.
    void Rename(const std::string& name) {
        Run("press-if DownUIPage.Button_EnablePersonalUI");
        Run("type " + CARD + "InputField " + name);
    }

    Engine::LogCapture m_log;
};

using Records = std::vector<std::string>;

TEST_F(MilestonesTest, MilestonesReachedTogetherShowTheirWindowsOneAfterAnotherAndRunTheirCommandsOnClosing) {
    StartRun();
    ASSERT_EQ(Current().Character, 1);
    EXPECT_EQ(RunRecords(), Records{}) << "Other, of another character, has no condition but never fires";
    Current().SetDays(3);

    Current().SetSubs(7000);
    EXPECT_EQ(Window(), "達成里程碑 | Fifty 全名 | Fifty | Fifty 達成了！ | UI/ConfirmWindowPanel")
        << "the lowest sort index first, whatever the scene's order";
    EXPECT_EQ(Tags(), "") << "commands wait for the window to close";
    EXPECT_EQ(RunRecords(), Records{"Fifty 3"}) << "the next milestone waits for this one";

    EXPECT_EQ(Close(), "達成里程碑 | Hundred 全名 | Hundred | Hundred 達成了！ | UI/ConfirmWindowPanel");
    EXPECT_EQ(Tags(), "Fifty");
    EXPECT_EQ(Close(), "hidden") << "Quiet shows no window";
    EXPECT_EQ(Tags(), "Fifty Hundred Quiet");
    EXPECT_EQ(RunRecords(), (Records{"Fifty 3", "Hundred 3", "Quiet 3 hidden"}));

    // Each milestone once per run, however often the subscribers change.
    Current().SetSubs(8000);
    EXPECT_EQ(Window(), "hidden");
    EXPECT_EQ(RunRecords().size(), 3u);

    // Later sorts first but is reached last: the lifetime list keeps the order of first reaching.
    Current().SetDays(5);
    Current().SetSubs(9000);
    EXPECT_EQ(Close(), "hidden");
    EXPECT_EQ(RunRecords().back(), "Later 5");
    EXPECT_EQ(Player()->AchievedMilestoneUIDs, (Records{"Fifty", "Hundred", "Quiet", "Later"}));
    EXPECT_EQ(Logged("Add_Milestone_Fifty"), 1);

    // The records reach the saves with the next save of the run and the profile.
    Vexalo::GameUtility::SaveAll();
    EXPECT_EQ(Saved(RunFile())["Milestone"][2],
              nlohmann::json::parse(R"({"milestoneUID": "Quiet", "achivedDay": 3, "visable": false})"));
    EXPECT_EQ(Saved(ProfileFile())["AchievedMilestoneUIDs"].size(), 4u);

    std::vector<std::string> shown;
    for (const auto* m : Vexalo::Manager::CharacterManager::GetAllMilestone(1)) shown.push_back(m->GetUID());
    EXPECT_EQ(shown, (Records{"Hundred", "Fifty", "Quiet", "Later"})) << "a character's milestones, in scene order";
}

TEST_F(MilestonesTest, TheEndPageListsTheRunsShownMilestonesAndANewRunReachesThemAgainOnceForLife) {
    StartRun();
    Current().SetDays(2);
    Current().SetSubs(5500);
    EXPECT_EQ(Close(), "hidden") << "Fifty's window; Quiet has none";
    Current().SetDays(4);
    Current().SetSubs(6500);
    EXPECT_EQ(Close(), "hidden");

    Game().ForceEndGame();
    Run("wait 3");
    EXPECT_EQ(TextOn("EndUIPage", "/History0/Text"), "第2天：Fifty");
    EXPECT_EQ(TextOn("EndUIPage", "/History1/Text"), "第4天：Hundred") << "Quiet, without a window, is not listed";
    EXPECT_EQ(TextOn("EndUIPage", "/History2/Text"), "-");
    Settle();

    StartRun();
    EXPECT_EQ(RunRecords(), Records{});
    Current().SetSubs(6500);
    EXPECT_TRUE(Window().starts_with("達成里程碑 | Fifty 全名")) << "reached again, window and all";
    EXPECT_TRUE(Close().starts_with("達成里程碑 | Hundred 全名"));
    EXPECT_EQ(Close(), "hidden");
    EXPECT_EQ(Tags(), "Fifty Hundred Quiet") << "and its commands run again";
    EXPECT_EQ(Player()->AchievedMilestoneUIDs, (Records{"Fifty", "Quiet", "Hundred"}));
    EXPECT_EQ(Logged("Add_Milestone_Fifty"), 1) << "the analytics event is the first reaching's only";
}

TEST_F(MilestonesTest, StarsLightByTheLifetimeListAndADarkOneSaysHowToLightIt) {
    // On the title, with no run: a condition that needs one leaves its star dark, the fault logged.
    {
        Engine::LogCapture errors;
        EXPECT_FALSE(Star("StarInARun").IsUnlocked());
        EXPECT_TRUE(errors.Contains("no run is in progress", Engine::LogLevel::Error));
    }
    EXPECT_FALSE(Star("StarOfHundred").IsUnlocked());
    EXPECT_FALSE(Star("StarOfNothing").IsUnlocked()) << "a milestone condition without its milestone";
    EXPECT_EQ(Star("StarOfHundred").GetUnlockInfo(), "達成一百的里程碑");
    EXPECT_EQ(Star("StarOfNothing").GetUnlockInfo(), "StarOfNothing has no unlock info");
    EXPECT_EQ(Star("StarOfNothing").StarSet(), IllustrationStar::Star::Satr_middle);
    EXPECT_EQ(Star("StarOfHundred").GetFullScreenSprite()->GetPath(), "UI/ConfirmWindowPanel");

    StartRun();
    EXPECT_TRUE(Star("StarInARun").IsUnlocked());
    Current().SetSubs(6500);
    Close();
    Close();
    EXPECT_TRUE(Star("StarOfHundred").IsUnlocked());

    Vexalo::GameUtility::SavePlayer();
    Restart();
    EXPECT_TRUE(Star("StarOfHundred").IsUnlocked()) << "the lifetime list outlives the process";
}

TEST_F(MilestonesTest, AOneTimeWordWorksOnceForTheInstallationAndARepeatableOneEveryTime) {
    StartRun();
    int money = Current().Money();
    Rename("開運");
    EXPECT_EQ(Current().Money(), money + 100);
    EXPECT_EQ(Engine::Settings::GetInt("開運"), 1);
    Run("frames 1");
    Rename("開運");
    EXPECT_EQ(Current().Money(), money + 100) << "used up";

    Rename("加油");
    EXPECT_EQ(Current().Money(), money + 111) << "both words of one spelling run";
    EXPECT_EQ(Tags(), "Once Again AgainToo") << "in the scene's order";
    Rename("加油");
    EXPECT_EQ(Current().Money(), money + 122);
    Rename("開運！");
    EXPECT_EQ(Current().Money(), money + 122) << "a word matches only exactly";
    EXPECT_EQ(Saved(ProfileFile())["ChannelName"], "開運！");

    Vexalo::GameUtility::SaveGame();
    Restart();
    Run("press StartGameUIPage.Button_StartGame");
    Settle();
    money = Current().Money();
    Rename("開運");
    EXPECT_EQ(Current().Money(), money) << "a one-time word stays used after a restart";
    Rename("加油");
    EXPECT_EQ(Current().Money(), money + 11);
}

}  // namespace
