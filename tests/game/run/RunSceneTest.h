#pragma once
// A test on the real main scene with the game started the way a player starts it (offline, so the title page
// is uncovered in the first frame), its own data folder, and the helpers the run tests share: the run and its
// save files, the message window, and the tuning the stages come from.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/CommandLine.h"
#include "app/Driver.h"
#include "app/Session.h"
#include "core/GameResourcesManager.h"
#include "engine/ContentError.h"
#include "engine/HitTest.h"
#include "engine/ProcessState.h"
#include "engine/Settings.h"
#include "engine/World.h"
#include "game/data/GameProperties.h"
#include "game/data/PlayerManager.h"
#include "game/run/GameManager.h"
#include "game/run/GameStarter.h"
#include "game/run/GameUtility.h"
#include "game/ui/EndUIPage.h"
#include "game/ui/OpeningUIPage.h"
#include "game/ui/ShortTermGoalsUIPage.h"
#include "tests/engine/TemporaryFolder.h"
#include "tests/game/ui/MessageWindowText.h"

namespace VexaloTest {

class RunSceneTest : public ::testing::Test {
protected:
    void SetUp() override { Boot(); }
    void TearDown() override { Engine::ProcessState::TearDown(); }

    // Starts the game over the test's data folder, to its title page.
    void Boot() {
        App::CommandLine line;
        line.ContentDir = ContentDir().string();
        line.DataDir = m_data.Path().string();
        line.Seed = 7;
        auto faults = App::Session::Boot(line);
        ASSERT_TRUE(faults.empty()) << Engine::FormatContentErrors(faults);
        Engine::Settings::SetInt("Reachability", 0);
        EnsureStarter();
        Run("frames 1");
        ASSERT_NE(Player(), nullptr) << "start-up prepares the profile";
        // A new profile's first run teaches itself; the tests of other things play as a player who has been
        // through the tutorial before.
        if (Player()->ShowTutorial && !WithTutorial()) {
            Player()->ShowTutorial = false;
            Vexalo::GameUtility::SavePlayer();
        }
    }
    // Whether a new profile keeps its tutorial; the tutorial's own tests say yes.
    virtual bool WithTutorial() const { return false; }
    // The player leaves the game at this moment, with nothing more saved, and starts it again: a fresh process
    // over the same data folder, on its title page.
    void Restart() {
        Engine::ProcessState::TearDown();
        Boot();
    }

    // The content the scene is booted from: the built-in content without its scripted events and milestones.
    // Most tests play the pages and the steps of a day, and a random event or a milestone's window would put its
    // own messages and panels among theirs; the tests of events and of whole runs boot the content as it ships
    // (override with ShippedContent()).
    virtual std::filesystem::path ContentDir() { return QuietContent(); }
    static std::filesystem::path ShippedContent() { return VEXALO_TEST_CONTENT_DIR; }

    // A copy of the built-in content without the scripted events and milestones (the folders linked; the scenes,
    // and the tables when `copyTables`, copied). Made once per test; a restart boots the same copy.
    std::filesystem::path QuietContent(bool copyTables = false) {
        const std::filesystem::path source = VEXALO_TEST_CONTENT_DIR;
        const std::filesystem::path copy = m_content.Path();
        if (std::filesystem::exists(copy / "scenes")) return copy;
        for (const auto& entry : std::filesystem::directory_iterator(source)) {
            const std::string name = entry.path().filename().string();
            if (name == "scenes" || (copyTables && name == "tables")) {
                std::filesystem::copy(entry.path(), copy / name, std::filesystem::copy_options::recursive);
            } else {
                std::filesystem::create_directory_symlink(entry.path(), copy / name);
            }
        }
        nlohmann::ordered_json scene = nlohmann::ordered_json::parse(ReadFile(copy / "scenes/Main.scene"));
        auto& objects = scene["objects"];
        for (auto it = objects.begin(); it != objects.end();) {
            const std::string prefab = it->value("prefab", "");
            it = prefab == "Events/AllEvents" || prefab == "Milestones/AllMilestones" ? objects.erase(it)
                                                                                      : std::next(it);
        }
        Engine::Testing::TemporaryFolder::WriteFile(copy / "scenes/Main.scene", scene.dump());
        return copy;
    }

    // A quiet copy of the content with `skills` appended to the skill table, for tests that need a skill no
    // character carries.
    std::filesystem::path ContentWithSkills(const nlohmann::json& skills) {
        const bool made = std::filesystem::exists(m_content.Path() / "scenes");
        const std::filesystem::path copy = QuietContent(true);
        if (made) return copy;
        nlohmann::json table = nlohmann::json::parse(ReadFile(copy / "tables/SkillData.json"));
        for (const auto& skill : skills) table.push_back(skill);
        Engine::Testing::TemporaryFolder::WriteFile(copy / "tables/SkillData.json", table.dump());
        return copy;
    }

    // The scene's starter, added when the scene does not carry one; it starts at the next frame.
    static void EnsureStarter() {
        for (Engine::Component* component : Engine::World::Instance().AllComponents()) {
            if (dynamic_cast<Vexalo::GameStarter*>(component) != nullptr) return;
        }
        Engine::GameObject::Create("GameStarter")->AddComponent<Vexalo::GameStarter>();
    }

    // Runs a driver command that must succeed and gives back what it printed.
    nlohmann::json Run(const std::string& command) {
        auto result = m_driver.Execute(command);
        EXPECT_TRUE(result.Ok) << command << ": " << result.Error;
        return nlohmann::json::parse(result.Output.dump());
    }

