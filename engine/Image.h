#pragma once
// A picture (or a plain coloured rectangle) on a canvas, optionally filled only in part.

#include <memory>

#include "engine/EnumNames.h"
#include "engine/Graphic.h"
#include "engine/ResourcePath.h"
#include "engine/Sprite.h"

namespace Engine {

// How an image covers its rectangle.
enum class ImageType { Simple = 0, Sliced = 1, Tiled = 2, Filled = 3 };
VEXALO_ENUM_NAMES(ImageType, Simple, Sliced, Tiled, Filled)

// An image widget.
class Image : public Graphic {
    VEXALO_COMPONENT(Image, Graphic)

public:
    // The picture shown; null draws a plain rectangle in the image's colour.
    const std::shared_ptr<Sprite>& GetSprite() const;
    void SetSprite(std::shared_ptr<Sprite> sprite);
    const SpritePath& GetSpritePath() const { return m_sprite; }
    ImageType GetImageType() const { return m_type; }
    void SetImageType(ImageType type) { m_type = type; }
    // The share of a filled image shown, from 0 to 1.
    float GetFillAmount() const { return m_fillAmount; }
    void SetFillAmount(float amount);
    bool GetPreserveAspect() const { return m_preserveAspect; }

private:
    SpritePath m_sprite;
    ImageType m_type = ImageType::Simple;
    float m_fillAmount = 1.0f;
    bool m_preserveAspect = false;
    // Loaded on first use from m_sprite, or set by code.
    mutable std::shared_ptr<Sprite> m_loadedSprite;
    mutable bool m_spriteLoaded = false;
};

}  // namespace Engine
