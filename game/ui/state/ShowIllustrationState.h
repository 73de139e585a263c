#pragma once
// The state of the gallery page, started directly from the title page.

#include <memory>

#include "engine/Sprite.h"
#include "game/ui/state/UIStateBase.h"

namespace Vexalo::UI::UIState {

// Opens the gallery over the title page and fills its stars; the page's close button stops it.
class ShowIllustrationState : public UIStateBase {
public:
    // Darkens the page's three stars, then fills each place with the character's star there, lit when its
    // condition holds now.
    void UpdateStars(int characterID);
    // Shows a star's picture over the whole page.
    void ShowFullScreenSprite(const std::shared_ptr<Engine::Sprite>& sprite);

protected:
    // Opens the gallery with this state as its owner.
    void OnStart() override;
    // Closes the gallery.
    void OnStop() override;
};

}  // namespace Vexalo::UI::UIState