    static Vexalo::Manager::GameManager& Game() { return Vexalo::Manager::GameManager::Instance(); }
    // The run in progress; the test fails when there is none.
    static Vexalo::Data::GameData& Current() {
        Vexalo::Data::GameData* game = Game().CurrentGame();
        EXPECT_NE(game, nullptr) << "no run in progress";
        return *game;
    }
    static Vexalo::Data::PlayerData* Player() { return Vexalo::Manager::PlayerManager::Instance().Player(); }
    // The tuning asset the run manager reads: the cached one, so a test may change a stage before it is judged.
    static Vexalo::Data::GameProperties& Tuning() {
        return *OstrelGameCore::Static::GameResourcesManager::LoadResource<Vexalo::Data::GameProperties>(
            Vexalo::Data::GameProperties::RESOURCE_NAME);
    }

    // What the common message window shows: "title: text", or "hidden".
    std::string Message() { return MessageWindowText(m_driver, "CommonConfirmWindow"); }
    // The shown text of a page whose object path ends with `pathEnd`; "-" when the page or that text is hidden.
    std::string TextOn(const std::string& pageClass, const std::string& pathEnd) {
        const nlohmann::json page = Run("dump page " + pageClass)["page"];
        for (const auto& t : page["texts"]) {
            const std::string path = t["path"];
            if (path.ends_with(pathEnd)) return t["shown"] == true ? t["text"].get<std::string>() : "-";
        }
        return "-";
    }
    // Whether a shown button of a page is bound to `handler` ("Class.Method") and can be pressed.
    bool Pressable(const std::string& pageClass, const std::string& handler) {
        const nlohmann::json page = Run("dump page " + pageClass)["page"];
        for (const auto& b : page["buttons"]) {
            for (const auto& h : b["handlers"]) {
                if (h == handler) return b["shown"] == true && b["pressable"] == true;
            }
        }
        return false;
    }
    // What the goals page shows: "title | current | goal", with " | 達成" while the completion mark shows.
    std::string Goals() {
        if (!PageShown<Vexalo::UI::ShortTermGoalsUIPage>()) return "hidden";
        std::string shown = TextOn("ShortTermGoalsUIPage", "/TitleBar/Title") + " | " +
                            TextOn("ShortTermGoalsUIPage", "/CurrentPlate/Text") + " | " +
                            TextOn("ShortTermGoalsUIPage", "/GoalPlate/Text");
        if (TextOn("ShortTermGoalsUIPage", "/CompleteImage/Label") != "-") shown += " | 達成";
        return shown;
    }
    // Closes the goals page once its confirm button shows (after the completion mark has played).
    void CloseGoals() {
        for (int guard = 0; guard < 10 && !Pressable("ShortTermGoalsUIPage", "ShortTermGoalsUIPage.Button_Close");
             ++guard) {
            Run("wait 0.5");
        }
        Run("press ShortTermGoalsUIPage.Button_Close");
    }

    // Waits until a press on the target would reach it, as a player waits for a page to slide in or a pop-up to
    // grow before pressing on it; at most two seconds (a press after that fails naming what covers it).
    void WaitUntilReachable(const std::string& target) {
        for (int guard = 0; guard < 20; ++guard) {
            std::string why;
            Engine::GameObject* object = App::Driver::ResolveTarget(target, why);
            Engine::GameObject* covering = nullptr;
            if (object != nullptr && Engine::HitTest::Reaches(*object, Engine::HitTest::Regions(), covering)) return;
            Run("wait 0.1");
        }
    }

    // Confirms the message showing and gives back what the window shows next.
    std::string Confirm() {
        Run("press CommonConfirmWindow.Confirm");
        return Message();
    }

    // Plays on as the player would until nothing waits for them: confirms every message (giving them back in
    // order), closes the goals pages once their confirm button shows, plays the end page through without
    // adverts, and lets the day-change effect end.
    std::vector<std::string> Settle() {
        std::vector<std::string> seen;
        for (int guard = 0; guard < 40; ++guard) {
            if (const std::string shown = Message(); shown != "hidden") {
                seen.push_back(shown);
                Run("press CommonConfirmWindow.Confirm");
            } else if (PageShown<Vexalo::UI::ShortTermGoalsUIPage>()) {
                Run("wait 0.5");
                Run("press-if ShortTermGoalsUIPage.Button_Close");
            } else if (PageShown<Vexalo::UI::EndUIPage>()) {
                Run("wait 0.5");
                Run("press-if EndUIPage.Button_ShowFavorabilityInfoPanel");
                Run("press-if EndUIPage.Button_EndGame");
            } else {
                break;
            }
        }
        Run("wait 3");
        return seen;
    }
    // Reads the opening comic through, tapping each panel once it has faded in, and closes it.
    void ReadTheOpening() {
        for (int guard = 0; guard < 20 && PageShown<Vexalo::UI::OpeningUIPage>(); ++guard) {
            Run("wait 1.2");
            Run("down OpeningUIPage");
            Run("up OpeningUIPage");
            Run("frames 1");
            Run("press-if OpeningUIPage.DisableComic");
        }
    }
    // Whether the scene has a page of that class and it is showing.
    template <class Page>
    static bool PageShown() {
        const Page* page = OstrelGameCore::Interface::Manager::GetPage<Page>();
        return page != nullptr && page->IsEnabled();
    }

    std::filesystem::path SaveFolder() const { return m_data.Path() / "Resources/Datas/NEW"; }
    std::filesystem::path RunFile() const { return SaveFolder() / "GameData.txt"; }
    std::filesystem::path ProfileFile() const { return SaveFolder() / "PlayerData.txt"; }
    static std::string ReadFile(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // The saved record at `path`, as a document.
    static nlohmann::json Saved(const std::filesystem::path& path) { return nlohmann::json::parse(ReadFile(path)); }

    Engine::Testing::TemporaryFolder m_data;
    Engine::Testing::TemporaryFolder m_content;
    App::Driver m_driver;
};

}  // namespace VexaloTest
