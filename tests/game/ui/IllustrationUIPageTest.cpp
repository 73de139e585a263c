// The gallery of memories, played through the driver on the real content: opened from the title page and
// closed back to it, the streamers' milestones pressable once ever reached (their window shown again) and
// locked otherwise, and the stars: a lit one opens its picture, a dark one held tells how to light it.
#include "game/ui/IllustrationUIPage.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/Manager.h"
#include "game/run/GameUtility.h"
#include "game/ui/IllustrationPage_EditableButton.h"
#include "game/ui/IllustrationStarImage.h"
#include "game/ui/StartGameUIPage.h"
#include "tests/game/ui/MessageWindowText.h"
#include "tests/game/ui/RunPageTest.h"

namespace {

using OstrelGameCore::Interface::Manager;
using Vexalo::UI::IllustrationUIPage;

const std::string GALLERY_ROOT = "Canvas/SafeArea/IllustrationUIPage/Root";
const std::string STARS = GALLERY_ROOT + "/Stars";
const char* const MILESTONES = "Milestones/AllMilestones";

class IllustrationUIPageTest : public VexaloTest::RunPageTest {
protected:
    // The quiet content with the streamers' milestones and stars in its scene.
    std::filesystem::path ContentDir() override {
        const std::filesystem::path content = QuietContent();
        const std::filesystem::path scenePath = content / "scenes/Main.scene";
        nlohmann::ordered_json scene = nlohmann::ordered_json::parse(ReadFile(scenePath));
        bool placed = false;
        for (const auto& object : scene["objects"]) placed = placed || object.value("prefab", "") == MILESTONES;
        if (!placed) {
            scene["objects"].push_back({{"prefab", MILESTONES}});
            Engine::Testing::TemporaryFolder::WriteFile(scenePath, scene.dump());
        }
        return content;
    }

    static IllustrationUIPage& Page() { return *Manager::GetPage<IllustrationUIPage>(); }

    void Open() { Run("press StartGameUIPage.Button_ShowIllustrationPage"); }

    // The streamers of the row, by the names under their portraits.
    std::vector<std::string> Characters() {
        std::vector<std::string> names;
        for (auto* button : Page().CharacterButtons())
            names.push_back(TextAt(button->GetGameObject().GetPath() + "/Name"));
        return names;
    }
    // Presses a streamer's portrait in the row.
    void ChooseCharacter(const std::string& name) {
        for (auto* button : Page().CharacterButtons()) {
            if (TextAt(button->GetGameObject().GetPath() + "/Name") == name) {
                Run("press " + button->GetGameObject().GetPath());
                return;
            }
        }
        ADD_FAILURE() << "no portrait of " << name;
    }

    // The milestones listed, as the player sees them: "初次上傳 locked" (not pressable, lock cover shown) or
    // "千人訂閱 reached" (pressable, medal shown); anything else is spelled out.
    std::vector<std::string> Milestones() {
        const nlohmann::json page = Run("dump page IllustrationUIPage")["page"];
        std::vector<std::string> listed;
        for (auto* button : Page().MilestoneButtons()) {
            const std::string path = button->GetGameObject().GetPath();
            bool pressable = false;
            for (const auto& b : page["buttons"]) {
                if (b["path"] == path) pressable = b["pressable"] == true && b["reachable"] == true;
            }
            const bool locked = Shown(path + "/Lock");
            const bool medal = Shown(path + "/Medal");
            std::string state = pressable && medal && !locked ? "reached"
                                : !pressable && locked && !medal
                                    ? "locked"
                                    : "pressable " + std::to_string(pressable) + " lock " + std::to_string(locked) +
                                          " medal " + std::to_string(medal);
            listed.push_back(TextAt(path + (locked ? "/Lock/Title" : "/Title")) + " " + state);
        }
        return listed;
    }
    // The milestone identifiers listed, in order.
    static std::vector<std::string> MilestoneIDs() {
        std::vector<std::string> ids;
        for (auto* button : Page().MilestoneButtons()) ids.push_back(button->stringValue);
        return ids;
    }
    // The listed milestone button of an identifier.
    static std::string MilestoneButton(const std::string& uid) {
        for (auto* button : Page().MilestoneButtons()) {
            if (button->stringValue == uid) return button->GetGameObject().GetPath();
        }
        ADD_FAILURE() << uid << " is not listed";
        return "";
    }

