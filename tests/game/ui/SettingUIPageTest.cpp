// The settings page, played through the driver from the title page: the music and sound switches (on at first,
// silent at once when off, kept across a restart), back to the title with a run kept for continuing, ending a
// kept run with its end page and awards, and the privacy policy shown in the game where no web page is opened.
#include "game/ui/SettingUIPage.h"

#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "core/Manager.h"
#include "engine/Log.h"
#include "engine/Settings.h"
#include "game/ui/EndUIPage.h"
#include "game/ui/SoundEffectPlayer.h"
#include "game/ui/StartGameUIPage.h"
#include "tests/game/ui/RunPageTest.h"

namespace {

using OstrelGameCore::Interface::Manager;
using Vexalo::UI::SettingUIPage;
using Vexalo::UI::SoundEffectPlayer;

const std::string SETTINGS_CARD = "Canvas/SafeArea/SettingUIPage/Root/Card";
const std::string MUSIC = SETTINGS_CARD + "/MusicRow";
const std::string SOUND = SETTINGS_CARD + "/SoundRow";

class SettingUIPageTest : public VexaloTest::RunPageTest {
protected:
    void Open() { Run("press StartGameUIPage.Button_ShowSettingPage"); }
    void Close() { Run("press SettingUIPage.Button_Close"); }

    // What a switch shows: "on" or "off" (exactly one of its two sides shown), anything else spelled out.
    static std::string Switch(const std::string& row) {
        const bool on = Shown(row + "/On");
        const bool off = Shown(row + "/Off");
        if (on != off) return on ? "on" : "off";
        return on ? "both sides" : "no side";
    }
    // Presses the side of a switch that shows, as the player taps the switch.
    void Toggle(const std::string& row) { Run("press " + row + (Shown(row + "/On") ? "/On" : "/Off")); }

