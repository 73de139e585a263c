#pragma once
// The effect played when a film starts: the run's character at work on the film.

#include <memory>

#include "engine/Image.h"
#include "engine/Ref.h"
#include "engine/Sprite.h"
#include "game/ui/GeneralAnimationEventBoardcaster.h"

namespace Vexalo::UI {

// The filming effect, taken from the effect pool by the film manager, given the character's picture, then
// played with the film's announcement as its end.
class FilmAnimation : public GeneralAnimationEventBoardcaster {
    VEXALO_COMPONENT(FilmAnimation, GeneralAnimationEventBoardcaster)

public:
    // Shows `sprite` as the character at work; a missing image in the prefab leaves the effect as it is.
    void ChangeChacter(std::shared_ptr<Engine::Sprite> sprite);

private:
    // The image that shows the character.
    Engine::Ref<Engine::Image> m_character;
};

}  // namespace Vexalo::UI
