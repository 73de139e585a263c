// The keyed text table: look-ups by key, a key it lacks, and the shipped table holding every key the game asks for.
#include "game/data/Const.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/ProcessState.h"
#include "tests/engine/TemporaryFolder.h"

namespace Vexalo::Data {
namespace {

using Engine::Testing::TemporaryFolder;

// The first test points the process-wide content path at its own folder. Resetting the state after
// each test keeps that small table away from the test of the shipped one, which sets no path
// itself.
class ConstTest : public ::testing::Test {
protected:
    void TearDown() override { Engine::ProcessState::TearDown(); }

    TemporaryFolder m_content;
};

// The entries are chosen to tell the rules apart: a look-up that ignored case could give the
// second value, and one where later entries replace earlier ones would give the third.
TEST_F(ConstTest, TheFirstEntryOfAKeyWinsAndAMissingKeyGivesTheEmptyTextWithAnError) {
    std::filesystem::create_directories(m_content.Path() / "texts");
    TemporaryFolder::WriteFile(m_content.Path() / "texts" / "Const.json", R"([
        {"Key": "LEVEL_UP_TIP", "Value": "升級了！"},
        {"Key": "level_up_tip", "Value": "小寫"},
        {"Key": "LEVEL_UP_TIP", "Value": "後來的"}])");
    // The path has to be set before the first look-up, which reads the table from there.
    Engine::Application::SetContentPath(m_content.Path());

    EXPECT_EQ(Const::Instance().GetConstString("LEVEL_UP_TIP"), "升級了！");
    Engine::LogCapture log;
    // LEVEL_UP is only the beginning of a key in the table, so this also shows that part of a key
    // does not match.
    EXPECT_EQ(Const::Instance().GetConstString("LEVEL_UP"), "");
    EXPECT_TRUE(log.Contains("[Const] Can't Find Text Key:LEVEL_UP", Engine::LogLevel::Error));
}

TEST_F(ConstTest, TheShippedTableHasATextForEveryKeyTheGameAsksFor) {
    const char* const keys[] = {
        "CONFIRM_TITLE_EVENT",
        "CONFIRM_TITLE_UPLOAD",
        "CONFIRM_TITLE_NEW_DAY",
        "CONFIRM_TITLE_MILESTONE",
        "CONFIRM_TITLE_ERROR",
        "DAY_RESULT_FORMAT",
        "TIP_GAIN_REASON_LOYALTY",
        "TIP_GAIN_SUBS_ADD",
        "TIP_GAIN_SUBS_MINUS",
        "TIP_PREDICT_NEWS",
        "NOT_ENOUGH_FILM_QUOTA",
        "NOT_ENOUGH_TELENT",
        "TIP_GAME_STAGE_NOT_PASSED",
        "DAYS_TEXT",
        "DAY_STRING_FORMAT",
        "TIP_TOTAL_SUBS",
        "REMAINING_DAYS_STRING_FORMAT",
        "END_PERSONAL_INFO_0",
        "END_PERSONAL_INFO_1",
        "TIP_ADD_TALENT_POINT",
        "TIP_LOCKED_STORY_HINT",
        "LEVEL_UP_TIP",
        "ERROR_MSG_NO_CONNECTION",
        "ERROR_MSG_AD_LOADING_FAIL",
        "FIRST_TIME_PLAY_GIFT_MSG",
    };
    Engine::LogCapture log;
    for (const char* key : keys) {
        // An empty result fails for a missing key and equally for a key whose text was left blank.
        EXPECT_NE(Const::Instance().GetConstString(key), "") << key;
    }
    EXPECT_FALSE(log.Contains("[Const]"));
    // Formats carry the placeholders their callers fill in.
    EXPECT_NE(Const::Instance().GetConstString("TIP_GAME_STAGE_NOT_PASSED").find("{1"), std::string::npos);
}

}  // namespace
}  // namespace Vexalo::Data
