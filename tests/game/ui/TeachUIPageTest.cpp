// The help book, played through the driver on the real content: the top bar's help button opens it on its
// first page on any day, the previous and next buttons page through it without wrapping round, only the page
// shown has its content and its dot lit, and closing gives the bars back.
#include "game/ui/TeachUIPage.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "core/Manager.h"
#include "tests/game/ui/RunPageTest.h"

namespace {

using OstrelGameCore::Interface::Manager;
using Vexalo::UI::TeachUIPage;

class TeachUIPageTest : public VexaloTest::RunPageTest {
protected:
    static TeachUIPage& Book() { return *Manager::GetPage<TeachUIPage>(); }

    void Open() { Run("press TopUIPage.Button_ShowTeachUI"); }

    // The book as the player sees it: one mark per page, 'o' for a page whose content shows, '-' for a hidden
    // one, then the dots the same way ('o' for a lit dot, told from the others by its colour).
    static std::string Shown() {
        std::string pages;
        std::string dots;
        std::map<std::string, int> colours;
        for (const auto& group : Book().TeachGroups()) ++colours[Colour(group)];
        for (const auto& group : Book().TeachGroups()) {
            pages += group.GetTeachObj()->ActiveInHierarchy() ? 'o' : '-';
            dots += colours[Colour(group)] == 1 ? 'o' : '-';
        }
        return pages + " " + dots;
    }
    static std::string Colour(const Vexalo::UI::TeachGroup& group) {
        const Engine::Color c = group.GetPointObj()->GetColor();
        return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + "," + std::to_string(c.a);
    }
    // What the shown page would be seen as with page `index` open.
    static std::string OnPage(int index) {
        std::string marks(static_cast<std::size_t>(Book().PageCount()), '-');
        marks[static_cast<std::size_t>(index)] = 'o';
        return marks + " " + marks;
    }

    // The shown texts of the book, by the end of their object path ("Title", "Text").
    std::map<std::string, std::string> ShownTexts() {
        std::map<std::string, std::string> shown;
        const nlohmann::json page = Run("dump page TeachUIPage")["page"];
        for (const auto& t : page["texts"]) {
            if (t["shown"] != true) continue;
            const std::string path = t["path"];
            shown[path.substr(path.rfind('/') + 1)] = t["text"];
        }
        return shown;
    }
    // Whether the bottom bar's next-day button could be pressed by a finger now.
    bool NextDayReachable() {
        const nlohmann::json page = Run("dump page DownUIPage")["page"];
        for (const auto& b : page["buttons"]) {
            for (const auto& h : b["handlers"]) {
                if (h == "DownUIPage.Button_TryGoNextDay") return b["shown"] == true && b["reachable"] == true;
            }
        }
        return false;
    }
};

TEST_F(TeachUIPageTest, TheHelpButtonOpensTheBookOnItsFirstPageAndItPagesThroughWithoutWrapping) {
    StartRun();
    ASSERT_FALSE(PageShown<TeachUIPage>());
    Open();
    ASSERT_TRUE(PageShown<TeachUIPage>());
    const int pages = Book().PageCount();
    ASSERT_GE(pages, 8) << "a page for each screen the player meets";
    EXPECT_EQ(Shown(), OnPage(0));
    EXPECT_FALSE(NextDayReachable()) << "the book covers the bars";

    int clicks = Effects().GetPlayCount();
    Run("press TeachUIPage.Button_GoPrevious");
    EXPECT_EQ(Shown(), OnPage(0)) << "nothing before the first page";
    EXPECT_EQ(LastSound(), "SE/Click x" + std::to_string(++clicks)) << "the button still clicks";

    for (int page = 1; page < pages; ++page) {
        Run("press TeachUIPage.Button_GoNext");
        EXPECT_EQ(Shown(), OnPage(page));
    }
    Run("press TeachUIPage.Button_GoNext");
    EXPECT_EQ(Shown(), OnPage(pages - 1)) << "the last page stays: no wrapping round to the first";
    Run("press TeachUIPage.Button_GoPrevious");
    EXPECT_EQ(Shown(), OnPage(pages - 2));

    Run("press TeachUIPage.Button_Close");
    EXPECT_FALSE(PageShown<TeachUIPage>());
    EXPECT_EQ(LastSound().substr(0, 9), "SE/Cancel");
    EXPECT_TRUE(NextDayReachable()) << "closing gives the bars back";

    Open();
    EXPECT_EQ(Shown(), OnPage(0)) << "the book always opens on its first page";
}

TEST_F(TeachUIPageTest, OnALaterDayTheBookOpensOnItsFirstPageAndEveryPageHasATitleAPictureAndAText) {
    StartRun();
    Current().SetFilmQuota(0);
    Run("press DownUIPage.Button_TryGoNextDay");
    Settle();
    Current().SetFilmQuota(0);
    Run("press DownUIPage.Button_TryGoNextDay");
    Settle();
    ASSERT_EQ(Current().Days(), 3);
    Run("press-if BreakingNewsUIPage.Button_DiaableUI");

    Open();
    ASSERT_TRUE(PageShown<TeachUIPage>());
    EXPECT_EQ(Shown(), OnPage(0));
    std::set<std::string> titles;
    for (int page = 0; page < Book().PageCount(); ++page) {
        std::map<std::string, std::string> texts = ShownTexts();
        EXPECT_FALSE(texts["Title"].empty()) << "page " << page;
        EXPECT_GE(texts["Text"].size(), 60u) << "page " << page << " says how its screen works";
        titles.insert(texts["Title"]);
        int pictures = 0;
        const nlohmann::json shown = Run("dump page TeachUIPage")["page"];
        for (const auto& image : shown["images"]) {
            const std::string sprite = image["sprite"];
            if (image["shown"] == true && sprite.starts_with("Teach/")) ++pictures;
        }
        EXPECT_EQ(pictures, 1) << "page " << page << " draws its screen";
        Run("press TeachUIPage.Button_GoNext");
    }
    EXPECT_EQ(titles.size(), static_cast<std::size_t>(Book().PageCount())) << "each page its own subject";
}

}  // namespace
