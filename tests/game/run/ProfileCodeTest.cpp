// A profile carried to another phone as a short text code, through the settings page's two buttons: pasted on
// an empty device it brings the profile byte for byte and keeps that device's saves aside, a code that is not
// whole is refused with a clear message and nothing on disk changed, and no code is offered while a run is kept.
#include "game/run/ProfileCode.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>

#include "engine/Clipboard.h"
#include "engine/Crc32.h"
#include "engine/Deflate.h"
#include "tests/engine/TemporaryFolder.h"
#include "tests/game/ui/RunPageTest.h"

namespace {

namespace fs = std::filesystem;
using Vexalo::ProfileCode;

class ProfileCodeTest : public VexaloTest::RunPageTest {
protected:
    // Every file under a folder by its path inside it, with its bytes.
    static std::map<std::string, std::string> FilesUnder(const fs::path& folder) {
        std::map<std::string, std::string> files;
        for (const auto& entry : fs::recursive_directory_iterator(folder)) {
            if (entry.is_regular_file()) files[fs::relative(entry.path(), folder).string()] = ReadFile(entry.path());
        }
        return files;
    }

    // A profile worth carrying: talents bought, a character's favorability, a few points left.
    void GrowTheProfile() {
        Player()->TalentSkills = std::vector<std::string>{"精打細算Ⅰ", "拍攝排程Ⅰ"};
        Player()->TalentPoint = 37;
        Player()->CharacterDatas->front().SetFavorability(120);
        Vexalo::GameUtility::SavePlayer();
    }

    // The settings page's button pressed, and the message it leaves, closed.
    std::string PressOnSettings(const std::string& handler) {
        Run("press StartGameUIPage.Button_ShowSettingPage");
        Run("press SettingUIPage." + handler);
        const std::string told = Message();
        Run("press-if CommonConfirmWindow.Confirm");
        Run("press-if SettingUIPage.Button_Close");
        return told;
    }

    // The game started over another, empty data folder: the other phone.
    void BootTheOtherPhone() {
        Engine::ProcessState::TearDown();
        App::CommandLine line;
        line.ContentDir = ContentDir().string();
        line.DataDir = m_otherPhone.Path().string();
        line.Seed = 7;
        const auto faults = App::Session::Boot(line);
        ASSERT_TRUE(faults.empty()) << Engine::FormatContentErrors(faults);
        Engine::Settings::SetInt("Reachability", 0);
        EnsureStarter();
        Run("frames 1");
    }
    fs::path OtherProfile() const { return m_otherPhone.Path() / "Resources/Datas/NEW/PlayerData.txt"; }

