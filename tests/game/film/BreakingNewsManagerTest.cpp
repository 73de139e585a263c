// The news manager on a small news table of its own: the weighted draw, forced news, the queue of prepared days,
// headlines and the application of news to films.

#include "game/film/BreakingNewsManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "game/script/GameCommand_PushNewNews.h"
#include "tests/game/progression/ProgressionFixture.h"

namespace {

using Vexalo::Data::BreakingNewsData;
using Vexalo::Data::WaitingFilmData;
using Vexalo::Manager::BreakingNewsManager;
using NewsList = BreakingNewsManager::NewsList;

// A type's text is the key that joins news rows, the tuning's film types and films, so the tests
// use these same strings in all three places.
const std::string VLOG = "生活Vlog";
const std::string GAME = "遊戲實況";
const std::string FOOD = "美食探店";

// Three film types; the table has news for the first two only, and one row about a type no film has.
class BreakingNewsManagerTest : public VexaloTest::ProgressionFixture {
protected:
    // The base fixture is set up first, and then the small tables take the place of its content.
    // The literals asserted in the tests below are tied to these rows, so a changed row needs its
    // tests changed too.
    void SetUp() override {
        ProgressionFixture::SetUp();
        const nlohmann::json tuning = {
            {"filmTypeDatas",
             {{{"Type", VLOG}, {"Icon", ""}}, {{"Type", GAME}, {"Icon", ""}}, {{"Type", FOOD}, {"Icon", ""}}}}};
        // Rows 1, 2 and 5 share a type, with weights 1, 0 and 1. The draws 0 and 1 go to row 1 and
        // the draw 2 to row 5, so row 2 never comes up by chance and a test that wants it has to
        // force it.
        const nlohmann::json news = nlohmann::json::array({
            Row(1, VLOG, 1, 2.0f, 2.0f, "1$2$3", 2, 0, "#00ff00"),
            Row(2, VLOG, 0, 0.5f, 0.5f, "4", 0, 1, "#ff0000"),
            Row(3, "不存在的類型", 100, 9.0f, 9.0f, "4", 3, 3, "#123456"),
            Row(4, GAME, 1, 0.5f, 0.5f, "", 0, 2, "#ff0000"),
            Row(5, VLOG, 1, 1.0f, 1.0f, "", 0, 0, "#6ba0f9"),
        });
        nlohmann::json titles = nlohmann::json::array();
        // Headlines exist for the ids 1 to 4 only, which is what makes "99" an id without a
        // headline further down.
        for (int id = 1; id <= 4; ++id) {
            titles.push_back({{"ID", id}, {"TitleText", "標題" + std::to_string(id)}, {"ContentText", "內文"}});
        }
        UseContent({{"tuning/GameProperties.json", tuning.dump()},
                    {"tables/BreakingNewsData.json", news.dump()},
                    {"tables/BreakingNewsTitleData.json", titles.dump()}});
    }

    // The headline ids are one string joined with "$", such as "1$2$3", and an empty string means
    // no headline. Giving min and max the same value fixes the multiplier, so a film's new worth
    // can be checked exactly.
    static nlohmann::json Row(int id, const std::string& type, int weight, float min, float max,
                              const std::string& titleIDs, int green, int red, const std::string& color) {
        return {{"ID", id},
                {"Type", type},
                {"Weight", weight},
                {"Multiply_Min", min},
                {"Multiply_Max", max},
                {"NewsTitleIDs", titleIDs},
                {"GreenArrowNum", green},
                {"RedArrowNumber", red},
                {"Color", color}};
    }

