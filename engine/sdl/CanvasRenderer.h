#pragma once
// Draws the World's canvases onto an SDL renderer — a window's or a software one on a surface — letterboxed
// from the 1080 x 1920 reference canvas, in the order and places the canvas walk gives (the hit test's too).

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include <SDL.h>

#include "engine/CanvasWalk.h"
#include "engine/Math.h"
#include "engine/RectTransform.h"
#include "engine/sdl/TextRenderer.h"

namespace Engine {

class FontLibrary;
class GameObject;
class Sprite;
class SpriteCache;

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
    // Draws the current frame only when it would differ from the one drawn last, or after Invalidate; returns
    // whether it drew (a frame not drawn leaves the output as it was, to be left unpresented).
    bool DrawIfChanged(int outputWidth, int outputHeight);
    // Makes the next DrawIfChanged draw (the output's pixels were lost or resized).
    void Invalidate() { m_valid = false; }
    const CanvasViewport& Viewport() const { return m_viewport; }

    TextRenderer& Texts() { return *m_texts; }
    SpriteCache& Sprites() { return *m_sprites; }

private:
    using Pose = CanvasWalk::Pose;

    // One thing to draw with everything that decides its pixels, so that two frames' lists compare equal
    // exactly when they would draw the same.
    struct Command {
        enum class Kind { Picture, Rectangle, Words, Particles };
        Kind What = Kind::Rectangle;
        SDL_Rect Clip{};
        // The object's box in pixels; a filled picture or rectangle covers only Fill of its width.
        SDL_FRect Box{};
        Color Tint;
        std::shared_ptr<Sprite> Picture;
        float Fill = 1.0f;
        bool PreserveAspect = false;
        std::string Words;
        TextStyle Style;
        // How much a motion stretches the text or spreads the particles.
        float Stretch = 1.0f;
        float Progress = 0.0f;
        int Count = 0;
        bool operator==(const Command& other) const;
    };

    // The frame's commands for the current tree, in m_plan, with what an opaque full-canvas picture covers left out.
    void Plan(int outputWidth, int outputHeight);
    void PlanObject(GameObject& object, const CanvasWalk::Placement& placement);
    void PlanImage(GameObject& object, const SDL_Rect& clip, const SDL_FRect& box, const Pose& pose);
    void PlanText(GameObject& object, const SDL_Rect& clip, const SDL_FRect& box, const Pose& pose);
    void PlanParticles(GameObject& object, const SDL_Rect& clip, const SDL_FRect& box, const Pose& pose);
    // The index of the last command that hides everything before it (0 when none does).
    std::size_t FirstShown() const;
    bool Covers(const Command& command, const SDL_Rect& canvasPixels) const;
    // Draws m_plan from `first` on and keeps it as the frame now drawn.
    void Run(std::size_t first);
    void RunPicture(const Command& command);
    void RunParticles(const Command& command);
    // The texture of a picture command and where it lands; null when it cannot be drawn.
    SDL_Texture* PictureOf(const Command& command, SDL_Rect& part, SDL_FRect& target) const;
    SDL_FRect ToPixels(Rect canvasRect) const;
    Color TintFor(GameObject& object) const;

    SDL_Renderer* m_renderer;
    std::unique_ptr<TextRenderer> m_texts;
    std::unique_ptr<SpriteCache> m_sprites;
    CanvasViewport m_viewport;
    std::vector<Command> m_plan;
    // The frame drawn last, its output size and the pictures loaded by then: a frame that matches all three
    // needs no drawing.
    std::vector<Command> m_drawn;
    int m_drawnWidth = 0;
    int m_drawnHeight = 0;
    std::size_t m_drawnLoads = 0;
    bool m_valid = false;
};

}  // namespace Engine
