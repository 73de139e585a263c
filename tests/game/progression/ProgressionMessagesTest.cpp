// What the player is told on the main scene: one message for favorability levels gained, the message for too
// few talent points, and the title page coming back when the selection is left.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/Manager.h"
#include "game/data/PlayerManager.h"
#include "game/progression/CharacterManager.h"
#include "game/progression/SelectCharacterState.h"
#include "game/ui/StartGameUIPage.h"
#include "tests/game/ui/MessageWindowText.h"
#include "tests/game/ui/TitleSceneTest.h"

namespace {

using Vexalo::Manager::CharacterManager;
using Vexalo::Manager::PlayerManager;

// Drives the real progression code on the title scene and reads its outcome from the common
// message window. SetUp waits for the title and then sets up the player's data, which the tests
// use through the character manager, the selection state and the player itself. Message checks
// need the window confirmed between them, because a message stays up until then.
class ProgressionMessagesTest : public VexaloTest::TitleSceneTest {
protected:
    void SetUp() override {
        TitleSceneTest::SetUp();
        WaitForTheTitle();
        PlayerManager::Instance().InitPlayerData();
    }

    // What the common message window shows: "title: text", or "hidden".
    std::string Common() { return VexaloTest::MessageWindowText(m_driver, "CommonConfirmWindow"); }
    void Confirm() { Run("press CommonConfirmWindow.Confirm"); }
};

TEST_F(ProgressionMessagesTest, LevelsGainedAtOnceAreToldInOneMessageAndTheHighestLevelTellsNothing) {
    // The dereference copies the record, so the favorability and levels below change only this
    // local character.
    Vexalo::Data::CharacterData snow = *CharacterManager::Instance().CreateNewCharacter(1);
    // The needs of levels 1 and 2 together, plus 5, pass two levels in one call and leave exactly
    // 5 over.
    const int levels = CharacterManager::Instance().GetRequireFavorability(1, 1) +
                       CharacterManager::Instance().GetRequireFavorability(1, 2);
    CharacterManager::Instance().AddFavorability(snow, levels + 5);
    ASSERT_EQ(snow.Level, 3);
    EXPECT_EQ(snow.Favorability(), 5) << "each level reached takes what it needed";
    EXPECT_EQ(Common(), "通知: 好感度等級提升了！新的故事已經開啟。");
    Confirm();
    EXPECT_EQ(Common(), "hidden") << "two levels, one message";

    CharacterManager::Instance().AddFavorability(snow, 500);
    EXPECT_EQ(snow.Favorability(), 505) << "the highest level keeps what is added and needs nothing more";
    EXPECT_EQ(Common(), "hidden");
}

TEST_F(ProgressionMessagesTest, TooFewTalentPointsToUnlockAreToldAndChangeNothing) {
    auto state = std::make_shared<Vexalo::UI::UIState::SelectCharacterState>();
    state->Start();
    // One step back from the first character wraps round to the last, which the assertion below
    // pins to 4.
    state->GoPrevious();
    Vexalo::Data::CharacterData& professor = *state->CurrentCharacter();
    ASSERT_EQ(professor.SourceID, 4);
    professor.Locked = true;
    // The check depends on the content pricing this character above 29 points.
    PlayerManager::Instance().Player()->TalentPoint = 29;
    state->UnlockCurrent();
    EXPECT_EQ(Common(), "通知: 天賦點數不足。");
    EXPECT_EQ(PlayerManager::Instance().Player()->TalentPoint, 29);
    EXPECT_TRUE(professor.Locked);
}

TEST_F(ProgressionMessagesTest, LeavingTheSelectionShowsTheTitlePageAgain) {
    auto* title = OstrelGameCore::Interface::Manager::GetPage<Vexalo::UI::StartGameUIPage>();
    ASSERT_NE(title, nullptr);
    // The page is switched off first, so that finding it enabled at the end shows
    // BackToStartUIPage brought it back.
    title->EnablePage(nullptr, false);
    auto state = std::make_shared<Vexalo::UI::UIState::SelectCharacterState>();
    bool ended = false;
    state->OnEnded.Subscribe([&ended] { ended = true; });
    state->Start();
    state->BackToStartUIPage();
    EXPECT_TRUE(title->IsEnabled());
    EXPECT_TRUE(ended);
}

}  // namespace
