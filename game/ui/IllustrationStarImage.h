#pragma once
// One of the three stars of a character's gallery page: a lit star opens its picture full screen, a dark one
// held for half a second tells how to light it.

#include <memory>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Math.h"
#include "engine/PointerHandler.h"
#include "engine/Ref.h"
#include "engine/Sprite.h"
#include "engine/Text.h"
#include "game/script/IllustrationStar.h"

namespace Vexalo::UI {

namespace UIState {
class ShowIllustrationState;
}

// A star place of the gallery page; the gallery state fills it with the character's star of that place.
class IllustrationStarImage : public Engine::Component, public Engine::PointerHandler {
    VEXALO_COMPONENT(IllustrationStarImage, Engine::Component)

public:
    // How long a dark star is held before its tip shows, in seconds.
    static constexpr float TIP_DELAY = 0.5f;

    // Lights the star for `manager`, which a release then asks to show the picture, or darkens it.
    void EnableSatr(const std::shared_ptr<UIState::ShowIllustrationState>& manager, bool enable);
    // The tip of a dark star.
    void SetUnlockInfo(const std::string& info);
    // The picture a lit star opens.
    void SetFullScreenSprite(const std::shared_ptr<Engine::Sprite>& sprite);

    // The place on the page this image shows.
    Game::IllustrationStar::Star SatrSet() const { return m_starSet; }
    // Whether the star is lit.
    bool IsEnabled() const { return m_isEnabled; }
    // The picture a lit star opens; null when none was given.
    const std::shared_ptr<Engine::Sprite>& FullScreenSprite() const { return m_fullScreenSprite; }

    // A dark star starts counting towards its tip.
    void OnPointerDown() override;
    // A lit star opens its picture; a dark one stops counting and hides its tip.
    void OnPointerUp() override;

protected:
    // The tip is hidden until a hold asks for it.
    void Start() override;
    // Counts a held dark star's delay down and shows the tip when it runs out.
    void Update() override;

private:
    // The place on the page this image shows.
    Game::IllustrationStar::Star m_starSet = Game::IllustrationStar::Star::Satr_middle;
    // The star's picture, tinted lit or dark.
    Engine::Ref<Engine::Image> m_starImage;
    // The tint of a lit star.
    Engine::Color m_enableColor = Engine::Color::White();
    // The tint of a dark star.
    Engine::Color m_disableColor{0.5f, 0.5f, 0.5f, 1.0f};
    // The tip shown for a dark star.
    Engine::Ref<Engine::GameObject> m_unlockInfoObj;
    // The tip's text.
    Engine::Ref<Engine::Text> m_unlockInfoText;
    // Seconds until the tip shows; -1 when no tip is pending.
    float m_showTipTimer = -1.0f;
    // Whether the star is lit.
    bool m_isEnabled = false;
    // The gallery state, only while the star is lit.
    std::weak_ptr<UIState::ShowIllustrationState> m_manager;
    // The picture a lit star opens.
    std::shared_ptr<Engine::Sprite> m_fullScreenSprite;
};

}  // namespace Vexalo::UI
