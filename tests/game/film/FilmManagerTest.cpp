// Films made, shortened, counted down, uploaded and saved, played on the real main scene.

#include "game/film/FilmManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/GameDataManager.h"
#include "engine/Log.h"
#include "game/film/BreakingNewsManager.h"
#include "game/progression/SkillManager.h"
#include "game/ui/state/GameUIStateManager.h"
#include "tests/game/ui/RunPageTest.h"

namespace {

using Vexalo::Data::UploadedFilmData;
using Vexalo::Data::WaitingFilmData;
using Vexalo::Manager::BreakingNewsManager;
using Vexalo::Manager::FilmManager;

constexpr const char* GAME_FILM = "遊戲實況";

// A run on the real scene, with two upload skills no character carries and a title row of a film type the
// tuning does not know.
class FilmManagerTest : public VexaloTest::RunPageTest {
protected:
    // The two skills do nothing until a test puts them in TempSkills. The extra title row has a
    // type that is missing from the tuning, so the grouping of titles has something to leave out.
    std::filesystem::path ContentDir() override {
        const std::filesystem::path copy = ContentWithSkills(nlohmann::json::array({
            {{"SkillName", "測試加倍"}, {"EffectTo", "MultiplySubCount"}, {"Value", 50}},
            {{"SkillName", "測試加訂閱"}, {"EffectTo", "AddSubCountWhenUpload"}, {"Value", 10}},
        }));
        nlohmann::json titles = nlohmann::json::parse(ReadFile(copy / "tables/FilmTitleData.json"));
        titles.push_back({{"ID", 999}, {"Type", "不存在的類型"}, {"Title", "不該出現的標題"}});
        Engine::Testing::TemporaryFolder::WriteFile(copy / "tables/FilmTitleData.json", titles.dump());
        return copy;
    }

    // Starts a run whose character's own skill is set aside, so an upload's worth is only the film's.
    void StartPlainRun() {
        // The run has to be started first, since the character whose skills are cleared belongs to
        // it.
        StartRun();
        Game().CurrentCharacter()->Skills.clear();
    }

    static FilmManager& Films() { return FilmManager::Instance(); }
    // value() throws if the run has no list yet, so this is for use after a film has been made. A
    // reference to a film in the list does not outlive its removal, and adding another film can
    // move it.
    static std::vector<WaitingFilmData>& Waiting() { return Current().WaitingFilmDatas.value(); }
    static std::vector<UploadedFilmData>& Uploaded() { return Current().UploadedFilmDatas.value(); }
    // The saved run's waiting films.
    nlohmann::json SavedWaiting() { return Saved(RunFile())["WaitingFilmDatas"]; }