    // The stars left, middle, right: "lit" or "dark".
    static std::string Stars() {
        std::string shown;
        for (const char* place : {"StarLeft", "StarMiddle", "StarRight"}) {
            auto* star = At(STARS + "/" + place).GetComponent<Vexalo::UI::IllustrationStarImage>();
            shown += std::string(shown.empty() ? "" : " ") + (star->IsEnabled() ? "lit" : "dark");
        }
        return shown;
    }
    // The tip of a star place: its text when shown, "-" when hidden.
    std::string Tip(const std::string& place) {
        const std::string tip = STARS + "/" + place + "/Tip";
        return Shown(tip) ? TextAt(tip + "/Text") : "-";
    }
    // The full-screen picture: its sprite when shown, "-" when hidden.
    std::string FullScreen() {
        if (!Shown(GALLERY_ROOT + "/FullScreen")) return "-";
        const nlohmann::json page = Run("dump page IllustrationUIPage")["page"];
        for (const auto& image : page["images"]) {
            if (image["path"] == GALLERY_ROOT + "/FullScreen/Picture") return image["sprite"];
        }
        return "no picture";
    }

    // The shown text of the object at a path of the gallery; "-" when hidden.
    std::string TextAt(const std::string& path) {
        const nlohmann::json page = Run("dump page IllustrationUIPage")["page"];
        for (const auto& t : page["texts"]) {
            if (t["path"] == path) return t["shown"] == true ? std::string(t["text"]) : "-";
        }
        return "no text at " + path;
    }
    // Whether a finger on the title page's start button would reach it.
    bool TitleReachable() {
        const nlohmann::json page = Run("dump page StartGameUIPage")["page"];
        for (const auto& b : page["buttons"]) {
            if (b["path"] == "Canvas/SafeArea/StartGameUIPage/Root/StartButton") return b["reachable"] == true;
        }
        return false;
    }

