// The music player of the main scene: the title music at start, the run's music from the start button, and the
// music switch's stop and resume.
#include "game/ui/BGMPlayer.h"

#include <gtest/gtest.h>

#include "tests/game/ui/TitleSceneTest.h"

namespace {

using Vexalo::UI::BGMPlayer;

class BGMPlayerTest : public VexaloTest::TitleSceneTest {};

TEST_F(BGMPlayerTest, TheTitleMusicLoopsFromTheStartAndTheStartButtonSwitchesToTheRunMusic) {
    Run("frames 2");
    EXPECT_EQ(Music().GetClip().Path, "BGM/StartMenu");
    EXPECT_TRUE(Music().GetLoop());
    EXPECT_TRUE(Music().IsPlaying());
    // Put on as the title shows, and from its beginning once more as the music switch starts on.
    EXPECT_EQ(Music().GetPlayCount(), 2);

    WaitForTheTitle();
    Run("press StartGameUIPage.Button_StartGame");
    EXPECT_EQ(Music().GetClip().Path, "BGM/Gaming");
    EXPECT_TRUE(Music().GetLoop());
    EXPECT_EQ(Music().GetPlayCount(), 3);
}

TEST_F(BGMPlayerTest, MusicSwitchedOffOnTheTitleKeepsTheTitleClipAndSwitchingItOnReplaysIt) {
    BGMPlayer* player = BGMPlayer::Instance();
    ASSERT_NE(player, nullptr);
    player->Stop();
    EXPECT_TRUE(Music().GetMute());

    Run("press StartGameUIPage.Button_StartGame");
    EXPECT_EQ(Music().GetClip().Path, "BGM/StartMenu") << "starting a run while the music is off changes nothing";
    EXPECT_EQ(Music().GetPlayCount(), 1);

    Music().SetLoop(false);
    player->Resume();
    EXPECT_FALSE(Music().GetMute());
    EXPECT_EQ(Music().GetClip().Path, "BGM/StartMenu") << "the title music again, not the run's";
    EXPECT_TRUE(Music().GetLoop());
    EXPECT_EQ(Music().GetPlayCount(), 2) << "replayed from the start";
}

}  // namespace
