// The film storage page opened from the bottom bar: its rows sorted by type with their days, arrows and
// colours, skipping days for film quota or for an advert, uploading from a row, and rows reused from the pool.
#include "game/ui/FilmStorageUIPage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/Manager.h"
#include "engine/Analytics.h"
#include "engine/Animator.h"
#include "engine/Log.h"
#include "engine/Settings.h"
#include "engine/Sprite.h"
#include "game/film/FilmManager.h"
#include "game/run/GameUtility.h"
#include "game/ui/FilmObject.h"
#include "game/ui/state/FilmingState.h"
#include "game/ui/state/GameUIStateManager.h"
#include "tests/game/ui/RunPageTest.h"

namespace {

using OstrelGameCore::Interface::Manager;
using Vexalo::Data::WaitingFilmData;
using Vexalo::UI::FilmObject;
using Vexalo::UI::FilmStorageUIPage;
using Vexalo::UI::UIState::GameUIStateManager;

constexpr const char* GAME = "遊戲實況";
constexpr const char* VLOG = "生活Vlog";
constexpr const char* FOOD = "美食探店";

// A waiting film as the news leaves it.
WaitingFilmData Film(const std::string& title, const std::string& type, int days, int current = 300, int green = 0,
                     int red = 0, const std::string& colour = "#6ba0f9") {
    WaitingFilmData film;
    film.Title = title;
    film.Type = type;
    film.RemainingDays = days;
    film.OriginalSubCount = 300;
    film.CurrentSubCount = current;
    film.GreenArrowNum = green;
    film.RedArrowNumber = red;
    film.SubTextColor = colour;
    return film;
}

class FilmStorageUIPageTest : public VexaloTest::RunPageTest {
protected:
    void SetUp() override {
        RunPageTest::SetUp();
        StartRun();
        // The character's own upload skill is set aside, so an upload brings exactly the film's worth.
        Game().CurrentCharacter()->Skills.clear();
    }

