// The sound-effect player of the main scene: each named sound's clip, the mute switch, made-up sounds, and
// the one-player rule shared with the music player.
#include "game/ui/SoundEffectPlayer.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/Barrier.h"
#include "game/ui/BGMPlayer.h"
#include "tests/game/ui/TitleSceneTest.h"

namespace {

using Vexalo::UI::BGMPlayer;
using Vexalo::UI::SoundEffectPlayer;
using Effect = SoundEffectPlayer::DefaultSoundEffect;

class SoundEffectPlayerTest : public VexaloTest::TitleSceneTest {};

TEST_F(SoundEffectPlayerTest, EachNamedSoundPlaysItsOwnClipOnceThroughTheOneSource) {
    const std::pair<Effect, std::string> table[] = {
        {Effect::ButtonClick, "SE/Click"},       {Effect::Confirm, "SE/Confirm"},
        {Effect::Cancel, "SE/Cancel"},           {Effect::Film, "SE/Film"},
        {Effect::EventShowUp, "SE/EventShowUp"}, {Effect::Mail, "SE/Mail"},
        {Effect::PartTime, "SE/PartTime"},       {Effect::DoubleOnEnded, "SE/DoubleOnEnded"},
        {Effect::ChangeDay, "SE/ChangeDay"},     {Effect::HotFilm, "SE/HotFilm"},
        {Effect::DownFilm, "SE/DownFilm"},
    };
    SoundEffectPlayer* player = SoundEffectPlayer::Instance();
    ASSERT_NE(player, nullptr);
    Engine::AudioSource& source = Effects();
    source.SetLoop(true);  // an effect never loops, whatever the source was left at
    int plays = source.GetPlayCount();
    for (const auto& [effect, clip] : table) {
        player->Play(effect);
        EXPECT_EQ(source.GetClip().Path, clip) << static_cast<int>(effect);
        EXPECT_FALSE(source.GetLoop());
        EXPECT_EQ(source.GetPlayCount(), ++plays);
    }
}

TEST_F(SoundEffectPlayerTest, MuteSilencesEveryEffectButNotTheMusic) {
    SoundEffectPlayer* player = SoundEffectPlayer::Instance();
    player->Play(Engine::AudioPath{});
    EXPECT_EQ(Effects().GetPlayCount(), 0) << "a clip left empty in the content plays nothing";

    player->mute = true;
    for (int value = 0; value <= static_cast<int>(Effect::DownFilm); ++value) player->Play(static_cast<Effect>(value));
    player->Play(Engine::AudioPath{"SE/Confirm"});
    Run("press StartGameUIPage.Button_StartGame");
    EXPECT_EQ(Effects().GetPlayCount(), 0);
    EXPECT_EQ(Music().GetClip().Path, "BGM/Gaming") << "the start button's music still plays";
    EXPECT_FALSE(Music().GetMute());

    player->mute = false;
    player->Play(Effect::Cancel);
    EXPECT_EQ(Effects().GetPlayCount(), 1);
}

TEST_F(SoundEffectPlayerTest, AMadeUpSoundOrPieceIsThrownToTheCallerNamingIt) {
    // Thrown rather than logged here: a handler or hook calling it is stopped by the engine's barrier, which
    // logs the message with the component.
    auto message = [](auto play) -> std::string {
        try {
            play();
        } catch (const Engine::NotImplementedError& e) {
            return e.what();
        }
        return "nothing thrown";
    };
    EXPECT_EQ(message([] { SoundEffectPlayer::Instance()->Play(static_cast<Effect>(11)); }),
              "SoundEffectPlayer has no sound effect 11");
    EXPECT_EQ(message([] { SoundEffectPlayer::Instance()->Play(static_cast<Effect>(-1)); }),
              "SoundEffectPlayer has no sound effect -1");
    EXPECT_EQ(message([] { BGMPlayer::Instance()->Play(static_cast<BGMPlayer::DefaultBGM>(2)); }),
              "BGMPlayer has no music 2");
    EXPECT_EQ(Effects().GetPlayCount(), 0);
    EXPECT_EQ(Music().GetClip().Path, "BGM/StartMenu");
}

// A second player of type T, added at run time, removes itself and leaves the first in use; once the first is
// destroyed there is none.
template <class T>
void ExpectOnlyTheFirstPlayerIsUsed() {
    T* first = T::Instance();
    ASSERT_NE(first, nullptr);
    Engine::GameObject* extra = Engine::GameObject::Create("ExtraPlayer");
    Engine::Ref<T> second(extra->AddComponent<T>());
    EXPECT_EQ(T::Instance(), first);
    Engine::World::Instance().FlushDestroyed();
    EXPECT_FALSE(second) << "the later player removes itself";
    EXPECT_NE(Engine::World::Instance().Find("ExtraPlayer"), nullptr) << "but not its object";

    Engine::Destroy(first);
    Engine::World::Instance().FlushDestroyed();
    EXPECT_EQ(T::Instance(), nullptr);
}

TEST_F(SoundEffectPlayerTest, EachPlayerKeepsTheFirstInstanceAndALaterOneRemovesItself) {
    ExpectOnlyTheFirstPlayerIsUsed<SoundEffectPlayer>();
    ExpectOnlyTheFirstPlayerIsUsed<BGMPlayer>();
}

}  // namespace
