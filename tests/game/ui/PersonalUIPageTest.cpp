// The profile page of the running character: what it shows of the channel, the audience and the skill, renaming
// the channel, and closing.
#include "game/ui/PersonalUIPage.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <SDL.h>

#include "core/Manager.h"
#include "engine/Animator.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "engine/sdl/CanvasRenderer.h"
#include "engine/sdl/OffscreenCanvas.h"
#include "game/run/ConfirmWindowManager.h"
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
    static std::string Markup(const std::string& path) {
        return At(CARD + path).GetComponent<Engine::Text>()->GetText();
    }
};

TEST_F(PersonalUIPageTest, ThePageShowsTheChannelTheAudiencesLoyaltyAndTheCharactersSkillInItalics) {
    Current().Loyalty = 85;
    Run("press DownUIPage.Button_EnablePersonalUI");
    ASSERT_TRUE(Page().IsEnabled());
    EXPECT_EQ(Markup("ChannelName"), "<i>第一個頻道</i>");
    EXPECT_EQ(Markup("Loyalty"), "<i>85%</i>");
    EXPECT_EQ(Markup("SkillPlate/SkillTitle"), "<i>冷靜分析</i>");
    EXPECT_TRUE(Markup("SkillPlate/SkillDescription").starts_with("<i>冷靜地"))
        << Markup("SkillPlate/SkillDescription");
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

// A name of tags used to show bold text and a raw "<color=" on the page, and was read as markup in messages.
TEST_F(PersonalUIPageTest, ANameTypedWithTagsIsShownAndSavedAsTyped) {
    Run("press DownUIPage.Button_EnablePersonalUI");
    Run("type " + CARD + "InputField <b>粗體</b><color=red>紅</color>");
    // Sixteen characters, the box's limit, kept as typed.
    const std::string kept = "<b>粗體</b><color=";
    EXPECT_EQ(Player()->ChannelName, kept);
    EXPECT_EQ(Saved(ProfileFile())["ChannelName"], kept);
    EXPECT_EQ(TextOn("PersonalUIPage", "/Card/ChannelName"), kept) << "shown as typed, in the page's italics";
    EXPECT_EQ(TextOn("PersonalUIPage", "/Card/InputField/Text"), kept);

    Run("type " + CARD + "InputField &lt;i&gt;<i>");
    EXPECT_EQ(TextOn("PersonalUIPage", "/Card/ChannelName"), "&lt;i&gt;<i>");
    Vexalo::Manager::ConfirmWindowManager::Instance().ShowCommonMessage("歡迎來到<color=#7394fd>%channel%</color>",
                                                                        "通知", [] {});
    EXPECT_EQ(Message(), "通知: 歡迎來到&lt;i&gt;<i>") << "a message puts the name in as typed too";
}

// The limit counted code points, so a heart typed last could lose its emoji selector and show as a plain
// symbol, and nothing stopped a name from being cut inside an emoji.
TEST_F(PersonalUIPageTest, TheNamesLimitCountsWholeCharactersEmojiIncluded) {
    Run("press DownUIPage.Button_EnablePersonalUI");
    const std::string fifteen = "🎮一二三四五六七八九十一二三✨";
    Run("type " + CARD + "InputField " + fifteen + "❤️");
    EXPECT_EQ(Player()->ChannelName, fifteen + "❤️") << "the heart and its selector are one character";
    Run("type " + CARD + "InputField " + fifteen + "👍🏽❤️");
    EXPECT_EQ(Player()->ChannelName, fifteen + "👍🏽")
        << "a thumb with its skin tone is one, the heart is the 17th";
    Run("type " + CARD + "InputField " + fifteen + "👨‍👩‍👧");
    EXPECT_EQ(Saved(ProfileFile())["ChannelName"], fifteen + "👨‍👩‍👧") << "a joined family is one";
}

// How many pixels a text changes inside and outside its own box, in a picture of the whole frame.
std::pair<int, int> PixelsOfText(Engine::Text& text) {
    Engine::OffscreenCanvas canvas(1080, 1920);
    EXPECT_TRUE(canvas.Ok());
    SDL_Surface* surface = canvas.Surface();
    canvas.Draw();
    const auto* pixels = static_cast<const Uint32*>(surface->pixels);
    const std::vector<Uint32> with(pixels, pixels + surface->w * surface->h);
    text.SetEnabled(false);
    canvas.Draw();
    text.SetEnabled(true);
    const Engine::Rect box = text.GetTransform().GetCanvasRect();
    const Engine::Vector2 topLeft = canvas.Canvas().Viewport().ToPixels({box.x, box.y + box.height}, {1080, 1920});
    const Engine::Vector2 bottomRight = canvas.Canvas().Viewport().ToPixels({box.x + box.width, box.y}, {1080, 1920});
    std::pair<int, int> counts{0, 0};
    for (int y = 0; y < surface->h; ++y) {
        for (int x = 0; x < surface->w; ++x) {
            if (with[y * surface->w + x] == pixels[y * surface->w + x]) continue;
            const bool in =
                x >= topLeft.x - 2 && x <= bottomRight.x + 2 && y >= topLeft.y - 2 && y <= bottomRight.y + 2;
            (in ? counts.first : counts.second)++;
        }
    }
    return counts;
}

// A 16-character name wrapped over the 頻道名稱 label and ran out of the rename box, its emoji drawn as boxes.
TEST_F(PersonalUIPageTest, ALongNameWithEmojiStaysInsideItsBoxes) {
    auto& shown = *At(CARD + "ChannelName").GetComponent<Engine::Text>();
    // The page's content has the name shrink to its one line, and at the smallest size be cut.
    Run("press DownUIPage.Button_EnablePersonalUI");
    Run("wait 1");
    for (const std::string name : {"🎮超級無敵好玩的遊戲實況頻道✨", "WWWWWWWWWWWWWWWW", "🎮🎮🎮🎮🎮🎮🎮🎮🎮🎮🎮🎮🎮🎮🎮🎮"}) {
        SCOPED_TRACE(name);
        Run("type " + CARD + "InputField " + name);
        ASSERT_EQ(Player()->ChannelName, name);
        const auto [nameInside, nameOutside] = PixelsOfText(shown);
        EXPECT_GT(nameInside, 1500);
        EXPECT_EQ(nameOutside, 0) << "the channel's name stays in its box";
        const auto [typedInside, typedOutside] =
            PixelsOfText(*At(CARD + "InputField/Text").GetComponent<Engine::Text>());
        EXPECT_GT(typedInside, 1500);
        EXPECT_EQ(typedOutside, 0) << "the typed text stays in the rename box";
    }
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
