#pragma once
// The gallery of memories: a row of the characters, the chosen character's milestones (pressable once ever
// reached, showing their window again) and its three stars, each lit star opening a picture full screen.

#include <memory>
#include <string>
#include <vector>

#include "core/UIView.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Ref.h"
#include "engine/Sprite.h"
#include "game/script/IllustrationStar.h"
#include "game/script/Milestone.h"
#include "game/ui/state/PageOwnership.h"

namespace Vexalo::UI {

class IllustrationPage_EditableButton;
class IllustrationStarImage;

// The gallery page, opened from the title page by a ShowIllustrationState; its close button stops that state.
class IllustrationUIPage : public OstrelGameCore::Interface::UIView {
    VEXALO_COMPONENT(IllustrationUIPage, OstrelGameCore::Interface::UIView)

public:
    // The pooled template of a character's button.
    static constexpr const char* CHARACTER_BUTTON_TEMPLATE = "CharacterButtonTemplete";
    // The pooled template of a milestone's button.
    static constexpr const char* MILESTONE_BUTTON_TEMPLATE = "MilestoneButtonTemplete";

    // A page that only a gallery state may open and close.
    IllustrationUIPage();

    // Whether the gallery is showing.
    bool IsEnabled() const override;
    // Opens the gallery for its state on the first character's milestones and stars (the character row is
    // built the first time), or closes it for its owner.
    void EnablePage(OstrelGameCore::Interface::Manager* manager, bool enable) override;

    // Builds one button per listed character, by id, each showing that character's milestones when pressed.
    void InitCharacterButonList();
    // Lists the character's milestones that have a window, in sort order, pressable once ever reached, and
    // fills the stars for the character.
    void SetMilestoneButton(int characterID);
    // Shows the window of the listed milestone again (its commands are not run again).
    void ShowMilestonePanel(const std::string& uid);

    // The first star image of the place; null when the page has none there.
    IllustrationStarImage* GetStarImage(Game::IllustrationStar::Star starSet) const;
    // Darkens every star image.
    void DisableAllStar();

    // Shows a picture over the whole page until its close button is pressed.
    void ShowFullScreenSprite(const std::shared_ptr<Engine::Sprite>& sprite);
    // The full-screen picture's close button.
    void Button_CloseFullScreenSprite();
    // The close button: the cancel sound, and the gallery state stops.
    void Button_Close();

    // The character whose milestones are listed now; -1 before the page is first shown.
    int ShownCharacterID() const { return m_shownCharacterID; }
    // The buttons of the character row, in order.
    std::vector<IllustrationPage_EditableButton*> CharacterButtons() const;
    // The milestone buttons listed now, in order.
    std::vector<IllustrationPage_EditableButton*> MilestoneButtons() const;

protected:
    // The gallery and its full-screen picture are closed until a state opens them.
    void Start() override;

private:
    // The id of the first character of the row: the one the gallery opens on.
    int FirstCharacterID() const;

    // The page's visible part.
    Engine::Ref<Engine::GameObject> m_root;
    // Parent of the character buttons.
    Engine::Ref<Engine::GameObject> m_characterScroll;
    // Parent of the milestone buttons.
    Engine::Ref<Engine::GameObject> m_milestoneScroll;
    // One star image per place of the page.
    std::vector<Engine::Ref<IllustrationStarImage>> m_starImages;
    // The full-screen picture's view.
    Engine::Ref<Engine::GameObject> m_fullScreenSpriteRoot;
    // The full-screen picture.
    Engine::Ref<Engine::Image> m_fullScreenImage;

    // The gallery state the page is open for.
    UIState::PageOwnership m_manager;
    // Whether the character row has been built; it is built once per process.
    bool m_inited = false;
    // The character buttons, in order.
    std::vector<Engine::Ref<IllustrationPage_EditableButton>> m_characterButtons;
    // The milestone buttons listed now.
    std::vector<Engine::Ref<IllustrationPage_EditableButton>> m_currentMilestonButton;
    // The milestones of the character listed now, in sort order.
    std::vector<Engine::Ref<Game::Milestone>> m_allMilestones;
    // The character listed now.
    int m_shownCharacterID = -1;
};

}  // namespace Vexalo::UI
