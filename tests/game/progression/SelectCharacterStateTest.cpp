// The character selection's logic: browsing round the profile's characters past those no longer offered,
// unlocking with talent points, and starting a run with the character shown.
#include "game/progression/SelectCharacterState.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Analytics.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "game/run/GameUtility.h"
#include "tests/game/progression/ProgressionFixture.h"

namespace Vexalo::UI::UIState {
namespace {

// Plays the character selection over a small made-up table and a saved profile holding one
// character no longer offered. SetUp writes content and save before anything asks for the player;
// StartSelection then brings the profile up and starts a state on it. The tests step through the
// characters, unlock or select the one shown, and check the profile, the log, the analytics
// events, the save file and the current game.
class SelectCharacterStateTest : public VexaloTest::ProgressionFixture {
protected:
    // Characters 1 and 3 are offered unlocked, 2 locked; 9 is still in the table and in the saved profile but
    // no longer offered. The profile lists 9 first, then 1, 3 and 2 as the profile manager adds them.
    void SetUp() override {
        ProgressionFixture::SetUp();
        UseContent({
            {"tuning/GameProperties.json", R"({"unlockedCharacterIDs": [1, 3], "lockedCharacterIDs": [2]})"},
            {"tables/OriginalCharacterData.json", R"([
                {"ID": 1, "Name": "一號", "Skill": "甲", "Story": "11"},
                {"ID": 2, "Name": "二號", "Skill": "甲", "Story": "21", "UnlockCost": 10},
                {"ID": 3, "Name": "三號", "Skill": "甲", "Story": "31"},
                {"ID": 9, "Name": "九號", "Skill": "甲", "Story": "91"}])"},
        });
        std::filesystem::create_directories(std::filesystem::path(GameUtility::GetNewSavePath()));
        Engine::Testing::TemporaryFolder::WriteFile(GameUtility::GetNewSaveFilePath<Data::PlayerData>(),
                                                    R"({"UID": "u", "CharacterDatas": [{"SourceID": 9}]})");
    }

    std::shared_ptr<SelectCharacterState> StartSelection() {
        // The result is dropped: the call is there so that the profile is in place before the
        // selection starts on it.
        Player();
        auto state = std::make_shared<SelectCharacterState>();
        state->Start();
        return state;
    }
    // Reads the current character without a null check, so the state must have been started on a
    // profile that has one.
    static int Shown(const SelectCharacterState& state) { return state.CurrentCharacter()->SourceID; }
};

TEST_F(SelectCharacterStateTest, BrowsingWrapsRoundBothWaysAndPassesOverCharactersNoLongerOffered) {
    auto state = StartSelection();
    EXPECT_EQ(Shown(*state), 1) << "the first character offered, not the stale one before it";
    std::vector<int> forward;
    // Four steps over three offered characters: 3, 2, then past 9 back to 1, then 3 again, so the
    // wrap is crossed and left behind.
    for (int i = 0; i < 4; ++i) {
        state->GoNext();
        forward.push_back(Shown(*state));
    }
    EXPECT_EQ(forward, (std::vector<int>{3, 2, 1, 3}));
    std::vector<int> backward;
    // Starts at 3, where the forward walk ended: 1, past 9 to 2, then 3 and 1.
    for (int i = 0; i < 4; ++i) {
        state->GoPrevious();
        backward.push_back(Shown(*state));
    }
    EXPECT_EQ(backward, (std::vector<int>{1, 2, 3, 1}));
    EXPECT_EQ(std::make_shared<SelectCharacterState>()->CurrentCharacterIndex(), 0) << "each selection starts over";
}

TEST_F(SelectCharacterStateTest, BrowsingAProfileWithNothingOfferedStaysPut) {
    // With both lists empty, the 9 from the save is the profile's only character, so a search for
    // an offered one has nowhere to stop and must still end.
    UseContent({{"tuning/GameProperties.json", R"({"unlockedCharacterIDs": [], "lockedCharacterIDs": []})"},
                {"tables/OriginalCharacterData.json", R"([{"ID": 9, "Name": "九號", "Skill": "甲", "Story": "91"}])"}});
    auto state = StartSelection();
    state->GoNext();
    state->GoPrevious();
    EXPECT_EQ(Shown(*state), 9);
}

TEST_F(SelectCharacterStateTest, UnlockingTakesTheCostOnlyWhenThereAreEnoughPoints) {
    Engine::Analytics::SetAnalyticsCollectionEnabled(true);
    Engine::Analytics::Start(nullptr);
    Engine::World::Instance().Tick(0.1f);

    auto state = StartSelection();
    // The browsing order is 1, 3, 2, so two steps reach the locked character.
    state->GoNext();
    state->GoNext();
    Data::CharacterData& locked = *state->CurrentCharacter();
    ASSERT_EQ(locked.SourceID, 2);
    // The cost is 10, so 9 is one point short and neither the points nor the lock may change.
    Player().TalentPoint = 9;
    state->UnlockCurrent();
    EXPECT_EQ(Player().TalentPoint, 9);
    EXPECT_TRUE(locked.Locked);

    // Exactly the cost must be enough: 10 - 10 leaves 0.
    Player().TalentPoint = 10;
    Engine::LogCapture log;
    state->UnlockCurrent();
    EXPECT_EQ(Player().TalentPoint, 0);
    EXPECT_FALSE(locked.Locked);
    EXPECT_TRUE(log.Contains("LogEvent: Unlock_Character_2", Engine::LogLevel::Info));
    // One event after two attempts shows that the refused one sent nothing.
    ASSERT_EQ(Engine::Analytics::ReadEvents().size(), 1u);
    EXPECT_EQ(Engine::Analytics::ReadEvents()[0].Name, "Unlock_Character_2");
    // Read back from disk rather than from the live player, so an unlock that changed only memory
    // would fail here.
    const std::unique_ptr<Data::PlayerData> saved = GameUtility::LoadSavedPlayer();
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(saved->TalentPoint, 0);
    EXPECT_FALSE(saved->FindCharacter(2)->Locked) << "the unlock is saved at once";

    // A character already held costs nothing more.
    Player().TalentPoint = 50;
    // If the cost were taken again, 50 would drop to 40.
    state->UnlockCurrent();
    EXPECT_EQ(Player().TalentPoint, 50);
}

TEST_F(SelectCharacterStateTest, SelectingStartsARunWithTheCharacterShownButNotWithALockedOne) {
    auto state = StartSelection();
    state->GoPrevious();
    ASSERT_EQ(Shown(*state), 2);
    state->SelectCurrent();
    EXPECT_EQ(Vexalo::Manager::GameManager::Instance().CurrentGame(), nullptr);

    state->GoPrevious();
    ASSERT_EQ(Shown(*state), 3);
    bool ended = false;
    // Subscribed after the refused attempt on 2, so the flag speaks only for the selection of 3.
    state->OnEnded.Subscribe([&ended] { ended = true; });
    state->SelectCurrent();
    EXPECT_TRUE(ended);
    const Data::GameData* game = Vexalo::Manager::GameManager::Instance().CurrentGame();
    ASSERT_NE(game, nullptr);
    // The run keeps the SourceID, not the place in the profile: in the order 9, 1, 3, 2 this
    // character's index is 2.
    EXPECT_EQ(game->Character, 3);
}

}  // namespace
}  // namespace Vexalo::UI::UIState
