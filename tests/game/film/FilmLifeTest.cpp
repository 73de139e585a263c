// A film's whole life played through the pages the way a player plays it: made on the filming page, counted
// down by the days, shortened for film quota and uploaded from the storage page, with what is saved each step.

#include <gtest/gtest.h>

#include <string>

#include "core/Manager.h"
#include "game/film/BreakingNewsManager.h"
#include "game/film/FilmManager.h"
#include "game/run/GameUtility.h"
#include "game/ui/BreakingNewsUIPage.h"
#include "game/ui/FilmStorageUIPage.h"
#include "game/ui/FilmingUIPage.h"
#include "tests/game/ui/RunPageTest.h"

namespace {

using OstrelGameCore::Interface::Manager;

const std::string PLUS = "Canvas/SafeArea/FilmingUIPage/Root/Card/Slider/PlusButton";

class FilmLifeTest : public VexaloTest::RunPageTest {
protected:
    // The next-day button, its "quota left" question answered, and every message of the new day confirmed.
    void NextDay() {
        Run("press DownUIPage.Button_TryGoNextDay");
        Run("press-if DownUIPage.Button_GoNextDay");
        Run("wait 3");
        Settle();
    }
    static Vexalo::Data::WaitingFilmData& TheFilm() { return Current().WaitingFilmDatas->front(); }
    nlohmann::json SavedFilms() { return Saved(RunFile())["WaitingFilmDatas"]; }
};

TEST_F(FilmLifeTest, AFilmIsMadeCountedDownSkippedAndUploadedThroughThePages) {
    StartRun();
    const int money = Current().Money();
    const int quota = Current().FilmQuota();

    // Made: the least budget of the first item and five presses of plus.
    Run("press DownUIPage.Button_EnableFilmingUI");
    WaitUntilReachable(PLUS);
    const int least = Vexalo::Manager::FilmManager::Instance().GetTotalBudget();
    for (int i = 0; i < 5; ++i) Run("press " + PLUS);
    const int budget = Vexalo::Manager::FilmManager::Instance().GetTotalBudget();
    ASSERT_GT(budget, least);
    const int days = Vexalo::GameUtility::GetFilmingCostDays(budget);
    Run("press FilmingUIPage.Button_EnableConfirmUI");
    Run("wait 2");
    ASSERT_EQ(Current().WaitingFilmDatas->size(), 1u);
    EXPECT_EQ(TheFilm().RemainingDays, days);
    EXPECT_EQ(TheFilm().OriginalSubCount, Vexalo::GameUtility::GetFilmOriginalSubscribe(budget));
    EXPECT_EQ(TheFilm().CurrentSubCount, TheFilm().OriginalSubCount) << "day 1 has no news";
    EXPECT_EQ(Current().Money(), money - budget);
    EXPECT_EQ(Current().FilmQuota(), quota - 1);
    EXPECT_EQ(SavedFilms()[0]["RemainingDays"], days);
    EXPECT_FALSE(Manager::GetPage<Vexalo::UI::FilmingUIPage>()->IsEnabled()) << "closed after the effect";

    // Counted down: a day passes and its news lands on the film.
    NextDay();
    EXPECT_EQ(TheFilm().RemainingDays, days - 1);
    EXPECT_EQ(SavedFilms()[0]["RemainingDays"], days - 1);
    EXPECT_TRUE(Manager::GetPage<Vexalo::UI::BreakingNewsUIPage>()->IsEnabled()) << "the day opens on its news";
    for (const auto& news : Vexalo::Manager::BreakingNewsManager::Instance().CurrentNews().newses) {
        if (news->Type != TheFilm().Type) continue;
        EXPECT_EQ(TheFilm().GreenArrowNum, news->GreenArrowNum);
        EXPECT_EQ(TheFilm().SubTextColor, news->Color);
    }

    // Skipped: the storage page's skip button, for one film quota.
    Run("press DownUIPage.Button_EnableFilmStorage");
    ASSERT_TRUE(Manager::GetPage<Vexalo::UI::FilmStorageUIPage>()->IsEnabled());
    WaitUntilReachable("FilmObject.SkipFilmDays");
    const int quotaToday = Current().FilmQuota();
    ASSERT_TRUE(Pressable("FilmStorageUIPage", "FilmObject.SkipFilmDays"));
    EXPECT_FALSE(Pressable("FilmStorageUIPage", "FilmObject.Upload")) << "not finished yet";
    Run("press FilmObject.SkipFilmDays");
    const int left = days - 1 - Tuning().skipFilmDays;
    ASSERT_LE(left, 0) << "the first item's budgets film in few days";
    EXPECT_EQ(TheFilm().RemainingDays, left);
    EXPECT_EQ(Current().FilmQuota(), quotaToday - Tuning().skipFilmDaysRequireFilmQuota);
    EXPECT_EQ(SavedFilms()[0]["RemainingDays"], left);
    EXPECT_FALSE(Pressable("FilmStorageUIPage", "FilmObject.SkipFilmDays")) << "a finished film cannot be skipped";
    EXPECT_TRUE(Pressable("FilmStorageUIPage", "FilmObject.Upload"));

    // Uploaded: the message first, the subscribers once it is confirmed.
    const int subs = Current().Subs();
    const std::string title = TheFilm().Title;
    Run("press FilmObject.Upload");
    Run("wait 2");
    ASSERT_EQ(Current().UploadedFilmDatas->size(), 1u);
    const int gained = Current().UploadedFilmDatas->back().SubCount;
    EXPECT_EQ(Message(), "上傳結果: 上傳 " + title + "\n增加了 " + std::to_string(gained) + " 訂閱");
    EXPECT_TRUE(Current().WaitingFilmDatas->empty());
    EXPECT_TRUE(SavedFilms().empty()) << "saved as uploaded before the message is confirmed";
    EXPECT_EQ(Saved(RunFile())["Subs"], subs);
    Confirm();
    EXPECT_EQ(Current().Subs(), subs + gained);
    EXPECT_EQ(Saved(RunFile())["Subs"], subs + gained);
    EXPECT_EQ(Saved(RunFile())["UploadedFilmDatas"][0]["Title"], title);
}

// Broke: the film was saved only before its effect ended, so a game left before the next save came back with the
// film worth 0 (訂閱 0 on its row, nothing from its upload).
TEST_F(FilmLifeTest, AFilmKeepsItsWorthWhenTheGameIsLeftAtAnyMomentAfterItIsMade) {
    StartRun();
    const struct {
        const char* play;  // how long the game runs after the film button before it is left
        const char* when;
    } moments[] = {{"wait 2", "once the film is announced"}, {"frames 1", "during the filming effect"}};
    for (const auto& moment : moments) {
        SCOPED_TRACE(moment.when);
        Current().SetFilmQuota(2);  // one for the film, one to skip its days
        Run("press DownUIPage.Button_EnableFilmingUI");
        WaitUntilReachable(PLUS);
        for (int i = 0; i < 2; ++i) Run("press " + PLUS);
        Run("press FilmingUIPage.Button_EnableConfirmUI");
        Run(moment.play);
        ASSERT_EQ(Current().WaitingFilmDatas->size(), 1u);
        const std::string title = Current().WaitingFilmDatas->back().Title;
        const int worth = Current().WaitingFilmDatas->back().CurrentSubCount;
        ASSERT_GT(worth, 0);

        Restart();
        Run("press StartGameUIPage.Button_StartGame");
        ASSERT_EQ(Current().WaitingFilmDatas->size(), 1u);
        EXPECT_EQ(SavedFilms()[0]["CurrentSubCount"], worth);
        EXPECT_EQ(TheFilm().CurrentSubCount, worth);
        Run("press DownUIPage.Button_EnableFilmStorage");
        WaitUntilReachable("FilmObject.SkipFilmDays");
        EXPECT_EQ(TextOn("FilmStorageUIPage", "/Subs/Count"), std::to_string(worth));

        // Finished at once for film quota, and uploaded for its worth (the character's upload skills add to it).
        Run("press FilmObject.SkipFilmDays");
        ASSERT_LE(TheFilm().RemainingDays, 0);
        const int subs = Current().Subs();
        Run("press FilmObject.Upload");
        Run("wait 2");
        const int gained = Current().UploadedFilmDatas->back().SubCount;
        EXPECT_GE(gained, worth);
        EXPECT_EQ(Message(), "上傳結果: 上傳 " + title + "\n增加了 " + std::to_string(gained) + " 訂閱");
        Confirm();
        EXPECT_EQ(Current().Subs(), subs + gained);
        EXPECT_EQ(Saved(RunFile())["Subs"], subs + gained);

        Run("press FilmStorageUIPage.Button_Close");
        NextDay();  // the next moment's film and skip need the quota of a new day
    }
}

}  // namespace
