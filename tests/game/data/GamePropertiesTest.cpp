// The tuning asset: the shipped one as the game loads it, and what a tuning text that is incomplete or
// broken gives.
#include "game/data/GameProperties.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "core/GameResourcesManager.h"
#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/ProcessState.h"
#include "tests/engine/TemporaryFolder.h"

namespace Vexalo::Data {
namespace {

using Engine::Testing::TemporaryFolder;
using OstrelGameCore::Static::GameResourcesManager;

// Loads the GameProperties asset through GameResourcesManager and compares its fields with what
// the tuning text holds. The first test calls no UseTuning and so reads the content the process
// starts with, while the others write their own text into a temporary folder and point the content
// path there. UseTuning has to run before LoadResource, because a later load of the same name
// hands back the object already held. TearDown resets the process state after each test.
class GamePropertiesTest : public ::testing::Test {
protected:
    void TearDown() override { Engine::ProcessState::TearDown(); }

    // A content folder whose tuning text is `text`.
    void UseTuning(const std::string& text) {
        std::filesystem::create_directories(m_content.Path() / "tuning");
        TemporaryFolder::WriteFile(m_content.Path() / "tuning" / "GameProperties.json", text);
        Engine::Application::SetContentPath(m_content.Path());
    }

    TemporaryFolder m_content;
};

TEST_F(GamePropertiesTest, TheShippedTuningLoadsThroughTheResourceCache) {
    const std::shared_ptr<GameProperties> properties =
        GameResourcesManager::LoadResource<GameProperties>(GameProperties::RESOURCE_NAME);
    ASSERT_NE(properties, nullptr);
    // This compares pointers, so a second load that parsed the file again into equal values would
    // still fail.
    EXPECT_EQ(GameResourcesManager::LoadResource<GameProperties>("GameProperties"), properties) << "loaded once";

    EXPECT_FALSE(properties->unlockedCharacterIDs.empty());
    EXPECT_GE(properties->gameStages.size(), 4u);
    // Starting from 0 with a strict comparison means the first stage needs day 1 or later and no
    // two stages can share a day: after day 7, another 7 fails because 7 > 7 is false.
    int previousDay = 0;
    for (const GameProperties::CheckGameStage& stage : properties->gameStages) {
        SCOPED_TRACE(stage.day);
        EXPECT_GT(stage.day, previousDay) << "stages come in order of their days";
        EXPECT_GT(stage.needSubs, 0);
        EXPECT_FALSE(stage.titleString.empty());
        EXPECT_FALSE(stage.mainText.empty());
        previousDay = stage.day;
    }
    EXPECT_GE(properties->filmTypeDatas.size(), 6u);
    std::set<std::string> types;
    for (const FilmTypeData& type : properties->filmTypeDatas) {
        // insert reports false in `second` when the name is already in the set, which is how a
        // repeated type shows up.
        EXPECT_TRUE(types.insert(type.Type()).second) << "film type named twice: " << type.Type();
        EXPECT_EQ(type.IconName().rfind("UI/FilmType/", 0), 0u) << type.IconName();
    }
}

TEST_F(GamePropertiesTest, KeysLeftOutKeepTheDefaults) {
    UseTuning(R"({"initMoney": 500, "gameStages": [{"day": 7}],
                  "filmTypeDatas": [{"Type": "遊戲實況", "Icon": "UI/FilmType/Game"}], "comment": "ignored"})");
    Engine::LogCapture log;
    const std::shared_ptr<GameProperties> properties =
        GameResourcesManager::LoadResource<GameProperties>("GameProperties");
    ASSERT_NE(properties, nullptr);
    // A key the tuning does not have is read past, and said (the checker refuses it).
    EXPECT_EQ(log.Count("GameProperties: unknown key \"comment\"", Engine::LogLevel::Error), 1u);
    EXPECT_EQ(properties->initMoney, 500);
    // From here to the bookmark height the text holds none of the keys, so the values are the
    // defaults of GameProperties. Changing a default means changing its line here too.
    EXPECT_EQ(properties->initSubCount, 351);
    EXPECT_EQ(properties->initFilmQuota, 3);
    EXPECT_EQ(properties->minFilmingCostDays, 3);
    EXPECT_EQ(properties->getSubscribePerMoney, 11);
    EXPECT_EQ(properties->skipFilmDays, 3);
    EXPECT_EQ(properties->skipFilmDaysRequireFilmQuota, 1);
    EXPECT_EQ(properties->checkLoyaltyPerDyas, 5);
    EXPECT_EQ(properties->loyaltyBaseValue, 100);
    EXPECT_EQ(properties->talentNunberRunningTime, 1.0f);
    EXPECT_EQ(properties->favorabilityNunberRunningTime, 1.0f);
    EXPECT_EQ(properties->bookmarkAddHeight, 20.0f);
    ASSERT_EQ(properties->gameStages.size(), 1u);
    EXPECT_EQ(properties->gameStages[0].day, 7);
    // Defaults also hold inside list elements: {"day": 7} names no needSubs, so the stage keeps 0.
    EXPECT_EQ(properties->gameStages[0].needSubs, 0);
    ASSERT_EQ(properties->filmTypeDatas.size(), 1u);
    EXPECT_EQ(properties->filmTypeDatas[0].Type(), "遊戲實況");
    EXPECT_EQ(properties->filmTypeDatas[0].IconName(), "UI/FilmType/Game");
}

TEST_F(GamePropertiesTest, ATuningTextOfTheWrongShapeGivesNothingAfterAnError) {
    UseTuning(R"({"initMoney": "lots"})");
    // The capture has to exist before the load, since the error is logged while the text is being
    // read.
    Engine::LogCapture log;
    // One value of the wrong type rejects the whole asset; the caller gets null, not an object
    // filled with defaults.
    EXPECT_EQ(GameResourcesManager::LoadResource<GameProperties>("GameProperties"), nullptr);
    EXPECT_TRUE(log.Contains("[GameProperties] Can't read GameProperties: initMoney: expected a number",
                             Engine::LogLevel::Error));
}

}  // namespace
}  // namespace Vexalo::Data
