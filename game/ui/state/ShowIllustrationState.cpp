/*
 * Opens and closes the gallery page as its owner and, while it is open, fills its star places for
 * one character, looking the page up again on each call.
 */
#include "game/ui/state/ShowIllustrationState.h"

#include "engine/Log.h"
#include "game/script/IllustrationStar.h"
#include "game/ui/IllustrationStarImage.h"
#include "game/ui/IllustrationUIPage.h"

namespace Vexalo::UI::UIState {

void ShowIllustrationState::OnStart() {
    if (auto* page = GetPage<IllustrationUIPage>()) page->EnablePage(this, true);
}

void ShowIllustrationState::OnStop() {
    if (auto* page = GetPage<IllustrationUIPage>()) page->EnablePage(this, false);
}

void ShowIllustrationState::UpdateStars(int characterID) {
    auto* page = GetPage<IllustrationUIPage>();
    if (page == nullptr) return;
    // The loop touches only places for which this character has a star, so without this step the
    // others would still show the previous character's.
    page->DisableAllStar();
    auto self = std::dynamic_pointer_cast<ShowIllustrationState>(weak_from_this().lock());
    // Stars are asked in registry order, so of two stars authored for one place the later one is shown.
    for (Game::IllustrationStar* star : GetViews<Game::IllustrationStar>()) {
        if (star->CharacterID() != characterID) continue;
        IllustrationStarImage* image = page->GetStarImage(star->StarSet());
        if (image == nullptr) {
            // One star without a place is logged and skipped; the stars after it are still shown.
            Engine::Log::Error("[ShowIllustrationState] the gallery page has no place for the star " +
                               star->Describe());
            continue;
        }
        image->SetUnlockInfo(star->GetUnlockInfo());
        image->SetFullScreenSprite(star->GetFullScreenSprite());
        image->EnableSatr(self, star->IsUnlocked());
    }
}

void ShowIllustrationState::ShowFullScreenSprite(const std::shared_ptr<Engine::Sprite>& sprite) {
    if (auto* page = GetPage<IllustrationUIPage>()) page->ShowFullScreenSprite(sprite);
}

}  // namespace Vexalo::UI::UIState
