// The test driver on the real first scene, in-process and as the program a bot or a person runs.
#include "app/Driver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/CommandLine.h"
#include "app/ContentChecker.h"
#include "app/Session.h"
#include "core/Manager.h"
#include "engine/AdvertisingService.h"
#include "engine/Application.h"
#include "engine/AudioSource.h"
#include "engine/Input.h"
#include "engine/ProcessState.h"
#include "engine/RectTransform.h"
#include "engine/Settings.h"
#include "engine/World.h"
#include "game/ui/CommonConfirmWindow.h"
#include "game/ui/SelectCharacterUIPage.h"
#include "tests/engine/TemporaryFolder.h"

namespace {

// Boots the whole game on its real content for each test, then speaks to it through the driver.
// Booting runs no frame, and tests depend on that: the loading overlay is not shown until the
// first frame has run, so the title's buttons can be pressed straight away or be found covered
// after "frames 1".
class DriverTest : public ::testing::Test {
protected:
    void SetUp() override {
        App::CommandLine line;
        line.ContentDir = VEXALO_TEST_CONTENT_DIR;
        // A new folder for each test, so nothing saved by one run reaches the next.
        line.DataDir = m_dataFolder.Path().string();
        // A fixed seed makes the runs repeatable.
        line.Seed = 7;
        auto faults = App::Session::Boot(line);
        ASSERT_TRUE(faults.empty()) << Engine::FormatContentErrors(faults);
    }
    void TearDown() override { Engine::ProcessState::TearDown(); }

    // For commands that should succeed. A failure is recorded with the command and its error but
    // does not end the test, so later checks on the returned JSON may fail as well.
    nlohmann::json Run(const std::string& command) {
        auto result = m_driver.Execute(command);
        EXPECT_TRUE(result.Ok) << command << ": " << result.Error;
        return nlohmann::json::parse(result.Output.dump());
    }

