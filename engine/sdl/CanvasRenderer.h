#pragma once
// Draws the World's canvases onto an SDL renderer — a window's or a software one on a surface — letterboxed
// from the 1080 x 1920 reference canvas, in the order and places the canvas walk gives (the hit test's too).

#include <memory>

#include <SDL.h>

#include "engine/CanvasWalk.h"
#include "engine/Math.h"
#include "engine/RectTransform.h"

namespace Engine {

class FontLibrary;
class GameObject;
class SpriteCache;
class TextRenderer;

// Where the reference canvas lands in an output of some pixel size.
struct CanvasViewport {
    float Scale = 1.0f;    // pixels per canvas unit
    float OffsetX = 0.0f;  // left edge of the canvas in pixels
    float OffsetY = 0.0f;  // top edge of the canvas in pixels

    // The largest 9:16 area that fits the output, centred (bars on the other sides).
    static CanvasViewport Fit(int outputWidth, int outputHeight, Vector2 canvasSize);
    // A canvas point (origin in the middle, y up) in output pixels (origin top-left, y down), and back.
    Vector2 ToPixels(Vector2 canvasPoint, Vector2 canvasSize) const;
    Vector2 ToCanvas(Vector2 pixelPoint, Vector2 canvasSize) const;
};

// The canvas renderer of one SDL renderer.
class CanvasRenderer {
public:
    CanvasRenderer(SDL_Renderer* renderer, FontLibrary& fonts);
    ~CanvasRenderer();
    CanvasRenderer(const CanvasRenderer&) = delete;
    CanvasRenderer& operator=(const CanvasRenderer&) = delete;

    // Draws the current frame into an output of this many pixels (does not present).
    void Draw(int outputWidth, int outputHeight);
    const CanvasViewport& Viewport() const { return m_viewport; }

    TextRenderer& Texts() { return *m_texts; }
    SpriteCache& Sprites() { return *m_sprites; }

private:
    using Pose = CanvasWalk::Pose;

    void DrawObject(GameObject& object, const CanvasWalk::Placement& placement);
    void DrawImage(GameObject& object, const SDL_FRect& box, const Pose& pose);
    void DrawText(GameObject& object, const SDL_FRect& box, const Pose& pose);
    void DrawParticles(GameObject& object, const SDL_FRect& box, const Pose& pose);
    SDL_FRect ToPixels(Rect canvasRect) const;
    Color TintFor(GameObject& object) const;

    SDL_Renderer* m_renderer;
    std::unique_ptr<TextRenderer> m_texts;
    std::unique_ptr<SpriteCache> m_sprites;
    CanvasViewport m_viewport;
};

}  // namespace Engine
