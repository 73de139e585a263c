// The two message windows of the main scene: where they sit, what they show, and their confirm buttons.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Manager.h"
#include "engine/Sprite.h"
#include "engine/World.h"
#include "game/ui/CommonConfirmWindow.h"
#include "game/ui/MilestoneConfirmWindow.h"
#include "tests/game/ui/TitleSceneTest.h"

namespace {

using OstrelGameCore::Interface::Manager;
using Vexalo::UI::CommonConfirmWindow;
using Vexalo::UI::MilestoneConfirmWindow;

// Checks the windows through the scene's object tree, through page dumps and through driver
// presses. A window is shown and hidden on behalf of a Manager, so the tests create their own to
// play the sender. SetMessage hands over the text, the title and a callback, which the confirm
// press runs; hiding the window is a separate step left to the sender.
class ConfirmWindowTest : public VexaloTest::TitleSceneTest {
protected:
    // The names of an object's children, in drawing order.
    static std::vector<std::string> Children(const std::string& path) {
        std::vector<std::string> names;
        for (auto* child : Engine::World::Instance().Find(path)->GetChildren()) names.push_back(child->GetName());
        return names;
    }
    // The texts a window shows, in scene order.
    std::vector<std::string> Texts(const std::string& window) {
        std::vector<std::string> texts;
        // The page is copied out of the answer, so the loop below does not depend on how long the
        // answer lives.
        auto page = Run("dump page " + window)["page"];
        for (const auto& t : page["texts"]) {
            if (t["shown"] == true) texts.push_back(t["text"]);
        }
        return texts;
    }
};

TEST_F(ConfirmWindowTest, BothWindowsWaitHiddenAboveEveryPageAndBelowTheLoadingOverlay) {
    Run("frames 1");
    const std::vector<std::string> pages = Children("Canvas/SafeArea");
    // Two windows and at least one page; this also keeps the step back from end() below inside the
    // list.
    ASSERT_GE(pages.size(), 3u);
    EXPECT_EQ(std::vector<std::string>(pages.end() - 2, pages.end()),
              (std::vector<std::string>{"CommonConfirmWindow", "MilestoneConfirmWindow"}))
        << "the windows are drawn over every page";
    // Later children are drawn on top, so the loading page covers the windows along with all of
    // SafeArea.
    EXPECT_EQ(Children("Canvas"), (std::vector<std::string>{"SafeArea", "LoadingUIPage"}));
    for (const char* window : {"CommonConfirmWindow", "MilestoneConfirmWindow"}) {
        auto page = Run(std::string("dump page ") + window)["page"];
        EXPECT_EQ(page["shown"], false) << window;
        ASSERT_EQ(page["buttons"].size(), 1u) << window;
        EXPECT_EQ(page["buttons"][0]["handlers"][0], std::string(window) + ".Confirm");
    }
    // Sent to the driver directly, because here the refusal is the expected result.
    EXPECT_FALSE(m_driver.Execute("press CommonConfirmWindow.Confirm").Ok) << "a hidden window cannot be confirmed";
    WaitForTheTitle();
    // The press has to reach the title page, so the hidden windows above it must not take it.
    Run("press StartGameUIPage.Button_StartGame");
}

TEST_F(ConfirmWindowTest, TheCommonWindowShowsTheMessageAndItsButtonSoundsThenRunsTheCallback) {
    auto* window = Manager::GetPage<CommonConfirmWindow>();
    ASSERT_NE(window, nullptr);
    // One manager shows the window; the other tries to hide it and must fail.
    Manager queue, other;
    window->EnablePage(nullptr, true);
    EXPECT_FALSE(window->IsEnabled()) << "showing for nobody is ignored";
    window->EnablePage(&queue, true);
    window->EnablePage(&other, false);
    EXPECT_TRUE(window->IsEnabled()) << "only the manager it shows for can hide it";

    int plays = Effects().GetPlayCount();
    std::vector<std::string> seen;
    // The callback notes the clip and the play count at the moment it runs, so "x1" proves the
    // sound started first; run before the sound, it would note "x0". It holds the locals by
    // reference, so it may only run while they live.
    window->SetMessage("歡迎 %char% 來到 <color=#7394fd>%channel%</color>", "通知", [&] {
        seen.push_back("callback after " + Effects().GetClip().Path + " x" +
                       std::to_string(Effects().GetPlayCount() - plays));
    });
    // Outside a run the name placeholders stay as written.
    EXPECT_EQ(Texts("CommonConfirmWindow"), (std::vector<std::string>{"通知", "歡迎 %char% 來到 %channel%", "確認"}));

    Run("press CommonConfirmWindow.Confirm");
    EXPECT_EQ(seen, (std::vector<std::string>{"callback after SE/Confirm x1"}));
    EXPECT_TRUE(window->IsEnabled()) << "the window leaves closing to whoever sent the message";
    window->EnablePage(&queue, false);
    EXPECT_FALSE(window->IsEnabled());
}

TEST_F(ConfirmWindowTest, TheMilestoneWindowAlsoShowsTheMilestonesTitlesAndPicture) {
    auto* window = Manager::GetPage<MilestoneConfirmWindow>();
    ASSERT_NE(window, nullptr);
    // The pointers can be compared only because the classes are related by inheritance, so a
    // lookup could mistake one window for the other.
    ASSERT_NE(Manager::GetPage<CommonConfirmWindow>(), window) << "each window is found as its own class";
    Manager queue;
    bool confirmed = false;
    window->SetMessage("連續上傳三天", "達成里程碑", [&confirmed] { confirmed = true; });
    window->SetTitle("勤奮的實況主");
    window->SetShortTitle("勤奮");
    window->SetUnLockImage(Engine::Sprite::Load("UI/IconGallery"));
    window->EnablePage(&queue, true);

    // The order is that of the scene, not of the setter calls above.
    EXPECT_EQ(Texts("MilestoneConfirmWindow"),
              (std::vector<std::string>{"達成里程碑", "勤奮的實況主", "勤奮", "連續上傳三天", "確認"}));
    auto images = Run("dump page MilestoneConfirmWindow")["page"]["images"];
    bool pictured = false;
    // One and the same image must have the sprite and be shown; its place among the window's
    // images does not matter.
    for (const auto& image : images) pictured |= image["sprite"] == "UI/IconGallery" && image["shown"] == true;
    EXPECT_TRUE(pictured) << images.dump();
    Run("press MilestoneConfirmWindow.Confirm");
    EXPECT_TRUE(confirmed);
}

}  // namespace
