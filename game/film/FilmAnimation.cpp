/*
 * Hands the sprite to the effect's character image, which is bound through the component field
 * named m_character.
 */
#include "game/film/FilmAnimation.h"

#include <utility>

#include "engine/TypeBuilder.h"

namespace Vexalo::UI {

VEXALO_DEFINE_COMPONENT(FilmAnimation, type.Field("m_character", &FilmAnimation::m_character))

void FilmAnimation::ChangeChacter(std::shared_ptr<Engine::Sprite> sprite) {
    if (m_character) m_character->SetSprite(std::move(sprite));
}

}  // namespace Vexalo::UI
