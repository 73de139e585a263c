// The news page played on the real main scene: the day's boards at every new day, the days left, the close
// button and the bottom bar's news button, and the button that reveals tomorrow's news.
#include "game/ui/BreakingNewsUIPage.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "core/Manager.h"
#include "engine/Analytics.h"
#include "engine/Animator.h"
#include "engine/GridLayoutGroup.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "engine/Text.h"
#include "game/film/BreakingNewsManager.h"
#include "game/ui/state/GameUIStateManager.h"
#include "game/ui/state/ShowBreakingNewsState.h"
#include "tests/game/ui/RunPageTest.h"

namespace {

using OstrelGameCore::Interface::Manager;
using Vexalo::Manager::BreakingNewsManager;
using Vexalo::UI::BreakingNewsUIPage;
using Vexalo::UI::UIState::GameUIStateManager;
using TitleList = BreakingNewsManager::TitleList;

const std::string NEWS_CARD = "Canvas/SafeArea/BreakingNewsUIPage/Root/Card";
const std::string COLUMN = NEWS_CARD + "/Column/";
const std::string BUTTON = COLUMN + "PredictButtonRoot/PredictButton/";
const std::string LOCKED = "\u3000\u3000看影片解鎖內部消息";
const std::string REVEALED = "顯示內部消息";
const std::string PREDICTION = "通知: 明日新聞預測：\n";

// An HTML colour, as the tables write it.
std::string Hex(Engine::Color color) {
    auto byte = [](float v) { return static_cast<int>(std::lround(v * 255.0f)); };
    return fmt::format("#{:02x}{:02x}{:02x}", byte(color.r), byte(color.g), byte(color.b));
}

class BreakingNewsUIPageTest : public VexaloTest::RunPageTest {
protected:
    static BreakingNewsUIPage& Page() { return *Manager::GetPage<BreakingNewsUIPage>(); }
    static BreakingNewsManager& News() { return BreakingNewsManager::Instance(); }

    // Ends the day through the bottom bar and plays on to the next day's news page.
    void NextDay() {
        Run("press DownUIPage.Button_TryGoNextDay");
        Run("press-if DownUIPage.Button_GoNextDay");
        EXPECT_FALSE(Page().IsEnabled()) << "the day's end closes the page";
        Settle();
    }

    // What the boards show, one "title | content | colour" each, in the column's order.
    static std::vector<std::string> Boards() {
        std::vector<std::string> shown;
        for (Engine::RectTransform* board : At(COLUMN + "Boards").GetTransform().GetChildren()) {
            Engine::GameObject& object = board->GetGameObject();
            auto text = [&](const char* child) {
                return At(object.GetPath() + "/" + child).GetComponent<Engine::Text>()->GetText();
            };
            shown.push_back(text("Title") + " | " + text("Content") + " | " +
                            Hex(object.GetComponent<Engine::Image>()->GetColor()));
        }
        return shown;
    }
    // The same for headlines of the news manager.
    static std::vector<std::string> Headlines(const TitleList& titles) {
        std::vector<std::string> shown;
        for (const auto& title : titles)
            shown.push_back(title->TitleText + " | " + title->ContentText + " | " + Hex(title->color));
        return shown;
    }
    // The prediction message for these headlines.
    static std::string Prediction(const TitleList& titles) {
        std::string list;
        for (std::size_t i = 0; i < titles.size(); ++i) list += (i > 0 ? "\n" : "") + titles[i]->TitleText;
        return PREDICTION + (titles.empty() ? "明日無風無雨" : list);
    }

    static float CellHeight() { return At(COLUMN + "Boards").GetComponent<Engine::GridLayoutGroup>()->GetCellSize().y; }
    // The reveal button's height in the column.
    static float ButtonY() { return At(COLUMN + "PredictButtonRoot").GetTransform().GetLocalPosition().y; }
    std::string ButtonLabel() { return TextOn("BreakingNewsUIPage", "/PredictButton/Label"); }
    static bool LockShown() { return Shown(BUTTON + "LockIcon"); }
    bool ButtonPressable() { return Pressable("BreakingNewsUIPage", "BreakingNewsUIPage.Button_ShowAd"); }

    // The page shows today's news in full: the boards, the days left, the button under the boards.
    void ExpectTodaysNews() {
        ASSERT_TRUE(Page().IsEnabled());
        const TitleList& today = News().CurrentNews().newsTitles;
        EXPECT_EQ(Boards(), Headlines(today));
        EXPECT_EQ(Page().BreakingNewsObjects().size(), today.size());
        EXPECT_EQ(Shown(COLUMN + "NoNewsImage"), today.empty());
        EXPECT_FLOAT_EQ(ButtonY(), 180.0f - (CellHeight() + 20.0f) * static_cast<float>(today.size()));
        EXPECT_EQ(TextOn("BreakingNewsUIPage", "/DaysChip/Text"),
                  "距離目標還有 " + std::to_string(Game().GetCurrentStageRemainingDays()) + " 天");
    }

