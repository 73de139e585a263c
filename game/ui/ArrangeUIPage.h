#pragma once
// The room page: the streamer's room behind every day (wall, two floor places, one wall decoration), the
// decorating panel over it with one tab each for floor objects, walls and wall decorations, and the mail button.

#include <functional>
#include <memory>

#include "core/UIView.h"
#include "engine/AuthoredStruct.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Ref.h"
#include "engine/Sprite.h"
#include "engine/Text.h"
#include "game/ui/Bookmark.h"
#include "game/ui/state/PageOwnership.h"

namespace Vexalo::UI {

// The room page, opened by an EditArrageState; its close button stops that state. Only the decorating panel
// opens and closes: the room's pictures stay shown for the whole process.
class ArrangeUIPage : public OstrelGameCore::Interface::UIView {
    VEXALO_COMPONENT(ArrangeUIPage, OstrelGameCore::Interface::UIView)

public:
    // One tab of the panel and the list it shows. Authored as {"bookmark": "path/to/tab", "root": "path/to/list"}.
    struct SubPage {
        // The tab.
        Engine::Ref<Bookmark> bookmark;
        // The tab's list of decorations.
        Engine::Ref<Engine::GameObject> root;

        // The authored fields.
        static const Engine::StructInfo<SubPage>& AuthoredFields();
    };

    // A page that only a room arrangement state may open and close.
    ArrangeUIPage();

    // Whether the decorating panel is showing.
    bool IsEnabled() const override;
    // Opens the panel for its state with the player's talent points and the selector area hidden; closing it
    // for its owner saves the profile.
    void EnablePage(OstrelGameCore::Interface::Manager* manager, bool enable) override;
    // Shows the player's talent points again.
    void UpdateUI();
    // Shows tab 0 (floor objects), 1 (walls) or 2 (wall decorations) and its list; the others are put back.
    void ShowSubPage(int pageType);

    // Puts a picture on floor place B (`atRightPos`) or A, shown only when there is one.
    void SetArrage(bool atRightPos, const std::shared_ptr<Engine::Sprite>& sprite);
    // Hangs a picture at wall place -1 (left), 0 (middle) or 1 (right); the other two places are emptied.
    void SetWallArrage(const std::shared_ptr<Engine::Sprite>& sprite, int pos);
    // The wall's picture.
    void SetWall(const std::shared_ptr<Engine::Sprite>& sprite);
    // Shows or hides the selector area.
    void ShowSelecter(bool enable);

    // Shows the mail button with `action` as the only thing a press does besides the button's own handler.
    void ShowMailButton(std::function<void()> action);
    // The mail button's own handler: the mail sound, and the button goes.
    void Button_MailButton();
    // Hides the mail button (a run's end takes its mail away).
    void ForceDisableMailButton();
    // Whether the mail button is showing.
    bool IsMailButtonShown() const;

    // Closes the panel by stopping its state.
    void Button_Close();

protected:
    // The panel is closed until a state opens it.
    void Start() override;
    // An empty place of the room shows nothing, not a plain rectangle.
    void OnEnable() override;

private:
    // The image of wall place -1, 0 or 1; null for another position.
    Engine::Image* WallArrageImageAt(int pos) const;

    // The wall.
    Engine::Ref<Engine::Image> m_wallImage;
    // Floor place A.
    Engine::Ref<Engine::Image> m_arrangeAImage;
    // Floor place B.
    Engine::Ref<Engine::Image> m_arrangeBImage;
    // The wall decoration's left place.
    Engine::Ref<Engine::Image> m_wallArrangeLeftImage;
    // The wall decoration's middle place.
    Engine::Ref<Engine::Image> m_wallArrangeMainImage;
    // The wall decoration's right place.
    Engine::Ref<Engine::Image> m_wallArrangeRightImage;
    // The floor objects' tab.
    SubPage m_arrange;
    // The walls' tab.
    SubPage m_wall;
    // The wall decorations' tab.
    SubPage m_wallArrange;
    // The decorating panel; the room itself stays shown.
    Engine::Ref<Engine::GameObject> m_uiRoot;
    // The player's talent points.
    Engine::Ref<Engine::Text> m_talentPointText;
    // The mail button.
    Engine::Ref<Engine::Button> m_mailButton;
    // The selector area.
    Engine::Ref<Engine::GameObject> m_selecterRoot;
    // The room arrangement state the panel is open for.
    UIState::PageOwnership m_state;
};

}  // namespace Vexalo::UI
