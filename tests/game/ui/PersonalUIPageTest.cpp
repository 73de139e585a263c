// The profile page of the running character: what it shows of the channel, the audience and the skill, renaming
// the channel, and closing.
#include "game/ui/PersonalUIPage.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/Manager.h"
#include "engine/Animator.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "game/ui/state/GameUIStateManager.h"
#include "game/ui/state/ShowCharacterInfoState.h"
#include "tests/game/ui/RunPageTest.h"

namespace {

using OstrelGameCore::Interface::Manager;
using Vexalo::UI::PersonalUIPage;
using Vexalo::UI::UIState::GameUIStateManager;

const std::string CARD = "Canvas/SafeArea/PersonalUIPage/Root/Card/";

class PersonalUIPageTest : public VexaloTest::RunPageTest {
protected:
    void SetUp() override {
        RunPageTest::SetUp();
        StartRun();
    }
    static PersonalUIPage& Page() { return *Manager::GetPage<PersonalUIPage>(); }
    // The text, markup included, of the object at a path under the page's card.
    static std::string Markup(const std::string& path) { return At(CARD + path).GetComponent<Engine::Text>()->GetText(); }
};

TEST_F(PersonalUIPageTest, ThePageShowsTheChannelTheAudiencesLoyaltyAndTheCharactersSkillInItalics) {
    Current().Loyalty = 85;
    Run("press DownUIPage.Button_EnablePersonalUI");
    ASSERT_TRUE(Page().IsEnabled());
    EXPECT_EQ(Markup("ChannelName"), "<i>第一個頻道</i>");
    EXPECT_EQ(Markup("Loyalty"), "<i>85%</i>");
    EXPECT_EQ(Markup("SkillPlate/SkillTitle"), "<i>冷靜分析</i>");
    EXPECT_TRUE(Markup("SkillPlate/SkillDescription").starts_with("<i>冷靜地")) << Markup("SkillPlate/SkillDescription");
    EXPECT_EQ(At(CARD + "PortraitFrame/CharacterImage").GetComponent<Engine::Image>()->GetSprite()->GetPath(), "小雪");
    auto* animator = At("Canvas/SafeArea/PersonalUIPage/Root/Card").GetComponent<Engine::Animator>();
    EXPECT_EQ(animator->GetCurrentState(), "eu_move");
    EXPECT_TRUE(animator->IsPlaying()) << "the card moves into place";
}

TEST_F(PersonalUIPageTest, RenamingTheChannelShowsAndSavesTheNameButAnEmptyNameIsNotTaken) {
    Run("press DownUIPage.Button_EnablePersonalUI");
    Run("type " + CARD + "InputField 小雪的遊戲頻道");
    EXPECT_EQ(Player()->ChannelName, "小雪的遊戲頻道");
    EXPECT_EQ(Markup("ChannelName"), "<i>小雪的遊戲頻道</i>");
    EXPECT_EQ(Saved(ProfileFile())["ChannelName"], "小雪的遊戲頻道") << "the profile is saved at once";

    Run("type " + CARD + "InputField  ");
    EXPECT_EQ(Player()->ChannelName, "小雪的遊戲頻道");
    EXPECT_EQ(Markup("ChannelName"), "<i>小雪的遊戲頻道</i>");
}

TEST_F(PersonalUIPageTest, TheCloseButtonStopsTheStateThatOpenedThePage) {
    Run("press DownUIPage.Button_EnablePersonalUI");
    WaitUntilReachable("PersonalUIPage.Button_Close");
    int sounds = Effects().GetPlayCount();
    Run("press PersonalUIPage.Button_Close");
    EXPECT_EQ(LastSound(), "SE/Cancel x" + std::to_string(sounds + 1));
    EXPECT_FALSE(Page().IsEnabled());
    EXPECT_EQ(GameUIStateManager::Instance().GetRunningState(), nullptr) << "the state machine forgets the state";
}

TEST_F(PersonalUIPageTest, OnlyAProfileStateOpensThePageAndOnlyItsOwnerClosesIt) {
    Manager someone;
    Page().EnablePage(&someone, true);
    EXPECT_FALSE(Page().IsEnabled());
    auto owner = std::make_shared<Vexalo::UI::UIState::ShowCharacterInfoState>();
    owner->Start();
    auto other = std::make_shared<Vexalo::UI::UIState::ShowCharacterInfoState>();
    other->Start();
    other->Stop();
    Page().EnablePage(&someone, false);
    EXPECT_TRUE(Page().IsEnabled()) << "neither another profile state nor anyone else takes the page over";
    owner->Stop();
    EXPECT_FALSE(Page().IsEnabled());
}

}  // namespace