    // Collects analytics events in the test's data folder.
    void StartAnalytics() {
        Engine::Analytics::Start(nullptr);
        Engine::Analytics::SetAnalyticsCollectionEnabled(true);
        Run("frames 2");
    }
    static int Events(const std::string& name) {
        int count = 0;
        for (const auto& event : Engine::Analytics::ReadEvents()) count += event.Name == name ? 1 : 0;
        return count;
    }
};

TEST_F(BreakingNewsUIPageTest, EveryNewDayOpensThePageWithThatDaysBoardsTheDaysLeftAndTheButtonUnderThem) {
    StartRun();
    EXPECT_FALSE(Page().IsEnabled()) << "the first day starts without news";

    NextDay();
    ExpectTodaysNews();
    EXPECT_EQ(TextOn("BreakingNewsUIPage", "/DaysChip/Text"),
              "距離目標還有 " + std::to_string(Tuning().gameStages.front().day - 2) + " 天")
        << "day 2 of the first stage";
    EXPECT_NE(
        dynamic_cast<Vexalo::UI::UIState::ShowBreakingNewsState*>(GameUIStateManager::Instance().GetRunningState()),
        nullptr);
    auto* animator = At(NEWS_CARD).GetComponent<Engine::Animator>();
    EXPECT_EQ(animator->GetCurrentState(), "eu_move");

    // A later day's boards replace the day before's, whatever their number.
    for (int day = 3; day <= 5; ++day) {
        NextDay();
        ExpectTodaysNews();
        EXPECT_EQ(Current().Days(), day);
    }
}

TEST_F(BreakingNewsUIPageTest, TheCloseButtonOnlyHidesThePageAndTheBottomBarReopensItRefilled) {
    StartRun();
    NextDay();
    auto* state = GameUIStateManager::Instance().GetRunningState();
    ASSERT_NE(state, nullptr);
    const int sounds = Effects().GetPlayCount();

    Run("press BreakingNewsUIPage.Button_DiaableUI");
    EXPECT_EQ(LastSound(), "SE/Cancel x" + std::to_string(sounds + 1));
    EXPECT_FALSE(Page().IsEnabled());
    EXPECT_EQ(GameUIStateManager::Instance().GetRunningState(), state) << "the news state goes on running";
    GameUIStateManager::Instance().Stop();
    EXPECT_EQ(GameUIStateManager::Instance().GetRunningState(), nullptr);
    EXPECT_FALSE(Page().IsEnabled());

    Run("press DownUIPage.Button_ShowNews");
    ExpectTodaysNews();
    // Pressed again while open: the state is replaced and the page drawn afresh, not doubled.
    Run("press DownUIPage.Button_ShowNews");
    ExpectTodaysNews();
    EXPECT_EQ(At(COLUMN + "Boards").GetTransform().GetChildren().size(), News().CurrentNews().newsTitles.size());

    Run("press BreakingNewsUIPage.Button_DiaableUI");
    Run("press DownUIPage.Button_ShowNews");
    ExpectTodaysNews();
    Run("press DownUIPage.Button_Close");
    EXPECT_FALSE(Page().IsEnabled());
    EXPECT_EQ(GameUIStateManager::Instance().GetRunningState(), nullptr);
}

TEST_F(BreakingNewsUIPageTest, ThePredictionRevealsTomorrowsNewsWhichTheNextDayShows) {
    StartRun();
    NextDay();
    ASSERT_TRUE(ButtonPressable());
    EXPECT_EQ(ButtonLabel(), LOCKED);
    EXPECT_TRUE(LockShown());
    StartAnalytics();
    Engine::LogCapture log;

    // Locked: the push-news command prepares tomorrow and shows it; no advert is played.
    Run("press BreakingNewsUIPage.Button_ShowAd");
    ASSERT_EQ(News().GetQueuedNewsCount(), 1);
    const TitleList tomorrow = News().WaitingNews().front().newsTitles;
    EXPECT_EQ(Message(), Prediction(tomorrow));
    EXPECT_EQ(ButtonLabel(), REVEALED);
    EXPECT_FALSE(LockShown());
    EXPECT_TRUE(log.Contains("LogEvent: OnADShown_PushNewNews", Engine::LogLevel::Info));
    EXPECT_EQ(Events("OnADShown_PushNewNews"), 1);
    EXPECT_EQ(Confirm(), "hidden");

    // Revealed: the same list again, with nothing more prepared or logged.
    Run("press BreakingNewsUIPage.Button_ShowAd");
    EXPECT_EQ(Message(), Prediction(tomorrow));
    EXPECT_EQ(Confirm(), "hidden");
    EXPECT_EQ(News().GetQueuedNewsCount(), 1);
    EXPECT_EQ(Events("OnADShown_PushNewNews"), 1);

    NextDay();
    EXPECT_EQ(News().CurrentNews().newsTitles, tomorrow);
    ExpectTodaysNews();
    EXPECT_EQ(ButtonLabel(), LOCKED) << "a new day locks the button again";
    EXPECT_TRUE(LockShown());
}

// Broke: the button told locked from revealed by comparing its label with the locked text, so a label worded
// or spaced otherwise showed tomorrow's news before it was prepared ("明日無風無雨") and never prepared it.
TEST_F(BreakingNewsUIPageTest, TheButtonIsLockedWhateverItsLabelSays) {
    StartRun();
    NextDay();
    At(BUTTON + "Label").GetComponent<Engine::Text>()->SetText("看影片解鎖內部消息");

    Run("press BreakingNewsUIPage.Button_ShowAd");
    ASSERT_EQ(News().GetQueuedNewsCount(), 1) << "a locked press prepares tomorrow's news";
    EXPECT_EQ(Message(), Prediction(News().WaitingNews().front().newsTitles));
    EXPECT_EQ(ButtonLabel(), REVEALED);
    EXPECT_EQ(Confirm(), "hidden");

    // A new day locks it again, and its first press prepares the day after.
    NextDay();
    At(BUTTON + "Label").GetComponent<Engine::Text>()->SetText(REVEALED);
    Run("press BreakingNewsUIPage.Button_ShowAd");
    EXPECT_EQ(News().GetQueuedNewsCount(), 1);
}

TEST_F(BreakingNewsUIPageTest, WhileTheTutorialIsToComeTheButtonCannotBePressed) {
    StartRun();
    // A profile whose tutorial is still to come (the tutorial clears the flag as it starts).
    Player()->ShowTutorial = true;
    NextDay();
    EXPECT_FALSE(ButtonPressable());
    Run("press-if BreakingNewsUIPage.Button_ShowAd");
    EXPECT_EQ(News().GetQueuedNewsCount(), 0);
    EXPECT_EQ(Message(), "hidden");

    // With nothing queued the button stays locked, and nothing is logged.
    Engine::LogCapture log;
    Page().OnAdShown();
    EXPECT_EQ(ButtonLabel(), LOCKED);
    EXPECT_TRUE(LockShown());
    EXPECT_FALSE(log.Contains("OnADShown_PushNewNews"));

    // The flag is read each time the page opens.
    Player()->ShowTutorial = false;
    Run("press DownUIPage.Button_ShowNews");
    EXPECT_TRUE(ButtonPressable());
}

// A run whose news tables are the test's own.
class BreakingNewsTableTest : public BreakingNewsUIPageTest {
protected:
    std::filesystem::path ContentDir() override {
        const std::filesystem::path copy = ContentWithSkills(nlohmann::json::array());
        nlohmann::json news = nlohmann::json::array();
        const auto& rows = NewsRows();
        for (std::size_t i = 0; i < rows.size(); ++i) {
            news.push_back({{"ID", static_cast<int>(i) + 1},
                            {"Type", rows[i].type},
                            {"Weight", 1},
                            {"Multiply_Min", 1.0f},
                            {"Multiply_Max", 1.0f},
                            {"NewsTitleIDs", rows[i].titleIDs},
                            {"GreenArrowNum", 0},
                            {"RedArrowNumber", 0},
                            {"Color", rows[i].color}});
        }
        const nlohmann::json titles = nlohmann::json::array({
            {{"ID", 1}, {"TitleText", "甲新聞"}, {"ContentText", "甲內文"}},
            {{"ID", 2}, {"TitleText", "乙新聞"}, {"ContentText", "乙內文"}},
            {{"ID", 3}, {"TitleText", "丙新聞"}, {"ContentText", "丙內文"}},
        });
        Engine::Testing::TemporaryFolder::WriteFile(copy / "tables/BreakingNewsData.json", news.dump());
        Engine::Testing::TemporaryFolder::WriteFile(copy / "tables/BreakingNewsTitleData.json", titles.dump());
        return copy;
    }

