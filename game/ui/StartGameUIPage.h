#pragma once
// The title page: the game's name over the title art, and the menu that starts a run or opens the other pages.

#include "core/UIView.h"
#include "engine/Ref.h"
#include "engine/Text.h"
#include "game/ui/BGMPlayer.h"

namespace Vexalo::UI {

// The title page. Its own object stays shown for the whole process (the game's effects are placed under it);
// m_root, the page's visible part, is what shows and hides.
class StartGameUIPage : public OstrelGameCore::Interface::UIView {
    VEXALO_COMPONENT(StartGameUIPage, OstrelGameCore::Interface::UIView)

public:
    // Whether the title page is showing.
    bool IsEnabled() const override;
    // Shows or hides the page for any caller (the title page has no owner); showing plays the title music.
    void EnablePage(OstrelGameCore::Interface::Manager* manager, bool enable) override;

    // The start button: starts a new run or continues the saved one, to the run's music.
    void Button_StartGame();
    // Opens the talent tree.
    void Button_ShowTalentPage();
    // Opens the settings page.
    void Button_ShowSettingPage();
    // Opens the gallery of memories.
    void Button_ShowIllustrationPage();
    // Opens the room arrangement.
    void Button_EditArrage();
    // The daily challenge: today's run, the same for every player.
    void Button_DailyChallenge();
    // Writes the day, its character and the day's best run on the challenge button.
    void RefreshChallenge();
    // Opens the history of ended runs.
    void Button_ShowHistory();

protected:
    // The page is on screen from the moment the scene has loaded, so the title music starts with it.
    void OnEnable() override;

private:
    // Plays the click every title button makes before it acts.
    static void PlayClick();
    // Plays a piece of music through the music player.
    static void PlayMusic(BGMPlayer::DefaultBGM music);

    // The page's visible part.
    Engine::Ref<Engine::GameObject> m_root;
    // The challenge button's line of the day and its character, and its line of the day's best run.
    Engine::Ref<Engine::Text> m_challengeDayText;
    Engine::Ref<Engine::Text> m_challengeBestText;
};

}  // namespace Vexalo::UI
