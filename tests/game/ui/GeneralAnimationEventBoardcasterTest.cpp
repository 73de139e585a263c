// The play-once effect: its end is reported a tenth of a second after its clip, once per play, and it goes back
// to the effect pool; and the day-change effect between two days.
#include "game/ui/GeneralAnimationEventBoardcaster.h"

#include <gtest/gtest.h>

#include <string>

#include "core/GameObjectPoolManager.h"
#include "engine/Animation.h"
#include "engine/Log.h"
#include "engine/Text.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "game/run/GameEffectManager.h"
#include "game/ui/ChangeDayAnimation.h"
#include "tests/game/ui/RunPageTest.h"

namespace {

using OstrelGameCore::Static::GameObjectPoolManager;
using Vexalo::UI::ChangeDayAnimation;
using Vexalo::UI::GeneralAnimationEventBoardcaster;

const char* DAY_CHANGE = "UI/05.Particle/eu_004";

class GeneralAnimationEventBoardcasterTest : public VexaloTest::RunPageTest {
protected:
    // The completion mark of the goals page: an effect placed on a page, not taken from the pool.
    static GeneralAnimationEventBoardcaster& PlacedEffect() {
        return *At("Canvas/SafeArea/ShortTermGoalsUIPage/Root/Card/CompleteImage")
                    .GetComponent<GeneralAnimationEventBoardcaster>();
    }
};

TEST_F(GeneralAnimationEventBoardcasterTest, TheEndComesATenthAfterTheClipOnceAndASecondPlayIsIgnored) {
    GeneralAnimationEventBoardcaster& effect = PlacedEffect();
    const float clip = effect.GetGameObject().GetComponent<Engine::Animation>()->GetClipLength();
    ASSERT_GT(clip, 0.0f);
    int first = 0, second = 0;
    effect.Play([&first] { ++first; });
    EXPECT_TRUE(effect.GetGameObject().GetComponent<Engine::Animation>()->IsPlaying());
    effect.Play([&second] { ++second; });

    Run("wait " + std::to_string(clip + 0.05f));
    EXPECT_EQ(first, 0) << "the clip has ended, the tenth after it has not";
    EXPECT_TRUE(effect.IsPlaying());
    Engine::LogCapture log;
    Run("wait 0.06");
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0) << "the call made while playing is dropped with its callback";
    EXPECT_FALSE(effect.IsPlaying());
    // Regression: every placed effect's end logged "is not created by GameObjectPoolManager", a normal run's
    // log full of errors.
    EXPECT_EQ(log.Count("", Engine::LogLevel::Error), 0u)
        << "an effect placed on a page is not the pool's to take back";
    EXPECT_EQ(effect.GetTransform().GetAnchoredPosition(), (Engine::Vector2{300, 320})) << "and it stays where it is";

    effect.Play([&second] { ++second; });
    Run("wait " + std::to_string(clip + 0.2f));
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1) << "once over, the effect plays again";
}

TEST_F(GeneralAnimationEventBoardcasterTest, TheDayChangeShowsTheDaysLeftCountingDownAndGoesBackToThePool) {
    StartRun();
    auto* effect = Vexalo::Manager::GameEffectManager::Instance().Get<ChangeDayAnimation>(DAY_CHANGE);
    ASSERT_NE(effect, nullptr) << "the pool's day-change prefab carries the effect";
    int sounds = Effects().GetPlayCount();
    effect->Refresh();
    EXPECT_EQ(LastSound(), "SE/ChangeDay x" + std::to_string(sounds + 1));
    auto text = [&](const char* name) {
        return effect->GetGameObject().Find(std::string("Card/") + name)->GetComponent<Engine::Text>()->GetText();
    };
    const int deadline = Tuning().gameStages.front().day;
    EXPECT_EQ(text("PreDay") + " -> " + text("NowDay"),
              std::to_string(deadline) + " -> " + std::to_string(deadline - 1))
        << "day 1 of the first stage";

    bool ended = false;
    effect->Play([&ended] { ended = true; });
    Run("wait 1");
    EXPECT_FALSE(ended);
    Run("wait 0.4");
    EXPECT_TRUE(ended);
    EXPECT_EQ(effect->GetTransform().GetLocalPosition().x, GameObjectPoolManager::RECYCLE_OFFSET)
        << "given back out of sight";
    EXPECT_EQ(Vexalo::Manager::GameEffectManager::Instance().Get<ChangeDayAnimation>(DAY_CHANGE), effect)
        << "and handed out again for the next day";
}

// Broke: the card faded in from nothing over most of its short life, so the room showed through its numbers, and
// the top bar had taken the new count with the day's result, before the card said it changed.
TEST_F(GeneralAnimationEventBoardcasterTest, TheDayChangeCardIsReadableAndTheTopBarCountsDownWithIt) {
    StartRun();
    auto daysOnBar = [&] { return TextOn("TopUIPage", "/Days/Text"); };
    const int deadline = Tuning().gameStages.front().day;
    const auto left = [](int days) { return "剩 " + std::to_string(days) + " 天"; };
    ASSERT_EQ(daysOnBar(), left(deadline - 1));
    Run("press DownUIPage.Button_TryGoNextDay");
    Run("press-if DownUIPage.Button_GoNextDay");
    ASSERT_NE(Message(), "hidden") << "the day's result comes first";
    EXPECT_EQ(daysOnBar(), left(deadline - 1)) << "the day's count holds while its messages show";
    Confirm();
    Run("frames 2");

    ChangeDayAnimation* card = nullptr;
    for (Engine::Component* component : Engine::World::Instance().AllComponents()) {
        auto* effect = dynamic_cast<ChangeDayAnimation*>(component);
        if (effect != nullptr && effect->IsPlaying()) card = effect;
    }
    ASSERT_NE(card, nullptr) << "the day-change card plays once the result is read";
    Engine::GameObject& face = *card->GetGameObject().Find("Card");
    auto text = [&](const char* name) { return face.Find(name)->GetComponent<Engine::Text>()->GetText(); };
    EXPECT_EQ(text("PreDay") + " -> " + text("NowDay"),
              std::to_string(deadline - 1) + " -> " + std::to_string(deadline - 2));
    EXPECT_GE(face.GetComponent<Engine::Animation>()->CurrentPose().Alpha, 0.95f)
        << "the card is opaque from its first frames, so nothing behind shows through its numbers";
    EXPECT_EQ(daysOnBar(), left(deadline - 1)) << "while the card counts down";

    Run("wait 1.5");
    EXPECT_FALSE(card->IsPlaying());
    EXPECT_EQ(daysOnBar(), left(deadline - 2)) << "the bar follows once the card has counted";
    EXPECT_EQ(Current().Days(), 2);
}

}  // namespace