    // One news row: its film type, headline ids and colour.
    struct NewsRow {
        std::string type;
        std::string titleIDs;
        std::string color;
    };
    // The one row of each film type; every day draws the same news.
    virtual std::vector<NewsRow> NewsRows() = 0;
};

// Three film types with a headline each, in an order other than the tuning's; three more without headlines.
class ThreeHeadlinesTest : public BreakingNewsTableTest {
protected:
    std::vector<NewsRow> NewsRows() override {
        return {{"美食探店", "3", "#ffb400"}, {"生活Vlog", "1", "#4cd964"}, {"開箱評測", "", "#6ba0f9"},
                {"遊戲實況", "2", "#ff5f5f"}, {"搞笑短劇", "", "#6ba0f9"},  {"知識科普", "", "#6ba0f9"}};
    }
};

TEST_F(ThreeHeadlinesTest, EachHeadlineIsABoardOfItsNewsColourAndTheButtonSitsUnderTheLast) {
    StartRun();
    NextDay();
    EXPECT_EQ(Boards(), (std::vector<std::string>{"丙新聞 | 丙內文 | #ffb400", "甲新聞 | 甲內文 | #4cd964",
                                                  "乙新聞 | 乙內文 | #ff5f5f"}));
    EXPECT_FALSE(Shown(COLUMN + "NoNewsImage"));
    EXPECT_FLOAT_EQ(ButtonY(), 180.0f - (CellHeight() + 20.0f) * 3.0f);

    // Cells of height 100 put it at 180 - 120 x 3.
    At(COLUMN + "Boards").GetComponent<Engine::GridLayoutGroup>()->SetCellSize({880.0f, 100.0f});
    Run("press DownUIPage.Button_ShowNews");
    EXPECT_FLOAT_EQ(ButtonY(), -180.0f);

    // The prediction lists the headlines one a line.
    Player()->ShowTutorial = false;
    Run("press DownUIPage.Button_ShowNews");
    Run("press BreakingNewsUIPage.Button_ShowAd");
    EXPECT_EQ(Message(), PREDICTION + "丙新聞\n甲新聞\n乙新聞");
}

// Broke: the card kept the height of a full column, so a day of three headlines left its lower half empty.
TEST_F(ThreeHeadlinesTest, TheCardEndsJustBelowWhatItShows) {
    StartRun();
    NextDay();
    auto rect = [](const std::string& path) { return At(path).GetTransform().GetCanvasRect(); };
    const float top = rect(NEWS_CARD).Max().y;
    const float button = rect(COLUMN + "PredictButtonRoot").y;
    EXPECT_NEAR(rect(NEWS_CARD).y, button - BreakingNewsUIPage::CARD_BOTTOM_MARGIN, 0.01f)
        << "three boards and the button under them";

    Page().UpdateNews({});
    const float caption = rect(COLUMN + "NoNewsImage/Hint").y;
    EXPECT_LT(caption, rect(COLUMN + "PredictButtonRoot").y) << "a quiet day: the picture and its caption lowest";
    EXPECT_NEAR(rect(NEWS_CARD).y, caption - BreakingNewsUIPage::CARD_BOTTOM_MARGIN, 0.01f);
    EXPECT_EQ(rect(NEWS_CARD).Max().y, top) << "the card keeps its top under the bar";
    EXPECT_GT(rect(NEWS_CARD + "/DaysChip").y, rect(COLUMN + "PredictButtonRoot").Max().y) << "and its head with it";
}

// News for every film type, none with a headline.
class QuietNewsTest : public BreakingNewsTableTest {
protected:
    std::vector<NewsRow> NewsRows() override {
        std::vector<NewsRow> rows;
        for (const char* type : {"生活Vlog", "遊戲實況", "美食探店", "開箱評測", "搞笑短劇", "知識科普"}) {
            rows.push_back({type, "", "#6ba0f9"});
        }
        return rows;
    }
};

TEST_F(QuietNewsTest, ADayWithoutHeadlinesShowsTheCalmPictureAndACalmTomorrowIsSaidSo) {
    StartRun();
    NextDay();
    ASSERT_EQ(News().CurrentNews().newses.size(), 6u);
    EXPECT_TRUE(Boards().empty());
    EXPECT_TRUE(Shown(COLUMN + "NoNewsImage"));
    EXPECT_EQ(TextOn("BreakingNewsUIPage", "/NoNewsImage/Label"), "今日無重大新聞");
    EXPECT_FLOAT_EQ(ButtonY(), 180.0f);

    Run("press BreakingNewsUIPage.Button_ShowAd");
    EXPECT_EQ(Message(), PREDICTION + "明日無風無雨");
    EXPECT_EQ(ButtonLabel(), REVEALED) << "tomorrow is known, though quiet";
}

}  // namespace