    Engine::Testing::TemporaryFolder m_otherPhone;
};

TEST_F(ProfileCodeTest, ACodePastedOnAnotherPhoneBringsTheProfileAndKeepsThatPhonesSavesAside) {
    GrowTheProfile();
    const std::string told = PressOnSettings("Button_CopyProfileCode");
    const std::string code = Engine::Clipboard::GetText();
    ASSERT_TRUE(code.starts_with(ProfileCode::PREFIX)) << code;
    EXPECT_LE(code.size(), ProfileCode::MAX_CODE);
    EXPECT_NE(told.find("已把存檔代碼複製到剪貼簿（" + std::to_string(code.size()) + " 個字）"), std::string::npos)
        << told;
    const std::string profile = ReadFile(ProfileFile());

    BootTheOtherPhone();
    const std::string othersOwn = ReadFile(OtherProfile());
    // A messenger breaks a long text into lines and may add spaces.
    std::string wrapped;
    for (std::size_t i = 0; i < code.size(); i += 60) wrapped += code.substr(i, 60) + (i % 120 == 0 ? "\n" : " \r\n");
    Engine::Clipboard::SetText(wrapped);
    const std::string pasted = PressOnSettings("Button_PasteProfileCode");
    EXPECT_TRUE(pasted.starts_with("存檔轉移: 匯入完成")) << pasted;

    EXPECT_EQ(ReadFile(OtherProfile()), profile) << "the profile byte for byte";
    ASSERT_NE(Player(), nullptr);
    EXPECT_EQ(Player()->TalentPoint, 37) << "and read again at once";
    bool kept = false;
    for (const auto& [name, text] : FilesUnder(m_otherPhone.Path() / "KeptSaves")) {
        kept = kept || (name.ends_with("PlayerData.txt") && text == othersOwn);
    }
    EXPECT_TRUE(kept) << "the phone's own profile is kept aside";
}

TEST_F(ProfileCodeTest, ACodeThatIsNotWholeIsRefusedWithNothingChanged) {
    GrowTheProfile();
    std::string code;
    ASSERT_EQ(ProfileCode::Make(code).problem, Vexalo::PortableSave::Problem::None);
    const std::string body = code.substr(4);
    // A code made the right way round a text that is not a profile.
    const std::string notAProfile = "{\"TalentPoint\": \"many\"}";
    const std::uint32_t crc = Engine::Crc32::Finish(Engine::Crc32::Update(Engine::Crc32::Start(), notAProfile));
    std::string payload{static_cast<char>(crc >> 24), static_cast<char>(crc >> 16), static_cast<char>(crc >> 8),
                        static_cast<char>(crc)};
    payload += Engine::Deflate::Compress(notAProfile);
    std::string letters;  // base64url by hand: the code's own alphabet
    const std::string alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
    for (std::size_t i = 0; i < payload.size(); i += 3) {
        std::uint32_t n = static_cast<unsigned char>(payload[i]) << 16;
        if (i + 1 < payload.size()) n |= static_cast<unsigned char>(payload[i + 1]) << 8;
        if (i + 2 < payload.size()) n |= static_cast<unsigned char>(payload[i + 2]);
        const std::size_t count = std::min<std::size_t>(payload.size() - i, 3) + 1;
        for (std::size_t k = 0; k < count; ++k) letters += alphabet[(n >> (18 - 6 * k)) & 63u];
    }
    std::string typo = code;
    typo[code.size() / 2] = typo[code.size() / 2] == 'A' ? 'B' : 'A';

    struct Case {
        const char* what;
        std::string pasted;
        std::string told;
    };
    const std::string notACode = "錯誤: 剪貼簿裡的文字不是本遊戲的存檔代碼，沒有匯入。目前的進度沒有改變。";
    const std::string broken = "錯誤: 這段存檔代碼不完整或有錯字，沒有匯入。請重新複製一次。目前的進度沒有改變。";
    const Case cases[] = {
        {"nothing copied", "", "錯誤: 剪貼簿裡沒有存檔代碼。請先在另一台裝置的設定按「複製存檔代碼」，再回來貼上。"},
        {"a chat message", "see you at 8", notACode},
        {"a later form", "VX2-" + body, "錯誤: 這個存檔來自較新版本的遊戲，請先更新遊戲再匯入。目前的進度沒有改變。"},
        {"a letter mistyped", typo, broken},
        {"cut short", code.substr(0, code.size() - 12), broken},
        {"letters after its end", code + "AAAA", broken},
        {"a letter from outside the alphabet", code.substr(0, 30) + "+" + code.substr(31), broken},
        {"a whole code of something else", std::string(ProfileCode::PREFIX) + letters, broken},
    };
    const auto before = FilesUnder(m_data.Path());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Engine::Clipboard::SetText(c.pasted);
        EXPECT_EQ(PressOnSettings("Button_PasteProfileCode"), c.told);
        EXPECT_EQ(FilesUnder(m_data.Path()), before);
    }
    EXPECT_EQ(Player()->TalentPoint, 37);
}

TEST_F(ProfileCodeTest, NoCodeIsOfferedWhileTheProfileKeepsARunItCouldNotCarry) {
    StartRun();
    Restart();
    Run("press StartGameUIPage.Button_ShowSettingPage");
    EXPECT_FALSE(Pressable("SettingUIPage", "SettingUIPage.Button_CopyProfileCode"));
    EXPECT_FALSE(Pressable("SettingUIPage", "SettingUIPage.Button_PasteProfileCode"));
    EXPECT_TRUE(Pressable("SettingUIPage", "SettingUIPage.Button_ForceEndGame"));
    std::string code;
    EXPECT_EQ(ProfileCode::Make(code).problem, Vexalo::PortableSave::Problem::RunKept);
    EXPECT_TRUE(code.empty());
}

}  // namespace
