#pragma once
// Draws the World's canvases onto an SDL renderer — a window's or a software one on a surface — letterboxed
// from the 1080 x 1920 reference canvas, in the order and places the canvas walk gives (the hit test's too).

#include <cstddef>
#include <memory>
#include <string>
#include <utility>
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
    // `outputFormat` is the pixel format the renderer draws into: the underlay is kept in it, so that blending
    // rounds there as it does on the output.
    CanvasRenderer(SDL_Renderer* renderer, FontLibrary& fonts, Uint32 outputFormat = SDL_PIXELFORMAT_ARGB8888);
    ~CanvasRenderer();
    CanvasRenderer(const CanvasRenderer&) = delete;
    CanvasRenderer& operator=(const CanvasRenderer&) = delete;

    // Draws the current frame into an output of this many pixels (does not present).
    void Draw(int outputWidth, int outputHeight);
    // Draws the current frame only when it would differ from the one drawn last, or after Invalidate; returns
    // whether it drew (a frame not drawn leaves the output as it was, to be left unpresented). While only the
    // later part of the frames changes (a page sliding in over a still one), the still part is drawn once into
    // an underlay picture and later frames start from a copy of it, to the same pixels.
    bool DrawIfChanged(int outputWidth, int outputHeight);
    // For a frame that drew nothing: spends about `budgetMs` drawing the pictures of hidden objects at the size
    // they would be shown at now, so that the frame that first shows their page finds them drawn. Goes on from
    // where the last call stopped; after a frame is drawn it looks over the tree again from the start.
    void PrepareHidden(double budgetMs);
    // Makes the next DrawIfChanged draw everything afresh (the output's pixels, or a target's, were lost).
    void Invalidate();
    // Whether DrawIfChanged draws a page that only slides and fades (one motion moving it whole, nothing in it
    // changing) once, at rest, into a layer picture that each later frame of the motion moves and fades as one.
    // Such a frame then shows the page faded as a whole rather than each of its parts faded over the others;
    // a frame with nothing in motion is drawn as always. Off unless asked for.
    void SetSlideLayers(bool on);
    // Whether the last frame drawn showed a sliding page from its layer (tests).
    bool DrewSlideLayer() const { return m_drewLayer; }
    // How many commands of the last frame drawn came from the underlay rather than being drawn (tests).
    std::size_t UnderlaidCommands() const { return m_underlaid; }
    const CanvasViewport& Viewport() const { return m_viewport; }

    TextRenderer& Texts() { return *m_texts; }
    SpriteCache& Sprites() { return *m_sprites; }