    static Engine::AudioSource& Music() {
        return *Engine::World::Instance().Find("BGMPlayer")->GetComponent<Engine::AudioSource>();
    }
    // The switches as written in the settings file: "music/sound", each 1, 0 or "-" when absent.
    std::string Stored() {
        const nlohmann::json file = Saved(m_data.Path() / Engine::Settings::FILE_NAME);
        auto one = [&](const char* key) { return file.contains(key) ? file[key].dump() : std::string("-"); };
        return one("Setting.BGM") + "/" + one("Setting.SE");
    }
    static SettingUIPage& Page() { return *Manager::GetPage<SettingUIPage>(); }
};

TEST_F(SettingUIPageTest, SwitchesStartOnTurnOffAtOnceAndAreKeptAcrossARestart) {
    Open();
    EXPECT_TRUE(Page().IsEnabled());
    EXPECT_EQ(Switch(MUSIC), "on");
    EXPECT_EQ(Switch(SOUND), "on");
    EXPECT_EQ(Stored(), "1/1") << "nothing stored reads as on, and the start-up stores it";
    EXPECT_FALSE(Music().GetMute());

    Toggle(MUSIC);
    EXPECT_EQ(Switch(MUSIC), "off");
    EXPECT_TRUE(Music().GetMute()) << "the music stops at once";
    EXPECT_EQ(Music().GetClip().Path, "BGM/StartMenu") << "and keeps its piece";
    EXPECT_EQ(LastSound(), "SE/Click x2") << "the title's click, then the switch's";

    Toggle(SOUND);
    EXPECT_EQ(Switch(SOUND), "off");
    EXPECT_EQ(LastSound(), "SE/Click x3") << "the click comes before the sound goes";
    EXPECT_EQ(Stored(), "0/0");
    // Silent for every named sound, from the next press on.
    SoundEffectPlayer* sounds = SoundEffectPlayer::Instance();
    for (int effect = 0; effect <= static_cast<int>(SoundEffectPlayer::DefaultSoundEffect::DownFilm); ++effect) {
        sounds->Play(static_cast<SoundEffectPlayer::DefaultSoundEffect>(effect));
    }
    Close();
    EXPECT_EQ(LastSound(), "SE/Click x3");
    EXPECT_FALSE(Page().IsEnabled());

    Restart();
    EXPECT_TRUE(Music().GetMute()) << "the stored choice is heard from the title page on, before the page opens";
    EXPECT_TRUE(SoundEffectPlayer::Instance()->mute);
    Open();
    EXPECT_EQ(Switch(MUSIC), "off");
    EXPECT_EQ(Switch(SOUND), "off");

    Toggle(SOUND);
    EXPECT_EQ(Effects().GetPlayCount(), 0) << "the switch's own click is still silenced";
    const int musicPlays = Music().GetPlayCount();
    Toggle(MUSIC);
    EXPECT_EQ(LastSound(), "SE/Click x1");
    EXPECT_FALSE(Music().GetMute());
    EXPECT_EQ(Music().GetPlayCount(), musicPlays + 1) << "the title music starts again from its beginning";
    EXPECT_EQ(Stored(), "1/1");
}

TEST_F(SettingUIPageTest, MusicOffThroughTheStartButtonComesBackAsTheTitleMusic) {
    Open();
    Toggle(MUSIC);
    Close();
    Run("press StartGameUIPage.Button_StartGame");
    EXPECT_EQ(Music().GetClip().Path, "BGM/StartMenu") << "the run's music is not put on while the music is off";
    Run("press SelectCharacterUIPage.Button_Close");

    Open();
    Toggle(MUSIC);
    EXPECT_FALSE(Music().GetMute());
    EXPECT_EQ(Music().GetClip().Path, "BGM/StartMenu");
    EXPECT_TRUE(Music().IsPlaying());
}

TEST_F(SettingUIPageTest, BackToTheTitleKeepsTheRunAndTheRunButtonsShowOnlyWithARun) {
    Open();
    EXPECT_FALSE(Pressable("SettingUIPage", "SettingUIPage.Button_BackToTitle")) << "no run yet";
    EXPECT_FALSE(Pressable("SettingUIPage", "SettingUIPage.Button_ForceEndGame"));
    EXPECT_TRUE(Pressable("SettingUIPage", "SettingUIPage.Button_Privacy"));
    Close();

    StartRun();
    const int character = Current().Character;
    // The player leaves the game and comes back: the title page, with the run kept in its save.
    Restart();
    Open();
    EXPECT_TRUE(Pressable("SettingUIPage", "SettingUIPage.Button_BackToTitle"));
    EXPECT_TRUE(Pressable("SettingUIPage", "SettingUIPage.Button_ForceEndGame"));
    const int clicks = Effects().GetPlayCount();
    Run("press SettingUIPage.Button_BackToTitle");
    EXPECT_FALSE(Page().IsEnabled());
    EXPECT_TRUE(PageShown<Vexalo::UI::StartGameUIPage>());
    EXPECT_EQ(LastSound(), "SE/Cancel x" + std::to_string(clicks + 2)) << "its own cancel and the close's";
    EXPECT_EQ(Saved(ProfileFile())["IsPlaying"], true);

    Run("press StartGameUIPage.Button_StartGame");
    Settle();
    EXPECT_EQ(Current().Character, character) << "the start button continues the kept run";
    EXPECT_EQ(Current().Days(), 1);
}

TEST_F(SettingUIPageTest, EndingTheKeptRunShowsItsEndPageAndPaysItsAwards) {
    Engine::Settings::SetInt("FirstPlay", 1);
    StartRun();
    // A run long enough to earn talent points: 16 days and over a thousand subscribers give 5 + 1, doubled.
    Current().SetDays(16);
    Current().SetSubs(1001);
    Vexalo::GameUtility::SaveGame();
    const int talentBefore = Player()->TalentPoint;
    Restart();

    Open();
    Run("press SettingUIPage.Button_ForceEndGame");
    EXPECT_FALSE(Page().IsEnabled());
    EXPECT_TRUE(PageShown<Vexalo::UI::EndUIPage>());
    Run("wait 3");
    EXPECT_EQ(TextOn("EndUIPage", "/EndInfo/TalentPoints"), "獲得天賦點數：12");
    Settle();

    EXPECT_EQ(Game().CurrentGame(), nullptr);
    EXPECT_TRUE(PageShown<Vexalo::UI::StartGameUIPage>());
    const nlohmann::json profile = Saved(ProfileFile());
    EXPECT_EQ(profile["TalentPoint"], talentBefore + 12);
    EXPECT_EQ(profile["IsPlaying"], false);
    Open();
    EXPECT_FALSE(Pressable("SettingUIPage", "SettingUIPage.Button_ForceEndGame")) << "the run is over";
}

TEST_F(SettingUIPageTest, ThePrivacyPolicyIsTheGamesOwnTextWhereWebPagesAreNotOpened) {
    Engine::Settings::SetInt("OpenURL.Disabled", 1);
    Open();
    Engine::LogCapture log;
    Run("press SettingUIPage.Button_Privacy");
    EXPECT_TRUE(log.Contains("OpenURL: https://www.vexalo.game/privacy"));
    EXPECT_TRUE(Page().IsPrivacyShown());
    EXPECT_EQ(LastSound(), "SE/Click x2");
    const std::string text = TextOn("SettingUIPage", "/PrivacyPanel/Card/Body");
    EXPECT_NE(text.find("遊玩紀錄（你在遊戲裡做過哪些事）都只存放在這台裝置上"), std::string::npos) << text;
    EXPECT_NE(text.find("不會把任何資料傳送到網路上"), std::string::npos) << text;

    Run("press SettingUIPage.Button_ClosePrivacy");
    EXPECT_FALSE(Page().IsPrivacyShown());
    EXPECT_TRUE(Page().IsEnabled()) << "back on the settings page";

    Engine::Settings::SetString(SettingUIPage::PRIVACY_URL_SETTING, "https://example.org/p");
    Run("press SettingUIPage.Button_Privacy");
    EXPECT_TRUE(log.Contains("OpenURL: https://example.org/p"));
}

}  // namespace