    static BreakingNewsManager& News() { return BreakingNewsManager::Instance(); }
    // The table row with the id.
    static std::shared_ptr<BreakingNewsData> NewsRow(int id) {
        // This looks through the grouped news and returns the manager's own shared row, so a test
        // that wants other values must copy the row first. Row 3 can't be found here because its
        // type is left out. A missing id marks the test as failed but still returns null, which
        // the caller must not dereference.
        for (const auto& [type, rows] : News().TypesToBreakingNews()) {
            for (const auto& row : rows) {
                if (row->ID == id) return row;
            }
        }
        ADD_FAILURE() << "no news row " << id;
        return nullptr;
    }
    static std::vector<int> IDs(const NewsList& list) {
        std::vector<int> ids;
        for (const auto& row : list) ids.push_back(row->ID);
        return ids;
    }
    static std::vector<std::string> Titles(const BreakingNewsManager::TitleList& list) {
        std::vector<std::string> texts;
        for (const auto& title : list) texts.push_back(title->TitleText);
        return texts;
    }
    // Both counts start equal, so any difference seen later comes from the news.
    static WaitingFilmData Film(const std::string& type, int subs) {
        WaitingFilmData film;
        film.Type = type;
        film.OriginalSubCount = subs;
        film.CurrentSubCount = subs;
        return film;
    }
};

// Rows of the given weights, their ids their places in the list.
NewsList Weighted(const std::vector<int>& weights) {
    NewsList rows;
    for (std::size_t i = 0; i < weights.size(); ++i) {
        rows.push_back(std::make_shared<BreakingNewsData>());
        // The id is the place in the list, counted from 0, so a drawn row can be compared directly
        // with an entry of RowByDraw.
        rows.back()->ID = static_cast<int>(i);
        rows.back()->Weight = weights[i];
    }
    return rows;
}

// For weights, the row each draw r = 0 .. total picks; -1 for none.
struct WeightCase {
    std::vector<int> Weights;
    // The index is the draw and the value is the id of the row it picks. For weights that are not
    // negative the length must be their total plus one: {3, 2} needs six entries, for the draws 0
    // to 5.
    std::vector<int> RowByDraw;
};

TEST(BreakingNewsDrawTest, EachDrawFromZeroToTheTotalPicksTheRowTheWalkReaches) {
    // The expected rows fit a walk that takes each weight off the draw and stops at 0 or below.
    // With {3, 2}, a draw of 3 gives 3 - 3 = 0 and ends at row 0, while a draw of 4 gives 1, then
    // 1 - 2 = -1, and ends at row 1.
    const std::vector<WeightCase> cases = {
        {{1, 0, 1}, {0, 0, 2}},        // the zero-weight middle row is never drawn; the first row wins 0 and 1
        {{0, 0, 0}, {0}},              // all zero: the only draw is 0 and the first row takes it
        {{3, 2}, {0, 0, 0, 0, 1, 1}},  // the first row has one chance more than its weight
        {{0, 5}, {0, 1, 1, 1, 1, 1}},  // a zero-weight first row still wins the draw 0
        {{-1}, {-1}},                  // a negative weight can leave the draw above 0: nothing is drawn
    };
    for (const WeightCase& c : cases) {
        const NewsList rows = Weighted(c.Weights);
        const int outcomes = static_cast<int>(c.RowByDraw.size());
        std::vector<bool> seen(c.RowByDraw.size(), false);
        for (std::uint32_t seed = 1; seed <= 200; ++seed) {
            // Seeding twice with the same value makes this call show the number GetRandomNews is
            // about to draw. That holds only while GetRandomNews takes its first random number
            // from the same range, so a change to its draw must be repeated here.
            Engine::Random::InitState(seed);
            const int r = Engine::Random::Range(0, outcomes);
            Engine::Random::InitState(seed);
            const std::shared_ptr<BreakingNewsData> drawn = BreakingNewsManager::GetRandomNews(rows);
            seen[static_cast<std::size_t>(r)] = true;
            EXPECT_EQ(drawn == nullptr ? -1 : drawn->ID, c.RowByDraw[static_cast<std::size_t>(r)])
                << "weights " << ::testing::PrintToString(c.Weights) << ", draw " << r;
        }
        // Without this check a draw that none of the 200 seeds produced would leave its expected
        // row untested.
        EXPECT_EQ(std::count(seen.begin(), seen.end(), false), 0)
            << "every draw from 0 to the total comes up, weights " << ::testing::PrintToString(c.Weights);
    }
    EXPECT_EQ(BreakingNewsManager::GetRandomNews({}), nullptr) << "no rows, no news";
}

TEST_F(BreakingNewsManagerTest, NewsIsGroupedByTypeInTableOrderAndARowOfNoFilmTypeIsLeftOut) {
    // The history is emptied before the grouping is asked for, so the warning found below can't be
    // left over from earlier work.
    Engine::Log::ClearHistory();
    const auto& types = News().TypesToBreakingNews();
    ASSERT_EQ(types.size(), 2u);
    EXPECT_EQ(types.begin()->first, VLOG);
    EXPECT_EQ(IDs(types.begin()->second), (std::vector<int>{1, 2, 5}));
    EXPECT_EQ(std::next(types.begin())->first, GAME);
    EXPECT_FALSE(types.contains("不存在的類型"));

    bool warned = false;
    for (const auto& entry : Engine::Log::History()) {
        // The quotes are part of the search: the warning has to name the unknown type in quotation
        // marks.
        warned = warned || entry.Message.find("\"不存在的類型\"") != std::string::npos;
    }
    EXPECT_TRUE(warned);

    // A drawn day has one piece per known type, in map order; the type without news has none.
    Engine::Random::InitState(5);
    const NewsList day = News().GetRandomNewsList();
    ASSERT_EQ(day.size(), 2u);
    EXPECT_EQ(day[0]->Type, VLOG);
    EXPECT_NE(day[0]->ID, 2) << "weight 0 after the first row";
    // Row 4 is the only row of its type, so whatever the seed it is the one picked.
    EXPECT_EQ(day[1]->ID, 4);
}

TEST_F(BreakingNewsManagerTest, APredictionIsTheNextDaysNewsUnchangedAndFurtherDaysFollowInOrder) {
    Engine::Random::InitState(11);
    EXPECT_TRUE(News().CurrentNews().newses.empty()) << "no news before the first day";

    bool completed = false;
    // The command runs on an object of its own. The flag is read straight after Process returns,
    // so the callback has to be called within Process and not on a later frame.
    Engine::GameObject::Create("Prediction")
        ->AddComponent<Vexalo::GameCommand::GameCommand_PushNewNews>()
        ->Process([&completed] { completed = true; });
    EXPECT_TRUE(completed) << "the command does not wait for the player";
    // The forced day goes in behind the drawn one. The two days differ in length, one piece
    // against two, so taking them in the wrong order would show.
    const BreakingNewsManager::BreakingNewsQueueData second = News().PushNewNews(false, NewsList{NewsRow(4)});
    ASSERT_EQ(News().GetQueuedNewsCount(), 2);
    // The front day is copied, since UpdateNews takes it off the queue and a reference to it would
    // no longer be valid.
    const BreakingNewsManager::BreakingNewsQueueData predicted = News().WaitingNews().front();

    News().UpdateNews();
    // The lists hold shared pointers, so equality here asks for the very same rows and not just
    // rows with equal values. A day drawn afresh could not be relied on to pass.
    EXPECT_EQ(News().CurrentNews().newses, predicted.newses);
    EXPECT_EQ(News().CurrentNews().newsTitles, predicted.newsTitles);
    EXPECT_EQ(News().GetQueuedNewsCount(), 1);

    News().UpdateNews();
    EXPECT_EQ(IDs(News().CurrentNews().newses), IDs(second.newses));
    EXPECT_EQ(News().GetQueuedNewsCount(), 0);

    // With nothing prepared a day draws its own.
    News().UpdateNews();
    // Two pieces, because two film types have news in the table.
    EXPECT_EQ(News().CurrentNews().newses.size(), 2u);
    EXPECT_EQ(News().GetQueuedNewsCount(), 0);
}

TEST_F(BreakingNewsManagerTest, ForcedNewsIsCopiedAsGivenWithOneHeadlineEachInTheNewsColour) {
    Engine::Random::InitState(2);
    const BreakingNewsManager::BreakingNewsQueueData day =
        News().PushNewNews(false, NewsList{NewsRow(4), NewsRow(2), NewsRow(5)});
    EXPECT_EQ(IDs(day.newses), (std::vector<int>{4, 2, 5}));
    // The one headline comes from row 2, the middle piece, whose id list is "4". Rows 4 and 5 have
    // empty lists, so the headlines need not line up with the news by position.
    EXPECT_EQ(Titles(day.newsTitles), (std::vector<std::string>{"標題4"})) << "rows without ids add no headline";
    // The row's "#ff0000" arrives as red 1, green 0 and blue 0, with full alpha.
    EXPECT_EQ(day.newsTitles[0]->color, Engine::Color(1.0f, 0.0f, 0.0f, 1.0f));

    // A forced empty list is a quiet day, not a drawn one.
    EXPECT_TRUE(News().PushNewNews(false, NewsList{}).newses.empty());
}

TEST_F(BreakingNewsManagerTest, EachOfThreeHeadlineIdsIsDrawnAboutAThirdOfTheTime) {
    // The fixed seed makes the counts the same on each run.
    Engine::Random::InitState(17);
    std::map<std::string, int> counts;
    constexpr int DRAWS = 3000;
    for (int i = 0; i < DRAWS; ++i) {
        const auto day = News().PushNewNews(false, NewsList{NewsRow(1)});
        ASSERT_EQ(day.newsTitles.size(), 1u);
        ++counts[day.newsTitles[0]->TitleText];
    }
    // The loop below sees only headlines that came up at least once, so a headline that was never
    // drawn has to be caught here.
    ASSERT_EQ(counts.size(), 3u);
    for (const auto& [title, count] : counts) {
        // The expected count is 3000 / 3 = 1000. Its standard deviation is about 26, so a margin
        // of 150 is wide for an even draw but still catches a headline that is clearly favoured.
        EXPECT_NEAR(count, DRAWS / 3, 150) << title;
    }
}

TEST_F(BreakingNewsManagerTest, AHeadlineIdThatIsNoNumberOrNoHeadlineAddsNoHeadline) {
    // The row is copied so that the manager's own row keeps its ids. The copy still has the ID 1,
    // which is the number the error message is searched for.
    auto broken = std::make_shared<BreakingNewsData>(*NewsRow(1));
    // "x" is not a number, "99" has no row in the headline table, and "1$" ends in a separator
    // with nothing behind it. Several seeds are tried because the piece that is used is drawn.
    for (const std::string ids : {"x", "99", "1$"}) {
        broken->NewsTitleIDs = ids;
        for (std::uint32_t seed = 1; seed <= 6; ++seed) {
            Engine::Random::InitState(seed);
            // A new capture for each push means that each one has to log its own error.
            Engine::LogCapture log;
            const auto day = News().PushNewNews(false, NewsList{broken});
            if (ids != "1$") {
                EXPECT_TRUE(log.Contains("News 1", Engine::LogLevel::Error)) << ids;
            }
            // One headline is allowed because "1$" also holds the good id 1. The next line makes
            // sure that a failed lookup is not put in the list as null.
            ASSERT_LE(day.newsTitles.size(), 1u) << ids;
            for (const auto& title : day.newsTitles) ASSERT_NE(title, nullptr) << ids;
        }
    }
}

TEST_F(BreakingNewsManagerTest, TodaysNewsSetsTheWorthArrowsAndColourOfFilmsOfItsTypeOnly) {
    WaitingFilmData vlog = Film(VLOG, 100);
    WaitingFilmData food = Film(FOOD, 100);
    News().UpdateWaitingFilmSubCount(vlog);
    EXPECT_EQ(vlog.CurrentSubCount, 100) << "before the first day there is no news to apply";

    News().PushNewNews(false, NewsList{NewsRow(1), NewsRow(4)});
    News().UpdateNews();
    News().UpdateWaitingFilmSubCount(vlog);
    // Row 1 multiplies by exactly 2, so 100 becomes 200.
    EXPECT_EQ(vlog.CurrentSubCount, 200);
    EXPECT_EQ(vlog.GreenArrowNum, 2);
    EXPECT_EQ(vlog.RedArrowNumber, 0);
    EXPECT_EQ(vlog.SubTextColor, "#00ff00");

    // A type with no news keeps its worth, no arrows and the default colour.
    News().UpdateWaitingFilmSubCount(food);
    EXPECT_EQ(food.CurrentSubCount, 100);
    EXPECT_EQ(food.GreenArrowNum + food.RedArrowNumber, 0);
    EXPECT_EQ(food.SubTextColor, "#6ba0f9");

    // Two pieces for one type: the last one's values stay.
    News().PushNewNews(false, NewsList{NewsRow(1), NewsRow(2)});
    News().UpdateNews();
    News().UpdateWaitingFilmSubCount(vlog);
    // The worth is worked out from OriginalSubCount: 100 * 0.5 = 50. Starting from the 200 of the
    // day before, or applying both pieces one after the other, would give 100.
    EXPECT_EQ(vlog.CurrentSubCount, 50);
    EXPECT_EQ(vlog.RedArrowNumber, 1);
    EXPECT_EQ(vlog.SubTextColor, "#ff0000");
}

TEST_F(BreakingNewsManagerTest, FilmsOfOneTypeEachGetTheirOwnDrawWithinTheMultipliers) {
    auto wide = std::make_shared<BreakingNewsData>(*NewsRow(5));
    wide->Multiply_Min = 1.0f;
    wide->Multiply_Max = 3.0f;
    News().PushNewNews(false, NewsList{wide});
    News().UpdateNews();
    // The seed is set after the day has been taken, so the films' draws start from a known state.
    Engine::Random::InitState(4);
    std::set<int> worths;
    for (int i = 0; i < 20; ++i) {
        WaitingFilmData film = Film(VLOG, 1000);
        News().UpdateWaitingFilmSubCount(film);
        EXPECT_GE(film.CurrentSubCount, 1000);
        EXPECT_LE(film.CurrentSubCount, 3000);
        worths.insert(film.CurrentSubCount);
    }
    // One draw shared by the whole type would leave a single worth in the set, so more than ten
    // different ones show that each film draws for itself.
    EXPECT_GT(worths.size(), 10u);
}

}  // namespace
