// What the player is told when saves cannot be written or read: once, in a message window, and nothing of the
// progress given up meanwhile.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "game/ui/StartGameUIPage.h"
#include "tests/engine/FailingFileSystem.h"
#include "tests/game/run/RunSceneTest.h"

namespace {

using Engine::Testing::FailingFileSystem;

const std::string SAVE_FAILED =
    "錯誤: 遊戲進度暫時無法存檔（儲存空間可能已滿，或資料夾無法寫入）。你的進度都還在遊戲中，下次存檔時會再試一次。";
const std::string PROFILE_UNREADABLE =
    "錯誤: "
    "暫時無法讀取你的存檔。你的進度沒有遺失，存檔也不會被覆寫。按下確認再試一次；若仍無法讀取，請檢查儲存空間後重新啟動"
    "遊戲。";
const std::string RUN_UNREADABLE =
    "錯誤: 暫時無法讀取進行中的頻道。你的進度沒有遺失，存檔也不會被覆寫，請稍後再按開始遊戲試一次。";

class SaveTroubleTest : public VexaloTest::RunSceneTest {
protected:
    void StartRun() {
        Game().StartNewGame(1);
        ReadTheOpening();
        ASSERT_NE(Game().CurrentGame(), nullptr);
        Settle();
    }
    std::vector<std::string> EndDay() {
        Game().SkipDays(1);
        return Settle();
    }
    static int Count(const std::vector<std::string>& seen, const std::string& message) {
        return static_cast<int>(std::count(seen.begin(), seen.end(), message));
    }
    // Starts the game again over the same data folder as Restart does, without requiring a profile.
    void RestartReading() {
        Engine::ProcessState::TearDown();
        App::CommandLine line;
        line.ContentDir = ContentDir().string();
        line.DataDir = m_data.Path().string();
        line.Seed = 7;
        ASSERT_TRUE(App::Session::Boot(line).empty());
        Engine::Settings::SetInt("Reachability", 0);
        EnsureStarter();
        Run("frames 1");
    }
};

// Regression: a save that could not be written (a full disk) was only logged; the player never knew.
TEST_F(SaveTroubleTest, ASaveThatCannotBeWrittenIsToldOnceAndWrittenWithTheNextSave) {
    StartRun();
    const int savedDay = Saved(RunFile())["Days"];
    {
        Engine::LogCapture log;
        FailingFileSystem disk(1, ENOSPC, FailingFileSystem::Kind::Open, 1000000);
        const std::vector<std::string> first = EndDay();
        EXPECT_EQ(Count(first, SAVE_FAILED), 1) << "told at the first failure";
        const std::vector<std::string> second = EndDay();
        EXPECT_EQ(Count(second, SAVE_FAILED), 0) << "and only once";
        EXPECT_TRUE(log.Contains("No space left on device", Engine::LogLevel::Error));
    }
    EXPECT_EQ(Saved(RunFile())["Days"], savedDay) << "nothing written meanwhile";
    EXPECT_EQ(Current().Days(), savedDay + 2) << "nothing the player did is given up";

    const std::vector<std::string> third = EndDay();
    EXPECT_EQ(Count(third, SAVE_FAILED), 0);
    EXPECT_EQ(Saved(RunFile())["Days"], savedDay + 3) << "written again with the next save";
    Restart();
    Run("press StartGameUIPage.Button_StartGame");
    Settle();
    EXPECT_EQ(Current().Days(), savedDay + 3);
}

// Regression: a profile the disk would not give was set aside and a fresh one started over it.
TEST_F(SaveTroubleTest, AProfileTheDiskWillNotGiveIsToldOfAndLeftUntilItCanBeRead) {
    Player()->TalentPoint = 77;
    Vexalo::GameUtility::SavePlayer();
    const std::string profile = ReadFile(ProfileFile());
    {
        Engine::LogCapture log;
        FailingFileSystem disk(1, EIO, FailingFileSystem::Kind::Read, 1000000);
        RestartReading();
        EXPECT_EQ(Player(), nullptr);
        EXPECT_EQ(Message(), PROFILE_UNREADABLE);
        EXPECT_EQ(Confirm(), PROFILE_UNREADABLE) << "confirming tries again";
        EXPECT_EQ(Confirm(), PROFILE_UNREADABLE) << "as long as the disk will not give it";
        EXPECT_EQ(Player(), nullptr);
        EXPECT_TRUE(log.Contains("cannot be read now", Engine::LogLevel::Error));
    }
    EXPECT_EQ(ReadFile(ProfileFile()), profile) << "nothing is saved over it";
    EXPECT_EQ(Engine::Testing::TemporaryFolder::NamesIn(SaveFolder()), std::vector<std::string>{"PlayerData.txt"});

    EXPECT_EQ(Confirm(), "hidden");
    ASSERT_NE(Player(), nullptr) << "read once the disk gives it";
    EXPECT_EQ(Player()->TalentPoint, 77);
}

// Regression: a run the disk would not give was taken for none, and a new run started over it.
TEST_F(SaveTroubleTest, ARunTheDiskWillNotGiveIsToldOfAndContinuedLater) {
    StartRun();
    const int day = Current().Days();
    Game().StopGame();
    const std::string run = ReadFile(RunFile());
    {
        Engine::LogCapture log;
        FailingFileSystem disk(1, EIO, FailingFileSystem::Kind::Read, 1000000);
        Run("press StartGameUIPage.Button_StartGame");
        EXPECT_EQ(Message(), RUN_UNREADABLE);
        EXPECT_EQ(Game().CurrentGame(), nullptr);
        EXPECT_TRUE(PageShown<Vexalo::UI::StartGameUIPage>()) << "the title stays; no character is chosen anew";
        EXPECT_EQ(Confirm(), "hidden");
    }
    EXPECT_EQ(ReadFile(RunFile()), run);
    Run("press StartGameUIPage.Button_StartGame");
    Settle();
    EXPECT_EQ(Current().Days(), day);
}

}  // namespace