private:
    using Pose = CanvasWalk::Pose;

    // One thing to draw with everything that decides its pixels, so that two frames' lists compare equal
    // exactly when they would draw the same.
    struct Command {
        enum class Kind { Picture, Rectangle, Words, Particles, Line };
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
        // A line's points in pixels and its width in pixels.
        std::vector<SDL_FPoint> Points;
        float Width = 0.0f;
        bool operator==(const Command& other) const;
    };

    // The frame's commands for the current tree, in m_plan, with what an opaque full-canvas picture covers left out.
    void Plan(int outputWidth, int outputHeight);
    void PlanObject(GameObject& object, const CanvasWalk::Placement& placement);
    void PlanImage(GameObject& object, const SDL_Rect& clip, const SDL_FRect& box, const Pose& pose,
                   std::vector<Command>& into);
    void PlanText(GameObject& object, const SDL_Rect& clip, const SDL_FRect& box, const Pose& pose,
                  std::vector<Command>& into);
    void PlanParticles(GameObject& object, const SDL_Rect& clip, const SDL_FRect& box, const Pose& pose,
                       std::vector<Command>& into);
    void PlanLine(GameObject& object, const SDL_Rect& clip, const SDL_FRect& box, const Pose& pose,
                  std::vector<Command>& into);
    // Plans, for an object of the sliding page, its commands as the page at rest draws them into m_slideRest;
    // false (the page is then drawn as always) when the object does not move with the page alone.
    bool PlanAtRest(GameObject& object, const CanvasWalk::Placement& placement);
    // The index of the last command that hides everything before it (0 when none does).
    std::size_t FirstShown() const;
    bool Covers(const Command& command, const SDL_Rect& canvasPixels) const;
    // Draws m_plan from `first` on and keeps it as the frame now drawn; `underlay` lets it start from (or
    // make) the underlay picture.
    void Run(std::size_t first, int outputWidth, int outputHeight, bool underlay);
    // Clears the output to the letterbox colour.
    void Clear();
    // Draws m_plan[from, to); returns false when a picture in them could not be drawn (a rectangle stood in).
    bool RunCommands(std::size_t from, std::size_t to);
    // Draws commands[from, to); as RunCommands.
    bool RunList(const std::vector<Command>& commands, std::size_t from, std::size_t to);
    // Draws m_plan from `from` to its end, the sliding page from its layer where it can be.
    void RunRest(std::size_t from);
    // A picture of some commands, drawn from a transparent clear with its colours divided by their alpha (so
    // that blending it once puts back what drawing each command would have): the bands of rows they drew on
    // (pixels, where they lie unmoved), what they were drawn over, the commands, the sliding page it was made
    // for, the output size and the pictures loaded then, and whether a picture stood in as a rectangle.
    struct Layer {
        std::vector<std::pair<SDL_Texture*, SDL_Rect>> Bands;
        SDL_Rect Span{};
        std::vector<Command> Plan;
        const GameObject* Root = nullptr;
        int Width = 0;
        int Height = 0;
        std::size_t Loads = 0;
        bool StandIn = false;
        // Whether it holds commands[from, to) for that page and output as they are now.
        bool Holds(const std::vector<Command>& commands, std::size_t from, std::size_t to, const GameObject* root,
                   int outputWidth, int outputHeight, std::size_t loads) const;
    };
    // What the sliding page's clip shows now, in the page's pixels at rest; and all it shows from now to the
    // end of its motion.
    SDL_Rect SlideShows() const;
    SDL_Rect SlideSpan() const;
    // Draws commands[from, to), over `span` (output pixels), into `layer`; false when it cannot be (too large,
    // nothing drawn, or the renderer cannot).
    bool MakeLayer(Layer& layer, const std::vector<Command>& commands, std::size_t from, std::size_t to, SDL_Rect span,
                   int outputWidth, int outputHeight);
    // Draws commands[from, to) and adds the bands they drew on within each part (output pixels) to `layer`;
    // false when the renderer cannot. `allDrawn` turns false when a picture stood in as a rectangle.
    bool DrawLayerParts(Layer& layer, const std::vector<Command>& commands, std::size_t from, std::size_t to,
                        const std::vector<SDL_Rect>& parts, bool& allDrawn);
    // Adds to `layer` the bands of rows that `pixels` (of the part `span`) are not transparent on.
    bool KeepBands(Layer& layer, const std::vector<Uint32>& pixels, const SDL_Rect& span);
    // Blends a layer onto the output, moved by (dx, dy) pixels, within `clip`.
    void ShowLayer(const Layer& layer, float dx, float dy, Uint8 alpha, const SDL_Rect& clip);
    void DropLayer(Layer& layer);
    void DropLayers();
    // How many of m_plan's commands from `first` on are those the last frame drew first.
    std::size_t SharedWithDrawn(std::size_t first) const;
    // Whether the underlay holds what m_plan's commands from `first` on begin with, at this output size.
    bool UnderlayHolds(std::size_t first, int outputWidth, int outputHeight) const;
    // Keeps the output as drawn so far, m_plan[first, first + count) from a clear, as the underlay.
    void KeepUnderlay(std::size_t first, std::size_t count, bool allDrawn, int outputWidth, int outputHeight);
    // Keeps m_plan from `first` on as the frame now drawn.
    void Keep(std::size_t first);
    // Clears the output and copies the underlay onto it.
    void CopyUnderlay(int outputWidth, int outputHeight);
    void DropUnderlay();
    // About how many pixels the commands [from, to) touch (their boxes within their clips).
    double Area(std::size_t from, std::size_t to) const;
    // Draws one picture or rectangle; false when the picture could not be drawn and a rectangle stood in.
    bool RunPicture(const Command& command);
    void RunParticles(const Command& command);
    void RunLine(const Command& command);
    // The texture of a picture command and where it lands; null when it cannot be drawn.
    SDL_Texture* PictureOf(const Command& command, SDL_Rect& part, SDL_FRect& target) const;
    SDL_FRect ToPixels(Rect canvasRect) const;
    Color TintFor(GameObject& object) const;

    SDL_Renderer* m_renderer;
    std::unique_ptr<TextRenderer> m_texts;
    std::unique_ptr<SpriteCache> m_sprites;
    CanvasViewport m_viewport;
    std::vector<Command> m_plan;
    // The first command of an object that a motion moves, scales or fades now (NONE_MOVING when nothing does).
    static constexpr std::size_t NONE_MOVING = static_cast<std::size_t>(-1);
    std::size_t m_firstMoving = NONE_MOVING;
    // The frame drawn last, its output size and the pictures loaded by then: a frame that matches all three
    // needs no drawing.
    std::vector<Command> m_drawn;
    int m_drawnWidth = 0;
    int m_drawnHeight = 0;
    std::size_t m_drawnLoads = 0;
    std::size_t m_drawnFirst = 0;
    bool m_valid = false;
    // The still first part of recent frames as drawn (from the letterbox clear), the commands it holds, and
    // whether one of its pictures stood in as a rectangle, which a picture loaded since might now draw.
    Uint32 m_outputFormat;
    SDL_Texture* m_underlay = nullptr;
    int m_underlayWidth = 0;
    int m_underlayHeight = 0;
    std::vector<Command> m_underlayPlan;
    bool m_underlayStandIn = false;
    std::size_t m_underlayLoads = 0;
    bool m_underlayUnsupported = false;
    // Whether the last frame drawn made the underlay.
    bool m_underlayJustMade = false;
    std::size_t m_underlaid = 0;
    // The sliding page of the frame being planned: its top object, its motion, where it clips what it shows
    // (in pixels, unmoved by the motion) and its commands in m_plan, [m_slideBegin, m_slideEnd); its commands
    // at rest, each clipped only by the scroll views inside it; and whether it moves with that motion alone.
    bool m_slideLayers = false;
    const GameObject* m_slideRoot = nullptr;
    Pose m_slidePose;
    SDL_Rect m_slideClip{};
    std::size_t m_slideBegin = 0;
    std::size_t m_slideEnd = 0;
    bool m_slideOpen = false;
    bool m_slideOk = false;
    std::vector<Command> m_slideRest;
    std::vector<Command> m_lastSlideRest;
    // The clips at rest of the page's objects on the way down the walk (canvas units).
    std::vector<std::pair<const GameObject*, Rect>> m_restClips;
    std::vector<const RectTransform*> m_viewports;
    // The sliding page at rest, and what is drawn over it (still, or it is drawn as always), while it slides;
    // the commands over it in the last frame.
    Layer m_page;
    Layer m_overlay;
    std::vector<Command> m_lastOverlay;
    bool m_layerUnsupported = false;
    bool m_drewLayer = false;
    // Whether the frame being drawn shows the sliding page, and what is over it, from their layers.
    bool m_useLayer = false;
    bool m_useOverlay = false;
    // How far PrepareHidden has looked through the world's components, and whether it has seen them all since
    // the last frame drawn.
    std::size_t m_prepareNext = 0;
    bool m_prepareDone = false;
};

}  // namespace Engine
