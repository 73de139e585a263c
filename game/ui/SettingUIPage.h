#pragma once
// The settings page: the music and sound-effect switches, back to the title, ending the run on purpose, the
// privacy policy, and carrying the saves to another device.

#include <string>
#include <vector>

#include "core/UIView.h"
#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "game/ui/state/PageOwnership.h"

namespace Vexalo::UI {

// The settings page, opened from the title page by a ShowSettingState; its close and end-the-run buttons stop
// that state.
class SettingUIPage : public OstrelGameCore::Interface::UIView {
    VEXALO_COMPONENT(SettingUIPage, OstrelGameCore::Interface::UIView)

public:
    // The stored setting with the privacy policy's web address.
    static constexpr const char* PRIVACY_URL_SETTING = "Privacy.URL";
    // The privacy policy's address on the game's site, when the setting names none.
    static constexpr const char* DEFAULT_PRIVACY_URL = "https://www.vexalo.game/privacy";

    // A page that only a settings state may open and close.
    SettingUIPage();

    // Whether the page is showing.
    bool IsEnabled() const override;
    // Opens the page for its state, with the run-ending buttons shown only while there is a run to end, and its
    // entry motion; or closes it for its owner.
    void EnablePage(OstrelGameCore::Interface::Manager* manager, bool enable) override;

    // The sound switch's action: every effect silenced or heard again at once; the music is not affected.
    void EnableSE(bool enable);
    // The music switch's action: the music resumes (from the start of its piece) or stops.
    void EnableBGM(bool enable);

    // Closes the page.
    void Button_Close();
    // Leaves the run for the title page, kept saved for continuing, and closes the page.
    void Button_BackToTitle();
    // Ends the run now, with its end page and awards, and closes the page.
    void Button_ForceEndGame();
    // Opens the privacy policy: the web page in the browser, or the game's own text where no web page is opened.
    void Button_Privacy();
    // Closes the privacy text.
    void Button_ClosePrivacy();
    // Exports the saves to one file in the data folder's exports folder and tells the player where it is.
    void Button_ExportSave();
    // Imports the newest file of the data folder's imports folder in place of the saves (kept aside first), or
    // tells the player why it was refused.
    void Button_ImportSave();
    // Copies the profile as a short text code to the clipboard, for pasting on another device.
    void Button_CopyProfileCode();
    // Pastes a profile's code from the clipboard in place of the saves (kept aside first), or tells the player
    // why it was refused.
    void Button_PasteProfileCode();

    // Whether the game's own privacy text is showing.
    bool IsPrivacyShown() const;

protected:
    // The page and its privacy text are closed until a state opens them.
    void Start() override;

private:
    // Whether there is a run the run-ending buttons would act on: the run being played, or one kept saved for
    // continuing (the title page, where this page opens, shows while no run is loaded).
    static bool HasRun();
    // Shows what follows whether there is a run: the run-ending buttons with one, the profile code without.
    void ShowForRun();
    // Tells the player how a save transfer went.
    static void Tell(const std::string& message, bool done);

    // The page's visible part.
    Engine::Ref<Engine::GameObject> m_root;
    // What shows only while there is a run: the run-ending buttons.
    std::vector<Engine::Ref<Engine::GameObject>> m_hideWhenNoGame;
    // What shows only while there is none: the profile code's buttons, which carry no run.
    std::vector<Engine::Ref<Engine::GameObject>> m_showWhenNoGame;
    // Plays the page's entry motion.
    Engine::Ref<Engine::Animator> m_animator;
    // The animator state of the entry motion.
    std::string m_moveStateName = "eu_move";
    // The game's own privacy text, shown over the page.
    Engine::Ref<Engine::GameObject> m_privacyRoot;

    // The settings state the page is open for.
    UIState::PageOwnership m_manager;
};

}  // namespace Vexalo::UI