    static FilmStorageUIPage& Page() { return *Manager::GetPage<FilmStorageUIPage>(); }
    static std::vector<WaitingFilmData>& Waiting() { return Current().WaitingFilmDatas.value(); }
    // Puts films into the run, in this order, and opens the page from the bottom bar.
    void OpenWith(const std::vector<WaitingFilmData>& films) {
        Current().WaitingFilmDatas = films;
        Open();
    }
    // Opens the page from the bottom bar and waits for it to slide in.
    void Open() {
        Run("press DownUIPage.Button_EnableFilmStorage");
        WaitUntilReachable("FilmStorageUIPage.Button_Close");
    }
    static std::vector<FilmObject*> Rows() { return Page().FilmObjects(); }
    // The row showing the film of that title; the test fails when none does.
    static FilmObject& RowOf(const std::string& title) {
        for (FilmObject* row : Rows()) {
            if (row->Data() != nullptr && row->Data()->Title == title) return *row;
        }
        ADD_FAILURE() << "no row for " << title;
        return *Rows().front();
    }
    // The object at a path under a row.
    static Engine::GameObject& Part(const FilmObject& row, const std::string& path) {
        return At(row.GetGameObject().GetPath() + "/" + path);
    }
    static std::string TextOf(const FilmObject& row, const std::string& path) {
        return Part(row, path).GetComponent<Engine::Text>()->GetText();
    }
    // What a row shows a player: "title | subs | days text or 上傳 | ↑arrows ↓arrows", hidden parts left out.
    static std::string Shows(const FilmObject& row) {
        std::string shown = TextOf(row, "Title") + " | " + TextOf(row, "Subs/Count") + " | ";
        const bool hint = Part(row, "RemainingDaysHint").ActiveInHierarchy();
        const bool skip = Part(row, "SkipButton").ActiveInHierarchy();
        const bool upload = Part(row, "UploadButton").ActiveInHierarchy();
        if (hint) shown += TextOf(row, "RemainingDaysHint/Text");
        if (skip) shown += " +跳過";
        if (upload) shown += "上傳";
        int up = 0;
        int down = 0;
        for (int i = 0; i < 3; ++i) {
            up += Part(row, "Subs/Up" + std::to_string(i)).ActiveInHierarchy() ? 1 : 0;
            down += Part(row, "Subs/Down" + std::to_string(i)).ActiveInHierarchy() ? 1 : 0;
        }
        return shown + " | ↑" + std::to_string(up) + " ↓" + std::to_string(down);
    }
    // Presses a button of a row as a player would.
    void PressOn(const FilmObject& row, const std::string& button) {
        Run("press " + row.GetGameObject().GetPath() + "/" + button);
    }
    static int FilmObjectsInScene() {
        int count = 0;
        for (Engine::Component* c : Engine::World::Instance().AllComponents()) {
            if (dynamic_cast<FilmObject*>(c) != nullptr && !c->IsBeingDestroyed()) ++count;
        }
        return count;
    }
    // Watches the advert through until its reward and closes it.
    void WatchTheAdvert() {
        Run("wait 2");
        Run("wait 6");
        Run("press AdvertPage.Button_Close");
        Run("wait 0.5");
    }
};

TEST_F(FilmStorageUIPageTest, RowsAreSortedByTypeAndShowDaysUploadArrowsAndTheNewsColour) {
    OpenWith({
        Film("組隊開黑", GAME, 3, 390, 1, 0, "#4cd964"),
        Film("我的一天", VLOG, 0, 200, 0, 1, "#ff5f5f"),
        Film("逆轉勝", GAME, -1, 1100, 2, 0, "#ffb400"),
        Film("甜點", FOOD, 12),
    });
    ASSERT_TRUE(Page().IsEnabled());
    std::vector<std::string> shown;
    for (FilmObject* row : Rows()) shown.push_back(Shows(*row));
    // Two films of one type sit together; which of them comes first is not fixed.
    ASSERT_EQ(shown.size(), 4u);
    EXPECT_EQ(shown[0], "我的一天 | 200 | 上傳 | ↑0 ↓1");
    EXPECT_EQ(shown[1], "甜點 | 300 | 還需 12 天完成 +跳過 | ↑0 ↓0");
    std::vector<std::string> games{shown[2], shown[3]};
    std::sort(games.begin(), games.end());
    EXPECT_EQ(games, (std::vector<std::string>{"組隊開黑 | 390 | 還需 3 天完成 +跳過 | ↑1 ↓0",
                                               "逆轉勝 | 1100 | 上傳 | ↑2 ↓0"}));

    // The run's own list is left in the shown order, and each row shows the list's own entry.
    std::vector<std::string> types;
    for (const WaitingFilmData& film : Waiting()) types.push_back(film.Type);
    EXPECT_EQ(types, (std::vector<std::string>{VLOG, FOOD, GAME, GAME}));
    for (std::size_t i = 0; i < Rows().size(); ++i) EXPECT_EQ(Rows()[i]->Data(), &Waiting()[i]);

    const FilmObject& lifted = RowOf("組隊開黑");
    EXPECT_TRUE(lifted.IsUp());
    EXPECT_FALSE(lifted.IsDown());
    EXPECT_EQ(Part(lifted, "Subs/Count").GetComponent<Engine::Text>()->GetColor(),
              Vexalo::GameUtility::GetColor("#4cd964"));
    EXPECT_EQ(Part(RowOf("甜點"), "Subs/Count").GetComponent<Engine::Text>()->GetColor(),
              Vexalo::GameUtility::GetColor("#6ba0f9"));
    EXPECT_EQ(Part(lifted, "FilmIcon").GetComponent<Engine::Image>()->GetSprite()->GetPath(), "UI/FilmType/Game");
    EXPECT_EQ(Part(RowOf("甜點"), "FilmIcon").GetComponent<Engine::Image>()->GetSprite()->GetPath(),
              "UI/FilmType/Food");

    // Laid out top to bottom under the list, the card moving in.
    EXPECT_EQ(Rows()[0]->GetTransform().GetAnchoredPosition().y, -20.0f);
    EXPECT_EQ(Rows()[1]->GetTransform().GetAnchoredPosition().y, -20.0f - (Rows()[0]->Height() + 20.0f));
    auto* animator = At("Canvas/SafeArea/FilmStorageUIPage/Root/Card").GetComponent<Engine::Animator>();
    EXPECT_EQ(animator->GetCurrentState(), "eu_move");
    EXPECT_TRUE(animator->IsPlaying());
}

TEST_F(FilmStorageUIPageTest, ArrowsFollowTheNewsDirectionAndAreCappedAtTheRowsArrows) {
    // Regression: rising (green) news once lit the falling arrows and falling (red) news the rising ones.
    struct Case {
        int green;
        int red;
        std::string arrows;
    };
    for (const Case& c :
         std::vector<Case>{{2, 0, "↑2 ↓0"}, {0, 1, "↑0 ↓1"}, {0, 0, "↑0 ↓0"}, {5, 0, "↑3 ↓0"}, {0, 4, "↑0 ↓3"}}) {
        OpenWith({Film("新聞", GAME, 2, 300, c.green, c.red)});
        const std::string shown = Shows(*Rows().at(0));
        EXPECT_EQ(shown.substr(shown.rfind("| ") + 2), c.arrows) << c.green << " green, " << c.red << " red";
        EXPECT_EQ(Rows()[0]->IsUp(), c.green > 0);
        EXPECT_EQ(Rows()[0]->IsDown(), c.red > 0);
        Run("press FilmStorageUIPage.Button_Close");
    }
}

TEST_F(FilmStorageUIPageTest, SkippingWithQuotaShortensTheFilmRedrawsItsRowAndSaves) {
    OpenWith({Film("甜點", FOOD, 3), Film("開黑", GAME, 5)});
    Current().SetFilmQuota(2);
    const int sounds = Effects().GetPlayCount();
    PressOn(RowOf("甜點"), "SkipButton");
    EXPECT_EQ(LastSound(), "SE/Click x" + std::to_string(sounds + 1));
    EXPECT_EQ(Waiting()[0].RemainingDays, 0);
    EXPECT_EQ(Current().FilmQuota(), 1);
    EXPECT_EQ(Shows(RowOf("甜點")), "甜點 | 300 | 上傳 | ↑0 ↓0") << "the row is redrawn: ready to upload";
    EXPECT_EQ(Shows(RowOf("開黑")), "開黑 | 300 | 還需 5 天完成 +跳過 | ↑0 ↓0");
    const nlohmann::json saved = Saved(RunFile());
    EXPECT_EQ(saved["WaitingFilmDatas"][0]["RemainingDays"], 0);
    EXPECT_EQ(saved["FilmQuota"], 1);
    EXPECT_FALSE(Page().IsFilmNotEnoughPanelShown());
}

TEST_F(FilmStorageUIPageTest, ShortOfQuotaTheAdvertSkipsTheDaysLogsAndHidesThePanel) {
    OpenWith({Film("甜點", FOOD, 3), Film("開黑", GAME, 5)});
    Current().SetFilmQuota(0);
    PressOn(RowOf("開黑"), "SkipButton");
    ASSERT_TRUE(Page().IsFilmNotEnoughPanelShown());
    EXPECT_EQ(Waiting()[1].RemainingDays, 5) << "nothing changes before the advert";
    EXPECT_TRUE(Pressable("FilmStorageUIPage", "FilmStorageUIPage.ShowAD_ForceSkipDays"));

    Engine::Analytics::Start(nullptr);
    Engine::Analytics::SetAnalyticsCollectionEnabled(true);
    Run("frames 2");
    Engine::Settings::SetInt("Reachability", 2);
    Engine::LogCapture log;
    Run("press FilmStorageUIPage.ShowAD_ForceSkipDays");
    WatchTheAdvert();

    EXPECT_TRUE(log.Contains("LogEvent: OnADShown_ShowAD_ForceSkipDays"));
    std::vector<std::string> events;
    for (const auto& event : Engine::Analytics::ReadEvents()) events.push_back(event.Name);
    EXPECT_EQ(std::count(events.begin(), events.end(), "OnADShown_ShowAD_ForceSkipDays"), 1);
    EXPECT_EQ(Waiting()[1].RemainingDays, 2);
    EXPECT_EQ(Waiting()[0].RemainingDays, 3);
    EXPECT_EQ(Current().FilmQuota(), 0) << "the quota the skip costs is never below 0";
    EXPECT_EQ(Shows(RowOf("開黑")), "開黑 | 300 | 還需 2 天完成 +跳過 | ↑0 ↓0");
    EXPECT_EQ(Saved(RunFile())["WaitingFilmDatas"][1]["RemainingDays"], 2);
    EXPECT_FALSE(Page().IsFilmNotEnoughPanelShown());
}

TEST_F(FilmStorageUIPageTest, TheAdvertSkipsTheFilmItWasOfferedForAfterAnotherFilmIsUploaded) {
    // Regression: the remembered film was a place in the waiting list, so an upload that shifted the list
    // made the advert skip the days of the film that moved into that place.
    OpenWith({Film("可上傳", VLOG, 0), Film("甜點", FOOD, 3), Film("開黑", GAME, 5)});
    Current().SetFilmQuota(0);
    PressOn(RowOf("甜點"), "SkipButton");
    ASSERT_TRUE(Page().IsFilmNotEnoughPanelShown());
    Vexalo::Manager::FilmManager::Instance().Upload(Waiting()[0]);
    ASSERT_EQ(Waiting().size(), 2u);
    Settle();  // the upload's message covers the panel until it is confirmed

    Engine::Settings::SetInt("Reachability", 2);
    Run("press FilmStorageUIPage.ShowAD_ForceSkipDays");
    WatchTheAdvert();
    EXPECT_EQ(Waiting()[0].Title, "甜點");
    EXPECT_EQ(Waiting()[0].RemainingDays, 0);
    EXPECT_EQ(Waiting()[1].RemainingDays, 5);
    EXPECT_EQ(Shows(RowOf("甜點")), "甜點 | 300 | 上傳 | ↑0 ↓0");
}

TEST_F(FilmStorageUIPageTest, AFailedOrClosedAdvertChangesNothingAndKeepsThePanel) {
    struct Case {
        const char* name;
        int reachability;
    };
    for (const Case& c : std::vector<Case>{{"no network", 0}, {"closed before its reward", 2}}) {
        OpenWith({Film("開黑", GAME, 5)});
        Current().SetFilmQuota(0);
        PressOn(RowOf("開黑"), "SkipButton");
        Engine::Settings::SetInt("Reachability", c.reachability);
        Run("press FilmStorageUIPage.ShowAD_ForceSkipDays");
        Run("wait 2");
        if (c.reachability == 0) {
            EXPECT_EQ(Message(), "錯誤: 目前沒有網路連線，請確認網路後再試一次。") << c.name;
            Confirm();
        } else {
            Run("press AdvertPage.Button_Close");
            Run("wait 1");
        }
        EXPECT_EQ(Waiting()[0].RemainingDays, 5) << c.name;
        EXPECT_TRUE(Page().IsFilmNotEnoughPanelShown()) << c.name;
        EXPECT_EQ(Message(), "hidden") << c.name;
        Run("press FilmStorageUIPage.Button_CloseFilmNotEnoughPanel");
        EXPECT_FALSE(Page().IsFilmNotEnoughPanelShown()) << c.name;
        Run("press FilmStorageUIPage.Button_Close");
    }
}

TEST_F(FilmStorageUIPageTest, ClosingThePageClosesItsPanelToo) {
    OpenWith({Film("開黑", GAME, 5)});
    Current().SetFilmQuota(0);
    PressOn(RowOf("開黑"), "SkipButton");
    ASSERT_TRUE(Page().IsFilmNotEnoughPanelShown());
    const int sounds = Effects().GetPlayCount();
    // The panel covers the page's own close button; the bottom bar's stays on top of it.
    EXPECT_FALSE(m_driver.Execute("press FilmStorageUIPage.Button_Close").Ok);
    Run("press DownUIPage.Button_Close");
    EXPECT_EQ(LastSound(), "SE/Cancel x" + std::to_string(sounds + 1));
    EXPECT_FALSE(Page().IsEnabled());
    EXPECT_EQ(GameUIStateManager::Instance().GetRunningState(), nullptr) << "the state machine forgets the state";
    Open();
    EXPECT_FALSE(Page().IsFilmNotEnoughPanelShown());
}

TEST_F(FilmStorageUIPageTest, UploadingFromARowShowsTheEffectAndTheMessageThenAddsTheSubscribers) {
    OpenWith({Film("熱門片", GAME, 0, 450), Film("甜點", FOOD, 3)});
    const int subs = Current().Subs();
    PressOn(RowOf("熱門片"), "UploadButton");
    EXPECT_EQ(LastSound().substr(0, 11), "SE/HotFilm ") << "the news favours it: its effect plays first";
    EXPECT_EQ(Message(), "hidden");
    Run("wait 2");
    EXPECT_EQ(Message(), "上傳結果: 上傳 熱門片\n增加了 450 訂閱");
    ASSERT_EQ(Rows().size(), 1u) << "the uploaded film's row is gone";
    EXPECT_EQ(Rows()[0]->Data()->Title, "甜點");
    EXPECT_EQ(Waiting().size(), 1u);
    EXPECT_EQ(Saved(RunFile())["WaitingFilmDatas"].size(), 1u);
    EXPECT_EQ(Current().Subs(), subs) << "not before the player confirms";

    Confirm();
    EXPECT_EQ(Current().Subs(), subs + 450);
    EXPECT_EQ(Saved(RunFile())["Subs"], subs + 450);
    EXPECT_TRUE(Page().IsEnabled());
}

TEST_F(FilmStorageUIPageTest, ReopeningThePageReusesItsRowsAndParksTheSpareOnesOutOfSight) {
    OpenWith({Film("甜點", FOOD, 3), Film("開黑", GAME, 5), Film("我的一天", VLOG, 1)});
    const int made = FilmObjectsInScene();
    EXPECT_EQ(made, 3);
    for (int i = 0; i < 3; ++i) {
        Run("press FilmStorageUIPage.Button_Close");
        Open();
    }
    EXPECT_EQ(FilmObjectsInScene(), made);
    EXPECT_EQ(Rows().size(), 3u);

    Waiting().pop_back();
    Run("press FilmStorageUIPage.Button_Close");
    Open();
    EXPECT_EQ(FilmObjectsInScene(), made);
    const std::vector<FilmObject*> shown = Rows();
    ASSERT_EQ(shown.size(), 2u);
    int parked = 0;
    for (Engine::Component* c : Engine::World::Instance().AllComponents()) {
        auto* row = dynamic_cast<FilmObject*>(c);
        if (row == nullptr || std::find(shown.begin(), shown.end(), row) != shown.end()) continue;
        ++parked;
        EXPECT_FALSE(row->GetGameObject().ActiveInHierarchy()) << "a parked row is neither drawn nor pressed";
        // Its film left the run: a parked row asked to act does nothing.
        Engine::LogCapture log;
        row->SkipFilmDays();
        row->Upload();
        EXPECT_EQ(log.Count("shows no film of the run", Engine::LogLevel::Warning), 2u);
    }
    EXPECT_EQ(parked, 1);
    EXPECT_EQ(Waiting()[0].RemainingDays + Waiting()[1].RemainingDays, 1 + 3);
    EXPECT_EQ(shown[1]->GetTransform().GetAnchoredPosition().y, -20.0f - (shown[0]->Height() + 20.0f));
}

TEST_F(FilmStorageUIPageTest, WithNoFilmsThePageOpensEmptyAndOnlyAFilmStorageStateOpensIt) {
    Current().WaitingFilmDatas.reset();
    Manager someone;
    Page().EnablePage(&someone, true);
    EXPECT_FALSE(Page().IsEnabled());
    Page().EnablePage(nullptr, true);
    EXPECT_FALSE(Page().IsEnabled());
    Open();
    EXPECT_TRUE(Page().IsEnabled());
    EXPECT_TRUE(Rows().empty());
    Run("press DownUIPage.Button_EnableFilmingUI");
    EXPECT_FALSE(Page().IsEnabled()) << "another page of the bar stops the storage state";
}

}  // namespace
