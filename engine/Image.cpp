/*
 * Loads the authored sprite lazily, on the first request, and lets code replace it; both paths
 * share one loaded flag.
 */
#include "engine/Image.h"

#include <algorithm>

#include "engine/TypeBuilder.h"

namespace Engine {

VEXALO_DEFINE_COMPONENT(Image, type.Field("sprite", &Image::m_sprite); type.Field("imageType", &Image::m_type);
                        type.Field("fillAmount", &Image::m_fillAmount);
                        type.Field("preserveAspect", &Image::m_preserveAspect))

const std::shared_ptr<Sprite>& Image::GetSprite() const {
    if (!m_spriteLoaded) {
        // Set before the load, so a path that yields no sprite is tried once and not on each call.
        m_spriteLoaded = true;
        if (!m_sprite.Empty()) m_loadedSprite = Sprite::Load(m_sprite.Path);
    }
    return m_loadedSprite;
}

void Image::SetSprite(std::shared_ptr<Sprite> sprite) {
    m_sprite.Path = sprite ? sprite->GetPath() : std::string();
    m_loadedSprite = std::move(sprite);
    // Marks even a null sprite as loaded, so GetSprite returns what was set here.
    m_spriteLoaded = true;
}

void Image::SetFillAmount(float amount) { m_fillAmount = std::clamp(amount, 0.0f, 1.0f); }

}  // namespace Engine
