// No page anywhere leaves the player without a way out: from the title page and from the first day of a run,
// every button the player can reach is pressed once, and after each press, once the screen has settled,
// something must be left to press.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/ProcessState.h"
#include "engine/Settings.h"
#include "engine/World.h"
#include "tests/game/ui/RunPageTest.h"

namespace {

// The bottom bar's room button.
const std::string ROOM_BUTTON = "Canvas/SafeArea/DownUIPage/Root/Bar/ArrangeButton";

// How far a walk goes from its root, and how many presses it may spend in all.
constexpr std::size_t DEPTH = 5;
constexpr int PRESS_CAP = 100;

class WayOutTest : public VexaloTest::RunPageTest {
protected:
    // Where a walk begins: the title page once the loading overlay has gone, or the first day of a run.
    enum class Root { Title, FirstDay };

    // What the player sees: the objects of the buttons they can press, and the presses that led there.
    struct State {
        std::vector<std::string> Path;
        std::vector<std::string> Buttons;
    };

    // The buttons the player can press now, by object path.
    std::vector<std::string> Buttons() {
        std::vector<std::string> paths;
        const nlohmann::json listed = Run("dump buttons")["buttons"];
        for (const auto& b : listed) {
            const std::string path = b["object"];
            if (std::find(paths.begin(), paths.end(), path) == paths.end()) paths.push_back(path);
        }
        return paths;
    }

    // Lets the game settle after a press, as a player waits for a page to slide in: 1.5 s, and on while what
    // can be pressed still changes or nothing can be pressed yet (a day-change card covering the screen).
    std::vector<std::string> Settled() {
        Run("wait 1");
        std::vector<std::string> shown = Buttons();
        for (int guard = 0; guard < 12; ++guard) {
            Run("wait 0.5");
            std::vector<std::string> again = Buttons();
            const bool still = again == shown;
            shown = std::move(again);
            if (still && !shown.empty()) break;
        }
        return shown;
    }

    // The game started afresh over an empty data folder, so that every replay begins from the same place.
    void BootAfresh(Root root) {
        Engine::ProcessState::TearDown();
        for (const auto& entry : std::filesystem::directory_iterator(m_data.Path())) {
            std::filesystem::remove_all(entry.path());
        }
        Boot();
        // A press that opens a web page only logs it.
        Engine::Settings::SetInt("OpenURL.Disabled", 1);
        Engine::GameObject* overlay = Engine::World::Instance().Find("Canvas/LoadingUIPage");
        ASSERT_NE(overlay, nullptr);
        for (int guard = 0; guard < 100 && overlay->ActiveInHierarchy(); ++guard) Run("wait 0.1");
        ASSERT_FALSE(overlay->ActiveInHierarchy()) << "the loading overlay never went";
        if (root == Root::FirstDay) StartRun();
    }

    // "title → A → B": the presses of a path named by their objects.
    static std::string Named(const std::string& rootName, const std::vector<std::string>& path) {
        std::string named = rootName;
        for (const auto& press : path) named += " → " + press;
        return named;
    }

    // Presses one button by its object path; false when the press did not land.
    bool Press(const std::string& object, std::string& why) {
        auto result = m_driver.Execute("press " + object);
        if (!result.Ok) {
            why = result.Error;
            return false;
        }
        if (result.Output["pressed"] != true) {
            why = "'" + object + "' moved away under the finger";
            return false;
        }
        return true;
    }

    // Walks breadth-first from `root`: every distinct button is pressed once, in the first state it shows in,
    // reached by booting afresh and replaying that state's presses. `firstPress` picks which of the root's
    // buttons this walk starts with; the others are left to another walk. No button only ends the process (the
    // game has no quit button), so none is passed over.
    void Walk(Root root, const std::string& rootName, const std::function<bool(const std::string&)>& firstPress) {
        ASSERT_NO_FATAL_FAILURE(BootAfresh(root));
        State start{{}, Settled()};
        ASSERT_FALSE(start.Buttons.empty()) << rootName << " leaves nothing to press";

        std::set<std::string> tried;
        for (const auto& b : start.Buttons) {
            if (!firstPress(b)) tried.insert(b);
        }
        auto key = [](std::vector<std::string> buttons) {
            std::sort(buttons.begin(), buttons.end());
            return buttons;
        };
        std::set<std::vector<std::string>> seen{key(start.Buttons)};
        std::deque<State> queue{start};
        // The presses the game has taken since it was booted: a state is replayed only when it is not this one.
        std::vector<std::string> live;
        int presses = 0;
        while (!queue.empty()) {
            const State state = queue.front();
            queue.pop_front();
            if (state.Path.size() >= DEPTH) continue;
            for (const auto& button : state.Buttons) {
                if (!tried.insert(button).second) continue;
                if (presses == PRESS_CAP) {
                    GTEST_LOG_(INFO) << rootName << ": the walk stopped at " << PRESS_CAP << " presses";
                    return;
                }
                if (live != state.Path) {
                    ASSERT_NO_FATAL_FAILURE(BootAfresh(root));
                    std::vector<std::string> replayed;
                    for (const auto& press : state.Path) {
                        replayed.push_back(press);
                        std::string why;
                        ASSERT_TRUE(Press(press, why))
                            << "the replay of " << Named(rootName, replayed) << " failed: " << why;
                        Settled();
                    }
                }
                std::vector<std::string> path = state.Path;
                path.push_back(button);
                live = path;
                ++presses;
                // Whatever fails during the press and after it (an error the game logs) names the path.
                SCOPED_TRACE(Named(rootName, path));
                std::string why;
                ASSERT_TRUE(Press(button, why)) << Named(rootName, path) << ": " << why;
                const std::vector<std::string> after = Settled();
                if (after.empty()) {
                    // Regression: the bottom bar's room button hid both bars and opened nothing.
                    ADD_FAILURE() << Named(rootName, path) << " leaves nothing to press";
                    continue;
                }
                if (seen.insert(key(after)).second) queue.push_back({path, after});
            }
        }
        GTEST_LOG_(INFO) << rootName << ": " << presses << " presses, " << seen.size() << " states";
    }
};

TEST_F(WayOutTest, EveryPressFromTheTitlePageLeavesAWayOut) {
    Walk(Root::Title, "title", [](const std::string&) { return true; });
}

TEST_F(WayOutTest, EveryPressFromTheRoomOfTheFirstDayLeavesAWayOut) {
    Walk(Root::FirstDay, "day 1", [](const std::string& button) { return button == ROOM_BUTTON; });
}

TEST_F(WayOutTest, EveryOtherPressFromTheFirstDayLeavesAWayOut) {
    Walk(Root::FirstDay, "day 1", [](const std::string& button) { return button != ROOM_BUTTON; });
}

}  // namespace
