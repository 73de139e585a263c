// The UI states: the state manager keeps at most one running, a state stopped by any road is forgotten, states
// started directly run beside it, and the room arrangement covers the title page while it runs.
#include "game/ui/state/GameUIStateManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/Manager.h"
#include "game/ui/StartGameUIPage.h"
#include "game/ui/state/EditArrageState.h"
#include "game/ui/state/UIStateBase.h"
#include "tests/game/ui/TitleSceneTest.h"

namespace {

using Vexalo::UI::UIState::GameUIStateManager;
using Vexalo::UI::UIState::UIStateBase;
using Log = std::vector<std::string>;

// A state that writes its hooks, its raised lists and its end into a shared log.
class ProbeState : public UIStateBase {
public:
    ProbeState(std::string name, Log& log) : m_name(std::move(name)), m_log(log) {
        OnStarted.Subscribe([this] { m_log.push_back(m_name + " started"); });
        OnEnded.Subscribe([this] { m_log.push_back(m_name + " ended"); });
    }
    ~ProbeState() override { m_log.push_back(m_name + " dropped"); }

protected:
    void OnStart() override { m_log.push_back(m_name + " start"); }
    void OnStop() override { m_log.push_back(m_name + " stop"); }

private:
    std::string m_name;
    Log& m_log;
};

class GameUIStateManagerTest : public ::testing::Test {
protected:
    void TearDown() override { Engine::ProcessState::TearDown(); }

    std::shared_ptr<ProbeState> Make(const char* name) { return std::make_shared<ProbeState>(name, m_log); }

    Log m_log;
};

TEST_F(GameUIStateManagerTest, GoingToANewStateStopsAndDropsTheOneBefore) {
    auto& manager = GameUIStateManager::Instance();
    manager.GoTo(Make("news"));
    EXPECT_EQ(m_log, (Log{"news start", "news started"}));

    auto filming = Make("filming");
    manager.GoTo(filming);
    EXPECT_EQ(m_log, (Log{"news start", "news started", "news stop", "news ended", "news dropped", "filming start",
                          "filming started"}));
    EXPECT_EQ(manager.GetRunningState(), filming.get());

    // The news button while the news state runs: the old one stops before the new one starts.
    m_log.clear();
    manager.GoTo(Make("news"));
    manager.GoTo(Make("news"));
    EXPECT_EQ(m_log, (Log{"filming stop", "filming ended", "news start", "news started", "news stop", "news ended",
                          "news dropped", "news start", "news started"}));

    m_log.clear();
    manager.Stop();
    EXPECT_EQ(m_log, (Log{"news stop", "news ended", "news dropped"}));
    EXPECT_EQ(manager.GetRunningState(), nullptr);
    manager.Stop();
    EXPECT_EQ(m_log.size(), 3u) << "stopping an idle manager does nothing";
}

TEST_F(GameUIStateManagerTest, AStateStoppedByItsOwnPageLeavesTheManagerIdle) {
    auto& manager = GameUIStateManager::Instance();
    auto profile = Make("profile");
    manager.GoTo(profile);
    profile->Stop();  // the profile page's close button
    EXPECT_EQ(manager.GetRunningState(), nullptr);

    m_log.clear();
    manager.Stop();
    manager.GoTo(Make("filming"));
    EXPECT_EQ(m_log, (Log{"filming start", "filming started"})) << "the closed state is not stopped again";
    profile->Stop();
    EXPECT_NE(manager.GetRunningState(), nullptr) << "a forgotten state stopping again leaves its successor running";
}

TEST_F(GameUIStateManagerTest, StatesStartedDirectlyRunBesideTheManagersState) {
    auto& manager = GameUIStateManager::Instance();
    auto filming = Make("filming");
    manager.GoTo(filming);

    // The top bar's profile button opens the profile over the filming page, and closing it leaves that open.
    auto profile = Make("profile");
    profile->Start();
    profile->Stop();
    EXPECT_EQ(manager.GetRunningState(), filming.get());

    // Stopping with a next state starts it, but the manager does not take it over.
    m_log.clear();
    auto next = Make("next");
    filming->Stop(next);
    EXPECT_EQ(m_log, (Log{"filming stop", "filming ended", "next start", "next started"}));
    EXPECT_EQ(manager.GetRunningState(), nullptr);
}

class EditArrageStateTest : public VexaloTest::TitleSceneTest {};

TEST_F(EditArrageStateTest, OpenedFromTheTitlePageItCoversTheTitleUntilItStops) {
    WaitForTheTitle();
    auto room = std::make_shared<Vexalo::UI::UIState::EditArrageState>();
    room->Start();
    EXPECT_EQ(Run("dump page StartGameUIPage")["page"]["texts"][0]["shown"], false);
    EXPECT_FALSE(m_driver.Execute("press StartGameUIPage.Button_StartGame").Ok) << "the covered menu cannot be pressed";

    room->Stop();
    EXPECT_EQ(Run("dump page StartGameUIPage")["page"]["texts"][0]["shown"], true);
    EXPECT_EQ(Music().GetClip().Path, "BGM/StartMenu");
    Run("press StartGameUIPage.Button_StartGame");
}

}  // namespace