    // The player reached these milestones in earlier runs: saved in the profile, and the game started again.
    void ReachedBefore(const std::vector<std::string>& uids) {
        for (const std::string& uid : uids) Player()->AchievedMilestoneUIDs.push_back(uid);
        Vexalo::GameUtility::SavePlayer();
        Restart();
    }
};

TEST_F(IllustrationUIPageTest, OpensFromTheTitleOnTheFirstStreamerAndClosesBackToIt) {
    Open();
    EXPECT_TRUE(PageShown<IllustrationUIPage>());
    EXPECT_FALSE(TitleReachable()) << "the gallery covers the title page";
    EXPECT_EQ(Characters(), (std::vector<std::string>{"小雪", "阿哲", "米娜", "教授"})) << "by id, the locked one too";

    const std::vector<std::string> firstStreamer = MilestoneIDs();
    ASSERT_FALSE(firstStreamer.empty());
    EXPECT_EQ(firstStreamer.front(), "M101_FirstUpload") << "it opens on 小雪's milestones, in sort order";
    EXPECT_EQ(Milestones().front(), "初次上傳 locked") << "a new profile has reached nothing";
    for (const std::string& uid : firstStreamer) {
        EXPECT_NE(uid, "M104_Streak") << "a milestone without a window is not a memory to list";
    }
    EXPECT_EQ(Stars(), "dark dark dark");

    ChooseCharacter("阿哲");
    ASSERT_FALSE(MilestoneIDs().empty());
    EXPECT_EQ(MilestoneIDs().front(), "M201_FirstUpload");
    EXPECT_EQ(MilestoneIDs().size(), Page().MilestoneButtons().size());

    Run("press IllustrationUIPage.Button_Close");
    EXPECT_FALSE(PageShown<IllustrationUIPage>());
    EXPECT_EQ(LastSound().substr(0, 9), "SE/Cancel");
    EXPECT_TRUE(TitleReachable()) << "closing gives the title page back";

    Open();
    EXPECT_EQ(MilestoneIDs(), firstStreamer) << "whoever was viewed last, it opens on the first streamer again";
    EXPECT_EQ(Characters().size(), 4u) << "the row is built once";
}

TEST_F(IllustrationUIPageTest, AMilestoneEverReachedShowsItsWindowAgainAndTheRestStayLocked) {
    ReachedBefore({"M102_Subs1000"});
    Open();
    const std::vector<std::string> listed = Milestones();
    ASSERT_GE(listed.size(), 2u);
    EXPECT_EQ(listed[0], "初次上傳 locked");
    EXPECT_EQ(listed[1], "千人訂閱 reached");
    EXPECT_FALSE(m_driver.Execute("press " + MilestoneButton("M101_FirstUpload")).Ok)
        << "a locked one cannot be pressed";

    Run("press " + MilestoneButton("M102_Subs1000"));
    const std::string window = VexaloTest::MessageWindowText(m_driver, "MilestoneConfirmWindow");
    EXPECT_NE(window.find("訂閱者突破 1,000 位！"), std::string::npos) << window;
    Run("press MilestoneConfirmWindow.Confirm");
    EXPECT_EQ(VexaloTest::MessageWindowText(m_driver, "MilestoneConfirmWindow"), "hidden");
    EXPECT_EQ(VexaloTest::MessageWindowText(m_driver, "CommonConfirmWindow"), "hidden")
        << "its reward is not given again: no message of money follows";
    EXPECT_EQ(Player()->AchievedMilestoneUIDs, std::vector<std::string>{"M102_Subs1000"});
    EXPECT_TRUE(PageShown<IllustrationUIPage>()) << "the gallery stays open under the window";

    ChooseCharacter("阿哲");
    EXPECT_EQ(Milestones()[1], "千人訂閱 locked") << "阿哲's own 1,000 subscribers is another milestone";
}

TEST_F(IllustrationUIPageTest, ALitStarOpensItsPictureAndADarkOneHeldHalfASecondTellsHowToLightIt) {
    ReachedBefore({"M105_Subs5000"});
    Open();
    EXPECT_EQ(Stars(), "lit dark dark") << "小雪's left star is lit by her 5,000 subscribers";

    Run("press " + STARS + "/StarLeft");
    EXPECT_EQ(FullScreen(), "Gallery/1/Star1");
    EXPECT_EQ(Tip("StarLeft"), "-") << "a lit star has no tip";
    Run("press IllustrationUIPage.Button_CloseFullScreenSprite");
    EXPECT_EQ(FullScreen(), "-");

    Run("down " + STARS + "/StarMiddle");
    Run("wait 0.3");
    Run("up " + STARS + "/StarMiddle");
    Run("wait 0.5");
    EXPECT_EQ(Tip("StarMiddle"), "-") << "released before half a second: no tip";
    EXPECT_EQ(FullScreen(), "-") << "and a dark star opens no picture";

    Run("down " + STARS + "/StarMiddle");
    Run("wait 0.6");
    const std::string tip = Tip("StarMiddle");
    EXPECT_TRUE(tip.starts_with("和小雪經營時")) << "held half a second, the tip tells how to light it: " << tip;
    Run("up " + STARS + "/StarMiddle");
    EXPECT_EQ(Tip("StarMiddle"), "-") << "the tip goes on release";

    ChooseCharacter("阿哲");
    EXPECT_EQ(Stars(), "dark dark dark") << "阿哲's stars ask for his own milestones";
}

}  // namespace