    // Makes a film of `type` for `budget` with a support item of `cost`, and lets its effect end.
    void MakeFilm(int budget, int cost = 0, const std::string& type = GAME_FILM) {
        // The item's cost is part of the budget and not an extra charge. Only the rest buys
        // subscribers: a budget of 6000 with a cost of 1000 leaves 5000. After the wait the film
        // has been announced with the day's news on it.
        Films().SetSupportItem(cost, 0, budget);
        Films().SetTotalBudget(budget);
        Films().Film(type);
        Run("wait 2");
    }
};

TEST_F(FilmManagerTest, FilmTypeNumbersCountFromOneInTuningOrder) {
    struct Case {
        std::string type;
        int number;
    };
    for (const Case& c :
         std::vector<Case>{{"生活Vlog", 1}, {GAME_FILM, 2}, {"知識科普", 6}, {"不存在的類型", -1}, {"", -1}}) {
        // The number is the type's place in the tuning plus one. An unknown type and an empty
        // string both give -1, so a caller has to check before using the number as an index.
        EXPECT_EQ(FilmManager::ConvertFilmType(c.type), c.number) << c.type;
    }
}

TEST_F(FilmManagerTest, EveryFilmTypeHasTitlesAndARowOfAnUnknownTypeIsLeftOut) {
    const auto& titles = FilmManager::FilmTitles();
    EXPECT_EQ(titles.count("不存在的類型"), 0u);
    for (const auto& type : Tuning().filmTypeDatas) {
        // This stops the test before the at() below, which would throw for a missing type.
        ASSERT_TRUE(titles.count(type.Type()) == 1) << type.Type();
        EXPECT_GE(titles.at(type.Type()).size(), 8u) << type.Type();
    }
    // A type with no titles still gives a film something to be called, and says so.
    Engine::LogCapture log;
    // The type's own text serves as the title when there is none to draw.
    EXPECT_EQ(FilmManager::GetRandomFilmTitle("不存在的類型"), "不存在的類型");
    EXPECT_TRUE(log.Contains("No film title for type 不存在的類型", Engine::LogLevel::Error));
}

TEST_F(FilmManagerTest, AFilmCostsItsBudgetAndAQuotaAndIsSavedBeforeItsEffectEnds) {
    StartRun();
    Vexalo::Data::GameData& game = Current();
    const int money = game.Money();
    const int quota = game.FilmQuota();
    std::vector<int> madeWorth;
    // The listener is called only when the effect has ended, so the list doubles as a sign of
    // whether the film has been announced.
    Films().OnFilmMade.Subscribe([&](const WaitingFilmData& film) { madeWorth.push_back(film.CurrentSubCount); });

    Films().SetSupportItem(1000, 0, 10000);
    Films().SetTotalBudget(6000);
    Films().Film(GAME_FILM);

    // The whole budget is paid once. The support item's 1000 is already inside the 6000, so the
    // charge is not 7000.
    EXPECT_EQ(game.Money(), money - 6000);
    EXPECT_EQ(game.FilmQuota(), quota - 1);
    ASSERT_EQ(Waiting().size(), 1u);
    const WaitingFilmData& film = Waiting().front();
    const auto& gameTitles = FilmManager::FilmTitles().at(GAME_FILM);
    EXPECT_NE(std::find(gameTitles.begin(), gameTitles.end(), film.Title), gameTitles.end()) << film.Title;
    EXPECT_EQ(film.Type, GAME_FILM);
    EXPECT_EQ(film.OriginalSubCount, 5000 / Tuning().getSubscribePerMoney)
        << "the support item's cost buys no subscribers";
    EXPECT_EQ(film.RemainingDays, 4) << "three days, one more for a budget above 3,000";
    EXPECT_EQ(film.CurrentSubCount, film.OriginalSubCount)
        << "worth its budget until the announcement puts the news on it";
    EXPECT_EQ(SavedWaiting().size(), 1u) << "saved before the effect ends";
    EXPECT_EQ(Saved(RunFile())["Money"], money - 6000);
    EXPECT_TRUE(madeWorth.empty());

    // The wait lets the effect end and the listeners run. There is no news on the first day, so
    // the worth stays as it was.
    Run("wait 2");
    EXPECT_EQ(Waiting().front().CurrentSubCount, 5000 / Tuning().getSubscribePerMoney);
    EXPECT_EQ(madeWorth, std::vector<int>{5000 / Tuning().getSubscribePerMoney});
    EXPECT_EQ(Message(), "hidden");
}

TEST_F(FilmManagerTest, AFilmMadeUnderTodaysNewsIsAnnouncedWithTheNewsWorthArrowsAndColour) {
    StartRun();
    using OstrelGameCore::Static::GameDataManager;
    using Vexalo::Data::BreakingNewsData;
    BreakingNewsManager& news = BreakingNewsManager::Instance();
    const auto good = GameDataManager::GetGameData<BreakingNewsData>(6);
    ASSERT_EQ(good->Type, GAME_FILM);
    // Pushing the row and then updating makes it today's news without a day passing. Its type is
    // that of the first film only.
    news.PushNewNews(false, BreakingNewsManager::NewsList{good});
    news.UpdateNews();

    std::vector<WaitingFilmData> made;
    // The films are stored as copies, because the list they come from grows when the second one is
    // made.
    Films().OnFilmMade.Subscribe([&](const WaitingFilmData& film) { made.push_back(film); });
    Current().SetFilmQuota(2);  // a day's quota for both films
    MakeFilm(3000);
    MakeFilm(3000, 0, "生活Vlog");
    ASSERT_EQ(made.size(), 2u);
    const int worth = 3000 / Tuning().getSubscribePerMoney;
    // The film's worth from its budget is multiplied by a number drawn between the row's two
    // bounds, with 1 allowed below for rounding.
    EXPECT_GE(made[0].CurrentSubCount, static_cast<int>(good->Multiply_Min * worth) - 1);
    EXPECT_LE(made[0].CurrentSubCount, static_cast<int>(good->Multiply_Max * worth));
    EXPECT_EQ(made[0].GreenArrowNum, good->GreenArrowNum);
    EXPECT_EQ(made[0].SubTextColor, good->Color);
    EXPECT_EQ(Waiting()[0].CurrentSubCount, made[0].CurrentSubCount) << "the listeners see the film as kept";
    // No news about its type today: the worth is the film's own, with no arrows and the plain colour.
    EXPECT_EQ(made[1].CurrentSubCount, worth);
    EXPECT_EQ(made[1].GreenArrowNum + made[1].RedArrowNumber, 0);
    EXPECT_EQ(made[1].SubTextColor, "#6ba0f9");
}

TEST_F(FilmManagerTest, ACostlySupportItemLeavesNoWorthButTheDaysFollowTheWholeBudget) {
    StartRun();
    MakeFilm(7000, 8000);
    ASSERT_EQ(Waiting().size(), 1u);
    // 7000 - 8000 is below 0, and the worth stops at 0 instead of going negative.
    EXPECT_EQ(Waiting().front().OriginalSubCount, 0);
    // A budget of 7000 takes one day more than the 6000 of the earlier test, so the cost of the
    // item is not taken off before the days are counted.
    EXPECT_EQ(Waiting().front().RemainingDays, 5);
}

TEST_F(FilmManagerTest, NoQuotaOrNoBudgetIsToldAndChangesNothing) {
    struct Case {
        const char* name;
        int quota;
        int budget;
        std::string message;
    };
    StartRun();
    Vexalo::Data::GameData& game = Current();
    for (const Case& c : std::vector<Case>{
             {"no quota", 0, 5000, "通知: 今天的拍片次數已經用完了，明天再來吧！"},
             {"no budget", 2, 0, "通知: 0元影片沒有意義"},
             {"a budget below 0", 2, -5, "通知: 0元影片沒有意義"},
         }) {
        // Each case breaks one condition only, so the message shows which check refused the film:
        // the first has a good budget, the other two have quota.
        game.SetFilmQuota(c.quota);
        const int money = game.Money();
        Films().SetTotalBudget(c.budget);
        Films().Film(GAME_FILM);
        EXPECT_EQ(Message(), c.message) << c.name;
        EXPECT_EQ(game.Money(), money) << c.name;
        EXPECT_EQ(game.FilmQuota(), c.quota) << c.name;
        // A list that was never created and an empty list both count as no film.
        EXPECT_FALSE(game.WaitingFilmDatas.has_value() && !game.WaitingFilmDatas->empty()) << c.name;
        // The message is closed so that the next case reads its own.
        Confirm();
    }
}

TEST_F(FilmManagerTest, SkippingDaysCostsQuotaAndMayGoBelowZero) {
    StartRun();
    MakeFilm(2000);
    Vexalo::Data::GameData& game = Current();
    // Three days come off the two that are left: 2 - 3 = -1. The count is not held at 0, and a
    // film at or below 0 is finished.
    Waiting().front().RemainingDays = 2;
    // This is just enough for one skip, so the second call below finds no quota and must leave
    // both the film and the quota alone.
    game.SetFilmQuota(1);

    Films().SkipFilmDays(Waiting().front());
    EXPECT_EQ(Waiting().front().RemainingDays, -1);
    EXPECT_EQ(game.FilmQuota(), 0);
    EXPECT_EQ(SavedWaiting()[0]["RemainingDays"], -1);
    EXPECT_EQ(Saved(RunFile())["FilmQuota"], 0);

    // Without the quota for it nothing changes.
    Films().SkipFilmDays(Waiting().front());
    EXPECT_EQ(Waiting().front().RemainingDays, -1);
    EXPECT_EQ(game.FilmQuota(), 0);
}

TEST_F(FilmManagerTest, TheEndOfADayCountsAFilmDown) {
    StartRun();
    MakeFilm(2000);
    const int days = Waiting().front().RemainingDays;
    // With no quota left the button goes straight to the next day and does not ask about unused
    // quota first.
    Current().SetFilmQuota(0);
    Run("press DownUIPage.Button_TryGoNextDay");
    Settle();
    ASSERT_EQ(Waiting().size(), 1u);
    EXPECT_EQ(Waiting().front().RemainingDays, days - 1);
    EXPECT_EQ(SavedWaiting()[0]["RemainingDays"], days - 1);
}

TEST_F(FilmManagerTest, AnUploadMovesTheFilmAndItsSubscribersArriveOnConfirming) {
    StartPlainRun();
    MakeFilm(1100 + 2000);
    Vexalo::Data::GameData& game = Current();
    // A value other than 0 is needed here, or the reset made by the upload could not be seen.
    game.UploadDaysAgo = 3;
    WaitingFilmData& film = Waiting().front();
    film.RemainingDays = 0;
    // Title and worth are copied now because Upload takes the film out of the list, after which
    // the reference must not be used.
    const std::string title = film.Title;
    const int worth = film.CurrentSubCount;
    const int subs = game.Subs();
    std::vector<int> uploadedSeen;
    Films().OnFilmUploaded.Subscribe([&](const UploadedFilmData& up) {
        uploadedSeen.push_back(up.SubCount);
        // The check sits inside the listener because only there can the order be seen: the film is
        // already uploaded, but the run's subscribers have not changed yet.
        EXPECT_EQ(Current().Subs(), subs) << "listeners run before the subscribers arrive";
    });

    Films().Upload(film);
    EXPECT_TRUE(Waiting().empty());
    ASSERT_EQ(Uploaded().size(), 1u);
    EXPECT_EQ(Uploaded().back().Title, title);
    EXPECT_EQ(Uploaded().back().Type, GAME_FILM);
    EXPECT_EQ(Uploaded().back().SubCount, worth);
    EXPECT_EQ(game.UploadDaysAgo, 0);
    const nlohmann::json savedFirst = Saved(RunFile());
    EXPECT_TRUE(savedFirst["WaitingFilmDatas"].empty());
    EXPECT_EQ(savedFirst["UploadedFilmDatas"].size(), 1u);
    EXPECT_EQ(savedFirst["Subs"], subs) << "the first save holds the film but not its subscribers";
    // The worth equals the original here, so no effect plays and the message is up as soon as
    // Upload returns.
    EXPECT_EQ(Message(), "上傳結果: 上傳 " + title + "\n增加了 " + std::to_string(worth) + " 訂閱");
    EXPECT_TRUE(uploadedSeen.empty());

    Confirm();
    EXPECT_EQ(uploadedSeen, std::vector<int>{worth});
    // The subscribers are added, and saved a second time, only on confirming. A run left before
    // that has the film uploaded but not its subscribers.
    EXPECT_EQ(game.Subs(), subs + worth);
    EXPECT_EQ(Saved(RunFile())["Subs"], subs + worth);
}

TEST_F(FilmManagerTest, TheNewsEffectPlaysBeforeAnUploadOnlyWhenTheWorthDiffers) {
    struct Case {
        const char* name;
        int current;
        std::string sound;
        bool waits;
    };
    StartPlainRun();
    for (const Case& c : std::vector<Case>{
             {"favoured", 300, "SE/HotFilm", true}, {"hurt", 100, "SE/DownFilm", true}, {"even", 200, "", false}}) {
        // Each case makes a film of its own and needs the quota for it.
        Current().SetFilmQuota(1);
        MakeFilm(2000);
        WaitingFilmData& film = Waiting().back();
        // The sound follows from comparing the two counts: 300 against 200 plays the favourable
        // one, 100 against 200 the other, and 200 against 200 none.
        film.OriginalSubCount = 200;
        film.CurrentSubCount = c.current;
        film.RemainingDays = 0;
        const std::string before = LastSound();
        Films().Upload(film);
        // Only the start of the text is compared, so whatever follows the "x" does not matter. In
        // the even case the last sound must be the one from before the upload.
        const std::string expected = c.sound.empty() ? before : c.sound + " x";
        EXPECT_EQ(LastSound().substr(0, expected.size()), expected) << c.name;
        // While the effect plays the message is still hidden. Without an effect it shows at once.
        EXPECT_EQ(Message() == "hidden", c.waits) << c.name;
        Run("wait 2");
        EXPECT_TRUE(Waiting().empty()) << c.name;
        EXPECT_EQ(Uploaded().back().SubCount, c.current) << c.name;
        Confirm();
    }
}

TEST_F(FilmManagerTest, AnUploadPressedTwiceDuringItsEffectUploadsOnce) {
    StartRun();
    MakeFilm(2000);
    WaitingFilmData& film = Waiting().front();
    // A worth above the original brings on the effect, and that gives the second press a moment in
    // which the film is still in the list.
    film.CurrentSubCount = film.OriginalSubCount + 50;
    film.RemainingDays = 0;
    Films().Upload(film);
    Films().Upload(Waiting().front());
    Run("wait 2");
    EXPECT_EQ(Uploaded().size(), 1u);
    // Confirming the first message must uncover no other, since a second one would bring the
    // subscribers twice.
    EXPECT_EQ(Confirm(), "hidden") << "one message";
}

TEST_F(FilmManagerTest, UploadSkillsMultiplyThenAdd) {
    StartPlainRun();
    Current().TempSkills = {"測試加倍", "測試加訂閱"};
    MakeFilm(2000);
    WaitingFilmData& film = Waiting().front();
    // Equal counts keep the effect away, so the upload is done by the time the next lines look at
    // it.
    film.CurrentSubCount = film.OriginalSubCount = 100;
    // A film skipped past its last day is as ready to upload as one at exactly 0.
    film.RemainingDays = -2;
    const int subs = Current().Subs();
    Films().Upload(film);
    // The 50 is a percentage: 100 * 1.5 = 150, and then 10 is added, which makes 160. Adding first
    // would give 110 * 1.5 = 165.
    EXPECT_EQ(Uploaded().back().SubCount, 160);
    Confirm();
    EXPECT_EQ(Current().Subs(), subs + 160);
}

TEST_F(FilmManagerTest, AFilmWorthNothingIsStillUploaded) {
    StartRun();
    // The item costs more than the whole budget, so nothing is left to buy subscribers. The film
    // still takes the normal way through the list, the message and the confirmation.
    MakeFilm(5, 10);
    WaitingFilmData& film = Waiting().front();
    ASSERT_EQ(film.CurrentSubCount, 0);
    const int subs = Current().Subs();
    Films().Upload(film);
    EXPECT_EQ(Uploaded().size(), 1u);
    EXPECT_NE(Message().find("增加了 0 訂閱"), std::string::npos);
    Confirm();
    EXPECT_EQ(Current().Subs(), subs);
}

TEST_F(FilmManagerTest, AnUploadOnADayExtendsTheStreakTheNextDay) {
    StartRun();
    MakeFilm(2000);
    Waiting().front().RemainingDays = 0;
    Films().Upload(Waiting().front());
    // The upload's message has to be closed before the next-day button is pressed.
    Confirm();
    Current().SetFilmQuota(0);
    Run("press DownUIPage.Button_TryGoNextDay");
    Settle();
    // The upload sets the count to 0, and the change of day raises it to 1.
    EXPECT_EQ(Current().UploadDaysAgo, 1);
}

}  // namespace
