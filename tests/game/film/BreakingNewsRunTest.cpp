// The day's news in a real run on the built-in tables: prepared when a day ends, taken and applied to the
// waiting films when the next one starts.

#include <gtest/gtest.h>

#include "game/film/BreakingNewsManager.h"
#include "game/script/GameCommand_PushNewNews.h"
#include "tests/game/run/RunSceneTest.h"

namespace {

using Vexalo::Manager::BreakingNewsManager;

class BreakingNewsRunTest : public VexaloTest::RunSceneTest {
protected:
    // The opening has to be read before the run is used. A failed ASSERT leaves only this helper,
    // and the test that called it carries on.
    void StartRun() {
        Game().StartNewGame(1);
        ReadTheOpening();
        ASSERT_NE(Game().CurrentGame(), nullptr);
        Settle();
    }
    static BreakingNewsManager& News() { return BreakingNewsManager::Instance(); }
    // With a worth of 1000 a multiplier can be read straight off the result: 1.5 would give 1500.
    // Five remaining days are more than the two days the test skips.
    static Vexalo::Data::WaitingFilmData Film(const std::string& type) {
        Vexalo::Data::WaitingFilmData film;
        film.Type = type;
        film.RemainingDays = 5;
        film.OriginalSubCount = 1000;
        film.CurrentSubCount = 1000;
        return film;
    }
};

TEST_F(BreakingNewsRunTest, TheBuiltInTableHasNewsForEveryFilmTypeAndGoodNewsForTheTutorial) {
    const auto& types = News().TypesToBreakingNews();
    ASSERT_EQ(types.size(), Tuning().filmTypeDatas.size());
    for (const auto& filmType : Tuning().filmTypeDatas) EXPECT_TRUE(types.contains(filmType.Type()));
    for (const int id : {1, 14}) {
        const auto row = OstrelGameCore::Static::GameDataManager::GetGameData<Vexalo::Data::BreakingNewsData>(id);
        ASSERT_NE(row, nullptr);
        // Even the lowest multiplier is above 1, so these rows raise a film's worth whatever is
        // drawn.
        EXPECT_GT(row->Multiply_Min, 1.0f) << id;
        EXPECT_GT(row->GreenArrowNum, 0) << id;
    }
    EXPECT_EQ(OstrelGameCore::Static::GameDataManager::GetGameData<Vexalo::Data::BreakingNewsData>(14)->Type,
              Tuning().filmTypeDatas[3].Type());
}

TEST_F(BreakingNewsRunTest, APredictionMadeDuringADayIsTheNewsTheNextDayAppliesToItsFilms) {
    StartRun();
    Vexalo::Data::GameData& game = Current();
    const std::string forced = Tuning().filmTypeDatas[0].Type();
    const std::string untouched = Tuning().filmTypeDatas[1].Type();
    game.WaitingFilmDatas->push_back(Film(forced));
    game.WaitingFilmDatas->push_back(Film(untouched));
    // These two values mark the film whose type gets no news. If the new day reset or overwrote
    // such a film, they would be lost.
    game.WaitingFilmDatas->back().GreenArrowNum = 3;
    game.WaitingFilmDatas->back().SubTextColor = "#abcdef";

    // The tutorial's way: the day's end is given news for one type only.
    ASSERT_EQ(News().GetQueuedNewsCount(), 0);
    const auto good = OstrelGameCore::Static::GameDataManager::GetGameData<Vexalo::Data::BreakingNewsData>(1);
    ASSERT_EQ(good->Type, forced);
    // The list given to SkipDays is the news for the coming day. It is prepared and taken within
    // this one call and the settling after it, so the queue is empty again below.
    Game().SkipDays(1, {good});
    Settle();
    EXPECT_EQ(News().GetQueuedNewsCount(), 0);
    ASSERT_EQ(News().CurrentNews().newses.size(), 1u);
    // This is the same shared row and not a copy with equal values.
    EXPECT_EQ(News().CurrentNews().newses[0], good);
    const auto& films = *game.WaitingFilmDatas;
    // The 1 below the bound leaves room for rounding in the float product.
    EXPECT_GE(films[0].CurrentSubCount, static_cast<int>(good->Multiply_Min * 1000) - 1);
    EXPECT_LE(films[0].CurrentSubCount, static_cast<int>(good->Multiply_Max * 1000));
    EXPECT_EQ(films[0].GreenArrowNum, good->GreenArrowNum);
    EXPECT_EQ(films[0].SubTextColor, good->Color);
    EXPECT_EQ(films[1].CurrentSubCount, 1000) << "a type without news keeps its worth";
    EXPECT_EQ(films[1].GreenArrowNum, 3);
    EXPECT_EQ(films[1].SubTextColor, "#abcdef");

    // A prediction during the day is what the next day shows, and the day's end prepares nothing more.
    Engine::GameObject::Create("Prediction")
        ->AddComponent<Vexalo::GameCommand::GameCommand_PushNewNews>()
        ->Process(nullptr);
    // The prediction must be the only day waiting before the skip. If the day's end prepared
    // another, one would still be queued at the end, where the count has to be 0.
    ASSERT_EQ(News().GetQueuedNewsCount(), 1);
    const BreakingNewsManager::BreakingNewsQueueData predicted = News().WaitingNews().front();
    // A drawn day covers every film type, so both films find news in the loop below and neither
    // passes unchecked.
    ASSERT_EQ(predicted.newses.size(), Tuning().filmTypeDatas.size());
    Game().SkipDays(1);
    Settle();
    EXPECT_EQ(News().CurrentNews().newses, predicted.newses);
    EXPECT_EQ(News().CurrentNews().newsTitles, predicted.newsTitles);
    EXPECT_EQ(News().GetQueuedNewsCount(), 0);
    // Arrows and colour are copied from the row and can be compared exactly. The worth is left out
    // because it depends on a draw made for each film.
    for (const auto& film : *game.WaitingFilmDatas) {
        for (const auto& news : predicted.newses) {
            if (news->Type != film.Type) continue;
            EXPECT_EQ(film.GreenArrowNum, news->GreenArrowNum) << film.Type;
            EXPECT_EQ(film.RedArrowNumber, news->RedArrowNumber) << film.Type;
            EXPECT_EQ(film.SubTextColor, news->Color) << film.Type;
        }
    }
}

}  // namespace