    // Made before SetUp runs, which needs its path, and destroyed after TearDown, when the game is
    // no longer up.
    Engine::Testing::TemporaryFolder m_dataFolder;
    App::Driver m_driver;
};

// The names of an object list's entries, in order.
std::vector<std::string> Names(const nlohmann::json& objects) {
    std::vector<std::string> names;
    // An entry without a string under "name" throws here and fails the test.
    for (const auto& object : objects) names.push_back(object["name"]);
    return names;
}

// Checks the order of the roots, then of the pages inside the safe area. Sibling order decides
// what is drawn over what, so a page that slips to another place could hide a window or be hidden
// by one.
TEST_F(DriverTest, DumpSceneListsTheSoundPlayersTheTitlePageAndTheOverlayInOrder) {
    // House adverts are ready at once; a service that takes a moment to load shows the overlay.
    Engine::Settings::SetString(Engine::AdvertisingService::LOAD_SECONDS_KEY, "0.5");
    // Must come after the setting above, so that the adverts still have half a second to load when
    // the dump is taken.
    Run("frames 2");
    auto scene = Run("dump scene")["scene"];
    // The scene's own roots, then what start-up made: analytics and the advert service.
    EXPECT_EQ(Names(scene),
              (std::vector<std::string>{"SoundEffectPlayer", "BGMPlayer", "Canvas", "GameEvents", "Milestones",
                                        "GameStarter", "[Analytics]", "AdmobManager", "[AdvertisingService]"}));
    // Index 2 is Canvas, as the list of roots just compared shows.
    const auto& canvas = scene[2];
    EXPECT_EQ(Names(canvas["children"]), (std::vector<std::string>{"SafeArea", "LoadingUIPage"}));
    // The room first, then the run's full-screen pages, under the profile, the bars, the pages over them, the
    // tutorial and the message windows.
    std::vector<std::string> pages = Names(canvas["children"][0]["children"]);
    // Only the tail is fixed by name. New run pages may be put between the room and these without
    // a change here, as long as their names end in UIPage.
    const std::vector<std::string> onTop{"PersonalUIPage",
                                         "TopUIPage",
                                         "DownUIPage",
                                         "PartTimeUIpage",
                                         "TeachUIPage",
                                         "StartGameUIPage",
                                         "SelectCharacterUIPage",
                                         "IllustrationUIPage",
                                         "TalentUIPage",
                                         "SettingUIPage",
                                         "OpeningUIPage",
                                         "ShortTermGoalsUIPage",
                                         "EndUIPage",
                                         "RunHistoryUIPage",
                                         "ChannelChartUIPage",
                                         "TutorialUIPage",
                                         "GameEventPanel",
                                         "CommonConfirmWindow",
                                         "MilestoneConfirmWindow"};
    // Stops the test when there are too few pages: 19 names on top and the room make 20. With
    // fewer than 19 the iterator arithmetic below would step before the start of the vector.
    ASSERT_GE(pages.size(), onTop.size() + 1);
    EXPECT_EQ(pages.front(), "MainScreen");
    EXPECT_EQ(std::vector<std::string>(pages.end() - static_cast<std::ptrdiff_t>(onTop.size()), pages.end()), onTop);
    // Goes over the pages between the room at 0 and the 19 on top; with 25 pages that would be
    // indices 1 to 5.
    for (std::size_t i = 1; i + onTop.size() < pages.size(); ++i) EXPECT_TRUE(pages[i].ends_with("UIPage")) << pages[i];
    EXPECT_EQ(canvas["children"][1]["active"], true) << "start-up covers the title page while the adverts load";
    // Well past the 0.5 seconds the adverts were given.
    Run("wait 1.5");
    EXPECT_EQ(Run("dump scene")["scene"][2]["children"][1]["active"], false) << "and uncovers it once they are ready";
}

// The press is sent before any frame has run, while the loading overlay is still hidden. A "frames
// 1" ahead of it would leave the start button covered and the press refused.
TEST_F(DriverTest, PressByHandlerNamePressesTheShownBoundButtonOnly) {
    auto& world = Engine::World::Instance();
    auto* clicks = world.Find("SoundEffectPlayer")->GetComponent<Engine::AudioSource>();
    auto pressed = Run("press StartGameUIPage.Button_StartGame");
    // A press by handler name reports which object it found, so the lookup can be checked as well
    // as the effect.
    EXPECT_EQ(pressed["object"], "Canvas/SafeArea/StartGameUIPage/Root/StartButton");
    // The start button's click; the selection it opens clicks as it shows the first story.
    const int played = clicks->GetPlayCount();
    EXPECT_EQ(played, 2);

    // Hides the one button bound to this handler. The lookup then fails before there is a target
    // to press, which gives another message than a covered button would.
    world.Find("Canvas/SafeArea/StartGameUIPage/Root/StartButton")->SetActive(false);
    auto hidden = m_driver.Execute("press StartGameUIPage.Button_StartGame");
    EXPECT_FALSE(hidden.Ok) << "a hidden button is passed over";
    EXPECT_EQ(hidden.Error,
              "press StartGameUIPage.Button_StartGame: no shown button is bound to "
              "StartGameUIPage.Button_StartGame");
    // The path still leads to an object, but a hidden one; the conditional press passes over it
    // without an error.
    EXPECT_EQ(Run("press-if Canvas/SafeArea/StartGameUIPage/Root/StartButton")["pressed"], false);
    EXPECT_EQ(clicks->GetPlayCount(), played) << "nothing pressed, nothing played";
}

// One frame brings the overlay up and waiting takes it away. In between, the same button is tried
// by both kinds of press and read through the page dump, and the selection page shows whether a
// press got through.
TEST_F(DriverTest, TheStartButtonTakesNoPressWhileTheLoadingOverlayCoversItAndStartsTheGameOnceItIsGone) {
    // Regression: the driver called a button's handlers whatever covered it, so a run began under the overlay.
    Run("frames 1");
    const std::string covered = "'Canvas/SafeArea/StartGameUIPage/Root/StartButton' is covered by Canvas/LoadingUIPage";
    auto refused = m_driver.Execute("press StartGameUIPage.Button_StartGame");
    EXPECT_FALSE(refused.Ok);
    EXPECT_EQ(refused.Error, "press StartGameUIPage.Button_StartGame: " + covered);
    EXPECT_EQ(Run("press-if StartGameUIPage.Button_StartGame")["pressed"], false);
    // Dumps the page anew at each call, so the same lambda serves before and after the wait. A
    // missing button gives a null value, whose fields match none of the expected ones, so the
    // checks fail rather than pass by accident.
    auto start = [&] {
        const nlohmann::json page = Run("dump page StartGameUIPage")["page"];
        for (const auto& b : page["buttons"]) {
            if (b["path"] == "Canvas/SafeArea/StartGameUIPage/Root/StartButton") return b;
        }
        return nlohmann::json();
    };
    // Two separate answers: pressable stays true although the overlay lies on the button, and only
    // reachable takes the cover into account.
    EXPECT_EQ(start()["pressable"], true);
    EXPECT_EQ(start()["reachable"], false);
    EXPECT_EQ(start()["coveredBy"], "Canvas/LoadingUIPage");
    auto* selection = OstrelGameCore::Interface::Manager::GetPage<Vexalo::UI::SelectCharacterUIPage>();
    // Ends the test here, as the pointer is used on the next line and again after the press.
    ASSERT_NE(selection, nullptr);
    // The refused press must leave no trace in the game, not merely report an error.
    EXPECT_FALSE(selection->IsEnabled()) << "no run was begun";

    Run("wait 1.5");
    EXPECT_EQ(start()["reachable"], true) << "the adverts are ready and the overlay is gone";
    EXPECT_EQ(Run("press StartGameUIPage.Button_StartGame")["pressed"], true);
    EXPECT_TRUE(selection->IsEnabled()) << "the press starts the game: the character selection opens";
}

// The objects `dump buttons` lists, in order.
std::vector<std::string> Listed(const nlohmann::json& dumped) {
    std::vector<std::string> objects;
    // The list of buttons keeps an entry's path under "object"; the page dump keeps it under
    // "path".
    for (const auto& b : dumped["buttons"]) objects.push_back(b["object"]);
    return objects;
}

// Takes the list in three states: title under the overlay, title free, title under a message
// window. The start button must be there only in the second.
TEST_F(DriverTest, DumpButtonsListsWhatThePlayerCanPressNowAndNothingCovered) {
    const std::string start = "Canvas/SafeArea/StartGameUIPage/Root/StartButton";
    Run("frames 1");
    auto covered = Listed(Run("dump buttons"));
    EXPECT_EQ(std::count(covered.begin(), covered.end(), start), 0) << "the loading overlay covers the title";

    Run("wait 1.5");
    const nlohmann::json title = Run("dump buttons");
    const std::vector<std::string> onTitle = Listed(title);
    // Exactly one, so the loop below is sure to meet the entry and check its handlers; with none
    // it would pass without checking anything.
    ASSERT_EQ(std::count(onTitle.begin(), onTitle.end(), start), 1);
    for (const auto& b : title["buttons"]) {
        if (b["object"] == start) {
            EXPECT_EQ(b["handlers"], nlohmann::json::array({"StartGameUIPage.Button_StartGame"}));
        }
    }
    std::size_t titleButtons = 0;
    // The slash at the end of the prefix limits the count to objects inside the title page.
    // Buttons elsewhere on the canvas may be listed without upsetting the number.
    for (const auto& object : onTitle) titleButtons += object.starts_with("Canvas/SafeArea/StartGameUIPage/") ? 1 : 0;
    EXPECT_EQ(titleButtons, 7u) << "start, talents, settings, gallery, room, the daily challenge and the history";

    // A message window over the title leaves its confirm button only.
    auto* window = OstrelGameCore::Interface::Manager::GetPage<Vexalo::UI::CommonConfirmWindow>();
    ASSERT_NE(window, nullptr);
    // A local manager is enough to open the window with; the same one is handed back when it is
    // closed.
    OstrelGameCore::Interface::Manager queue;
    window->SetMessage("歡迎", "通知", nullptr);
    window->EnablePage(&queue, true);
    Run("wait 1");
    const nlohmann::json message = Run("dump buttons");
    const std::vector<std::string> underMessage = Listed(message);
    EXPECT_EQ(std::count(underMessage.begin(), underMessage.end(), start), 0) << "the window covers the start button";
    // Has to hold before the first entry is read on the next line.
    ASSERT_EQ(message["buttons"].size(), 1u);
    EXPECT_EQ(message["buttons"][0]["handlers"], nlohmann::json::array({"CommonConfirmWindow.Confirm"}));
    // The window lives until TearDown, longer than the local queue, so it is closed while the
    // queue still exists.
    window->EnablePage(&queue, false);
}

TEST_F(DriverTest, DumpPageShowsWhatThePlayerReads) {
    // A page can be read while it is not shown: the texts are listed all the same, and "shown"
    // tells the difference.
    auto page = Run("dump page LoadingUIPage")["page"];
    EXPECT_EQ(page["shown"], false);
    EXPECT_EQ(page["texts"][0]["text"], "載入中…");
}

// First single commands, each with its full message, then a script that stops at its first bad
// line.
TEST_F(DriverTest, BadCommandsStopWithTheLineAndTheReason) {
    struct Case {
        std::string line;
        std::string error;
    };
    // Each row fails at another point: the command word, a path that leads nowhere, a page found
    // by class but hidden, a handler no button has, a number that is not one, and a missing
    // argument. The third holds because no frame has run; the overlay would be shown after one.
    const Case cases[] = {
        {"jump", "jump: unknown command"},
        {"press Canvas/Nowhere",
         "press Canvas/Nowhere: no object at 'Canvas/Nowhere' and no component class of that name"},
        {"press LoadingUIPage", "press LoadingUIPage: 'Canvas/LoadingUIPage' is not shown"},
        {"press Ghost.Button_Boo", "press Ghost.Button_Boo: no shown button is bound to Ghost.Button_Boo"},
        {"frames many", "frames many: frames needs a whole number"},
        {"dump page", "dump page: dump page needs a page class"},
    };
    for (const Case& c : cases) {
        auto result = m_driver.Execute(c.line);
        EXPECT_FALSE(result.Ok) << c.line;
        EXPECT_EQ(result.Error, c.error);
    }
    std::istringstream script("frames 1\n\n# a comment\nfly away\nframes 1\n");
    std::ostringstream out, err;
    // The result is 1 as for the program itself, whose exit status is checked further down.
    EXPECT_EQ(m_driver.RunScript(script, out, err), 1);
    EXPECT_EQ(err.str(), "line 4: fly away: unknown command\n");
    std::string printed = out.str();
    // Two lines are the first "frames 1" and the failed command. The last "frames 1" would make a
    // third, so this also shows that nothing runs after a failure.
    EXPECT_EQ(std::count(printed.begin(), printed.end(), '\n'), 2) << "one JSON line per command run";
}

TEST_F(DriverTest, WaitRunsFramesUntilThatMuchGameTimeHasPassed) {
    Run("frames 1");  // start-up sets the frame rate to 30 frames a second
    // Each frame is 1/30 s, so three of them make up 0.1 s and the wait must not run a fourth.
    EXPECT_EQ(Run("wait 0.1")["frames"], 3) << "0.1 s at 30 frames a second";
}

// Nothing covers the start button here, as no frame has been run before "down".
TEST_F(DriverTest, DownPutsThePointerOnItsTargetAndMoveDragsItByCanvasUnits) {
    const std::string start = "Canvas/SafeArea/StartGameUIPage/Root/StartButton";
    // In the same canvas units the pointer uses, so the two can be compared directly.
    const Engine::Rect area = Engine::World::Instance().Find(start)->GetTransform().GetCanvasRect();
    Run("down " + start);
    Run("up " + start);
    // Releasing leaves the pointer in place, and the moves below are counted from there.
    const Engine::Vector3 middle = Engine::Input::MousePosition();
    EXPECT_FLOAT_EQ(middle.x, area.x + area.width * 0.5f);
    EXPECT_FLOAT_EQ(middle.y, area.y + area.height * 0.5f);
    // The distances are relative and may be negative or fractional: y goes from middle.y to
    // middle.y - 42.5.
    auto moved = Run("move 30 -42.5");
    EXPECT_FLOAT_EQ(moved["x"].get<float>(), middle.x + 30.0f);
    EXPECT_FLOAT_EQ(moved["y"].get<float>(), middle.y - 42.5f);
    // The answer alone could be right with the pointer left behind, so the input state is read
    // too.
    EXPECT_FLOAT_EQ(Engine::Input::MousePosition().y, middle.y - 42.5f);
    // No distance, one distance, a word for a number, and a number with a letter after it, which
    // must be refused and not read as 2.
    for (const char* bad : {"move", "move 10", "move far 0", "move 1 2x"}) {
        auto result = m_driver.Execute(bad);
        EXPECT_FALSE(result.Ok) << bad;
        // Only the end is compared, since each message begins with its own command.
        EXPECT_TRUE(result.Error.ends_with("move needs two distances, DX DY")) << result.Error;
    }
}

// Runs the program with a script on standard input; returns its exit status and what it printed.
std::pair<int, std::string> RunProgram(const std::string& script) {
    // Lives until the function returns, which is after pclose has waited for the program to finish
    // with it.
    Engine::Testing::TemporaryFolder folder;
    std::string dir = folder.Path().string();
    // The shell's printf turns the two characters \n into a line break, so callers write "\\n" in
    // C++. The script sits in single quotes and is printf's format, so it may hold neither a
    // single quote nor a percent sign.
    std::string command = std::string("printf '") + script + "' | " + VEXALO_APP_PATH + " --headless --data-dir " +
                          dir + " --seed 3 --script - 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    std::string output;
    // Longer lines are no trouble: fgets hands them over in pieces, which are joined again in
    // output.
    std::array<char, 4096> buffer{};
    while (pipe != nullptr && fgets(buffer.data(), buffer.size(), pipe) != nullptr) output += buffer.data();
    // A pipeline's status is that of its last command, so this is the program's and not printf's.
    int status = pipe != nullptr ? pclose(pipe) : -1;
    // pclose gives a wait status, from which the exit code has to be taken out before it can be
    // compared with 0 or 1.
    return {WEXITSTATUS(status), output};
}

TEST(DriverProgramTest, PrintsOneJsonObjectPerCommandAndExitsOneOnAMissingTarget) {
    auto [status, output] = RunProgram("frames 2\\ndump scene\\n");
    EXPECT_EQ(status, 0);
    std::istringstream lines(output);
    std::string first, second;
    // Line by line, because the output is one JSON object per line and not a single document.
    std::getline(lines, first);
    std::getline(lines, second);
    EXPECT_EQ(nlohmann::json::parse(first)["frames"], 2);
    EXPECT_EQ(nlohmann::json::parse(second)["scene"][2]["name"], "Canvas");

    auto [failed, failure] = RunProgram("press Canvas/Missing\\n");
    EXPECT_EQ(failed, 1);
    // The failure is also told on standard output, with the script's line number; standard error
    // is thrown away by RunProgram.
    EXPECT_NE(failure.find("\"line\":1"), std::string::npos);
}

}  // namespace
