#include "engine/sdl/CanvasRenderer.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/LineGraphic.h"
#include "engine/ParticleSystem.h"
#include "engine/ScrollRect.h"
#include "engine/Text.h"
#include "engine/World.h"
#include "engine/sdl/FontLibrary.h"
#include "engine/sdl/SpriteCache.h"
#include "engine/sdl/TextRenderer.h"
#include "engine/sdl/TextureOpacity.h"

namespace Engine {

namespace {

// The colour the area around the canvas is cleared to (the bars of a window of another shape).
constexpr SDL_Color LETTERBOX{0, 0, 0, 255};
// Particles fly this far (canvas units) over their burst and start this big.
constexpr float PARTICLE_REACH = 220.0f;
constexpr float PARTICLE_SIZE = 18.0f;
// The still first part of a frame is kept as an underlay once it touches this many outputs' worth of pixels:
// copying it back costs about one output's, drawing it again all of its own.
constexpr double UNDERLAY_OUTPUTS = 1.0;

SDL_Rect ToInt(const SDL_FRect& r) {
    int x0 = static_cast<int>(std::floor(r.x));
    int y0 = static_cast<int>(std::floor(r.y));
    int x1 = static_cast<int>(std::ceil(r.x + r.w));
    int y1 = static_cast<int>(std::ceil(r.y + r.h));
    return SDL_Rect{x0, y0, x1 - x0, y1 - y0};
}

Uint8 ToByte(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

bool SameRect(const SDL_Rect& a, const SDL_Rect& b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; }

bool SameRect(const SDL_FRect& a, const SDL_FRect& b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; }

Rect Intersect(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.x, b.x);
    const float y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.x + a.width, b.x + b.width);
    const float y1 = std::min(a.y + a.height, b.y + b.height);
    return Rect{x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

bool Contains(const SDL_Rect& outer, const SDL_Rect& inner) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
           inner.y + inner.h <= outer.y + outer.h;
}

bool SamePose(const CanvasWalk::Pose& a, const CanvasWalk::Pose& b) {
    return a.Scale == b.Scale && a.Alpha == b.Alpha && a.Translate.x == b.Translate.x && a.Translate.y == b.Translate.y;
}

// What clips the parts of a sliding page that no scroll view inside it clips (canvas units): nothing.
constexpr float UNCLIPPED = 1.0e6f;
// A layer is made only up to this many outputs' worth of pixels.
constexpr double LAYER_OUTPUTS = 2.0;
// Rows a layer draws on that lie closer than this are kept in one picture: each picture costs a draw.
constexpr int LAYER_BAND_GAP = 48;

// Button tints by the graphic they colour, gathered once a frame.
struct FrameFacts {
    std::unordered_map<const Graphic*, Color> tints;
};

FrameFacts g_facts;

}  // namespace

CanvasViewport CanvasViewport::Fit(int outputWidth, int outputHeight, Vector2 canvasSize) {
    CanvasViewport v;
    const auto width = static_cast<float>(outputWidth);
    const auto height = static_cast<float>(outputHeight);
    v.Scale = std::min(width / canvasSize.x, height / canvasSize.y);
    v.OffsetX = (width - canvasSize.x * v.Scale) * 0.5f;
    v.OffsetY = (height - canvasSize.y * v.Scale) * 0.5f;
    return v;
}

Vector2 CanvasViewport::ToPixels(Vector2 p, Vector2 canvasSize) const {
    return {OffsetX + (p.x + canvasSize.x * 0.5f) * Scale, OffsetY + (canvasSize.y * 0.5f - p.y) * Scale};
}

Vector2 CanvasViewport::ToCanvas(Vector2 p, Vector2 canvasSize) const {
    return {(p.x - OffsetX) / Scale - canvasSize.x * 0.5f, canvasSize.y * 0.5f - (p.y - OffsetY) / Scale};
}

bool CanvasRenderer::Command::operator==(const Command& other) const {
    return What == other.What && SameRect(Clip, other.Clip) && SameRect(Box, other.Box) && Tint == other.Tint &&
           Picture == other.Picture && Fill == other.Fill && PreserveAspect == other.PreserveAspect &&
           Words == other.Words && Style == other.Style && Stretch == other.Stretch && Progress == other.Progress &&
           Count == other.Count && Width == other.Width &&
           std::equal(Points.begin(), Points.end(), other.Points.begin(), other.Points.end(),
                      [](const SDL_FPoint& a, const SDL_FPoint& b) { return a.x == b.x && a.y == b.y; });
}

CanvasRenderer::CanvasRenderer(SDL_Renderer* renderer, FontLibrary& fonts, Uint32 outputFormat)
    : m_renderer(renderer),
      m_texts(std::make_unique<TextRenderer>(fonts)),
      m_sprites(std::make_unique<SpriteCache>()),
      m_outputFormat(outputFormat) {
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
}

CanvasRenderer::~CanvasRenderer() {
    DropUnderlay();
    DropLayers();
}

void CanvasRenderer::Invalidate() {
    m_valid = false;
    DropUnderlay();
    DropLayers();
}

void CanvasRenderer::SetSlideLayers(bool on) {
    m_slideLayers = on;
    if (!on) DropLayers();
}

SDL_FRect CanvasRenderer::ToPixels(Rect r) const {
    Vector2 canvas = RectTransform::GetRootSize();
    Vector2 topLeft = m_viewport.ToPixels({r.x, r.y + r.height}, canvas);
    return SDL_FRect{topLeft.x, topLeft.y, r.width * m_viewport.Scale, r.height * m_viewport.Scale};
}

Color CanvasRenderer::TintFor(GameObject& object) const {
    auto* graphic = CanvasWalk::Find<Graphic>(object);
    auto it = graphic != nullptr ? g_facts.tints.find(graphic) : g_facts.tints.end();
    return it != g_facts.tints.end() ? it->second : Color::White();
}

void CanvasRenderer::Plan(int outputWidth, int outputHeight) {
    Vector2 canvas = RectTransform::GetRootSize();
    m_viewport = CanvasViewport::Fit(outputWidth, outputHeight, canvas);
    g_facts.tints.clear();
    const TypeInfo& buttonType = Button::StaticType();
    for (Component* c : World::Instance().AllComponents()) {
        if (!c->GetType().IsA(buttonType)) continue;
        auto* button = static_cast<Button*>(c);
        if (Graphic* target = button->GetTargetGraphic()) g_facts.tints[target] = button->CurrentTint();
    }
    m_plan.clear();
    m_firstMoving = NONE_MOVING;
    m_slideRoot = nullptr;
    m_slideOpen = false;
    m_slideOk = false;
    std::swap(m_lastSlideRest, m_slideRest);
    m_slideRest.clear();
    if (m_slideLayers) {
        m_viewports.clear();
        for (const ScrollRect* scroll : ScrollRect::Live()) m_viewports.push_back(scroll->GetViewport());
    }
    CanvasWalk::Visit(
        [this](GameObject& object, const CanvasWalk::Placement& placement) { PlanObject(object, placement); });
    if (m_slideOpen) m_slideEnd = m_plan.size();
    m_slideOpen = false;
    // The layer lives as long as its page slides.
    if (m_slideRoot == nullptr && !m_page.Bands.empty()) DropLayers();
}

void CanvasRenderer::Draw(int outputWidth, int outputHeight) {
    Plan(outputWidth, outputHeight);
    Run(FirstShown(), outputWidth, outputHeight, false);
    m_drawnWidth = outputWidth;
    m_drawnHeight = outputHeight;
}

bool CanvasRenderer::DrawIfChanged(int outputWidth, int outputHeight) {
    Plan(outputWidth, outputHeight);
    // A picture that became ready since (its texture made later) changes the frame though no command did.
    if (m_valid && outputWidth == m_drawnWidth && outputHeight == m_drawnHeight &&
        m_sprites->LoadCount() == m_drawnLoads && m_plan == m_drawn) {
        return false;
    }
    Run(FirstShown(), outputWidth, outputHeight, true);
    m_drawnWidth = outputWidth;
    m_drawnHeight = outputHeight;
    m_prepareNext = 0;
    m_prepareDone = false;
    return true;
}

void CanvasRenderer::PrepareHidden(double budgetMs) {
    if (m_prepareDone || !m_valid) return;
    const Uint64 start = SDL_GetPerformanceCounter();
    if (m_prepareNext == 0) {
        // What the frame on screen shows (the underlay's part too) is never let go to make room.
        m_sprites->BeginShown();
        for (std::size_t i = m_drawnFirst; i < m_drawn.size(); ++i) {
            const Command& command = m_drawn[i];
            if (!command.Picture) continue;
            m_sprites->MarkShown(m_renderer, *command.Picture, static_cast<int>(std::ceil(command.Box.w)),
                                 static_cast<int>(std::ceil(command.Box.h)));
        }
    }
    const double ticksPerMs = static_cast<double>(SDL_GetPerformanceFrequency()) / 1000.0;
    const TypeInfo& imageType = Image::StaticType();
    const std::vector<Component*>& components = World::Instance().AllComponents();
    while (m_prepareNext < components.size()) {
        Component* component = components[m_prepareNext++];
        if (!component->GetType().IsA(imageType)) continue;
        auto* image = static_cast<Image*>(component);
        GameObject& object = image->GetGameObject();
        // What is shown was drawn already; what is destroyed or switched off never will be.
        if (!image->GetEnabled() || image->IsBeingDestroyed() || object.ActiveInHierarchy()) continue;
        const std::shared_ptr<Sprite>& sprite = image->GetSprite();
        if (!sprite) continue;
        const SDL_FRect box = ToPixels(CanvasWalk::PlacementOf(object).Box);
        if (box.w <= 0.0f || box.h <= 0.0f) continue;
        if (m_sprites->Prepare(m_renderer, *sprite, static_cast<int>(std::ceil(box.w)),
                               static_cast<int>(std::ceil(box.h))) &&
            static_cast<double>(SDL_GetPerformanceCounter() - start) >= budgetMs * ticksPerMs) {
            return;
        }
    }
    m_prepareDone = true;
}

void CanvasRenderer::PlanObject(GameObject& object, const CanvasWalk::Placement& placement) {
    SDL_FRect box = ToPixels(placement.Box);
    SDL_Rect clip = ToInt(ToPixels(placement.Clip));
    const Pose& pose = placement.Motion;
    if (m_firstMoving == NONE_MOVING &&
        (pose.Scale != 1.0f || pose.Alpha != 1.0f || pose.Translate.x != 0.0f || pose.Translate.y != 0.0f)) {
        m_firstMoving = m_plan.size();
        if (m_slideLayers) {
            // The first thing in motion may be a page sliding in: it is followed down to its last object.
            m_slideRoot = &object;
            m_slidePose = pose;
            m_slideClip = clip;
            m_slideBegin = m_plan.size();
            m_slideEnd = m_plan.size();
            m_slideOpen = true;
            m_slideOk = pose.Scale == 1.0f &&
                        std::find(m_viewports.begin(), m_viewports.end(), &object.GetTransform()) == m_viewports.end();
            m_restClips.clear();
        }
    }
    if (m_slideOpen) {
        const GameObject* above = &object;
        while (above != nullptr && above != m_slideRoot) above = above->GetParent();
        if (above == nullptr) {
            m_slideEnd = m_plan.size();
            m_slideOpen = false;
        } else if (m_slideOk) {
            m_slideOk = PlanAtRest(object, placement);
        }
    }
    PlanImage(object, clip, box, placement.Motion, m_plan);
    PlanText(object, clip, box, placement.Motion, m_plan);
    PlanParticles(object, clip, box, placement.Motion, m_plan);
    PlanLine(object, clip, box, placement.Motion, m_plan);
}

bool CanvasRenderer::PlanAtRest(GameObject& object, const CanvasWalk::Placement& placement) {
    if (!SamePose(placement.Motion, m_slidePose)) return false;
    // Particles burst and spread past their box: a page that shows them is drawn as always.
    if (auto* particles = CanvasWalk::Find<ParticleSystem>(object);
        particles != nullptr && particles->IsActiveAndEnabled() && particles->IsPlaying()) {
        return false;
    }
    // The walk is depth first, so the clips above an object are those still on the list up to its parent.
    while (!m_restClips.empty() && m_restClips.back().first != object.GetParent()) m_restClips.pop_back();
    Rect clip = m_restClips.empty() ? Rect{-UNCLIPPED, -UNCLIPPED, 2.0f * UNCLIPPED, 2.0f * UNCLIPPED}
                                    : m_restClips.back().second;
    if (std::find(m_viewports.begin(), m_viewports.end(), &object.GetTransform()) != m_viewports.end()) {
        clip = Intersect(clip, placement.Laid);
    }
    m_restClips.emplace_back(&object, clip);
    const SDL_FRect box = ToPixels(placement.Laid);
    const SDL_Rect pixels = ToInt(ToPixels(clip));
    const Pose still;
    PlanImage(object, pixels, box, still, m_slideRest);
    PlanText(object, pixels, box, still, m_slideRest);
    PlanLine(object, pixels, box, still, m_slideRest);
    return true;
}

void CanvasRenderer::PlanImage(GameObject& object, const SDL_Rect& clip, const SDL_FRect& box, const Pose& pose,
                               std::vector<Command>& into) {
    auto* image = CanvasWalk::Find<Image>(object);
    if (image == nullptr || !image->IsActiveAndEnabled() || box.w <= 0.0f || box.h <= 0.0f) return;
    Color color = image->GetColor() * TintFor(object);
    color.a *= pose.Alpha;
    if (color.a <= 0.0f) return;
    float fill = image->GetImageType() == ImageType::Filled ? image->GetFillAmount() : 1.0f;
    if (fill <= 0.0f) return;
    Command command;
    command.What = image->GetSprite() ? Command::Kind::Picture : Command::Kind::Rectangle;
    command.Clip = clip;
    command.Box = box;
    command.Tint = color;
    command.Picture = image->GetSprite();
    command.Fill = fill;
    command.PreserveAspect = image->GetPreserveAspect();
    into.push_back(std::move(command));
}

void CanvasRenderer::PlanText(GameObject& object, const SDL_Rect& clip, const SDL_FRect& box, const Pose& pose,
                              std::vector<Command>& into) {
    auto* text = CanvasWalk::Find<Text>(object);
    if (text == nullptr || !text->IsActiveAndEnabled() || text->GetText().empty()) return;
    Color tint = TintFor(object);
    tint.a *= pose.Alpha;
    if (tint.a <= 0.0f) return;
    Command command;
    command.What = Command::Kind::Words;
    command.Clip = clip;
    command.Box = box;
    command.Tint = tint;
    command.Words = text->GetText();
    command.Style = TextStyle::From(*text);
    command.Stretch = pose.Scale;
    into.push_back(std::move(command));
}

void CanvasRenderer::PlanParticles(GameObject& object, const SDL_Rect& clip, const SDL_FRect& box, const Pose& pose,
                                   std::vector<Command>& into) {
    auto* particles = CanvasWalk::Find<ParticleSystem>(object);
    if (particles == nullptr || !particles->IsActiveAndEnabled() || !particles->IsPlaying()) return;
    Command command;
    command.What = Command::Kind::Particles;
    command.Clip = clip;
    command.Box = box;
    command.Progress = particles->GetDuration() > 0.0f ? particles->GetTime() / particles->GetDuration() : 1.0f;
    command.Tint = particles->GetColor();
    command.Tint.a *= (1.0f - command.Progress) * pose.Alpha;
    command.Stretch = pose.Scale;
    command.Count = std::max(1, particles->GetCount());
    into.push_back(std::move(command));
}

void CanvasRenderer::PlanLine(GameObject& object, const SDL_Rect& clip, const SDL_FRect& box, const Pose& pose,
                              std::vector<Command>& into) {
    auto* line = CanvasWalk::Find<LineGraphic>(object);
    if (line == nullptr || !line->IsActiveAndEnabled() || line->GetPoints().size() < 2) return;
    Color color = line->GetColor() * TintFor(object);
    color.a *= pose.Alpha;
    if (color.a <= 0.0f || line->GetWidth() <= 0.0f) return;
    Command command;
    command.What = Command::Kind::Line;
    command.Clip = clip;
    command.Box = box;
    command.Tint = color;
    command.Width = line->GetWidth() * m_viewport.Scale * pose.Scale;
    command.Points.reserve(line->GetPoints().size());
    // The points are shares of the box, y up; the output's y runs down.
    for (const Vector2& p : line->GetPoints()) {
        command.Points.push_back(SDL_FPoint{box.x + p.x * box.w, box.y + (1.0f - p.y) * box.h});
    }
    into.push_back(std::move(command));
}

bool CanvasRenderer::Covers(const Command& command, const SDL_Rect& canvasPixels) const {
    // Every pixel any command may touch lies in the canvas's whole pixels; a cover must reach all of them,
    // unclipped, with full alpha, and (for a picture) a texture with no pixel less than opaque.
    if (ToByte(command.Tint.a) != 255 || command.Clip.x > canvasPixels.x || command.Clip.y > canvasPixels.y ||
        command.Clip.x + command.Clip.w < canvasPixels.x + canvasPixels.w ||
        command.Clip.y + command.Clip.h < canvasPixels.y + canvasPixels.h) {
        return false;
    }
    SDL_FRect target = command.Box;
    target.w *= command.Fill;
    if (command.What == Command::Kind::Picture) {
        SDL_Rect part{};
        if (!TextureOpacity::IsOpaque(PictureOf(command, part, target))) return false;
    } else if (command.What != Command::Kind::Rectangle) {
        return false;
    }
    return target.x <= static_cast<float>(canvasPixels.x) && target.y <= static_cast<float>(canvasPixels.y) &&
           target.x + target.w >= static_cast<float>(canvasPixels.x + canvasPixels.w) &&
           target.y + target.h >= static_cast<float>(canvasPixels.y + canvasPixels.h);
}

std::size_t CanvasRenderer::FirstShown() const {
    const SDL_Rect canvasPixels = ToInt(ToPixels(CanvasWalk::WholeCanvas()));
    for (std::size_t i = m_plan.size(); i > 0; --i) {
        const Command& command = m_plan[i - 1];
        // Only a picture at full alpha over the whole canvas can hide the rest; most commands are not.
        if ((command.What == Command::Kind::Picture || command.What == Command::Kind::Rectangle) &&
            Covers(command, canvasPixels)) {
            return i - 1;
        }
    }
    return 0;
}

void CanvasRenderer::Run(std::size_t first, int outputWidth, int outputHeight, bool underlay) {
    // The layers are drawn on the output before anything of this frame is: the frame is drawn afresh over them.
    m_drewLayer = false;
    m_useLayer = false;
    m_useOverlay = false;
    if (m_slideRoot != nullptr && m_slideOk && !m_layerUnsupported && m_slideEnd > m_slideBegin &&
        m_slideBegin >= first) {
        const SDL_Rect output{0, 0, outputWidth, outputHeight};
        m_useLayer = m_page.Holds(m_slideRest, 0, m_slideRest.size(), m_slideRoot, outputWidth, outputHeight,
                                  m_sprites->LoadCount()) &&
                     Contains(m_page.Span, SlideShows());
        // A first frame of the slide makes the layers at once; one in which the page changed is drawn as
        // always, and its layer made again only once the page holds still for a frame. The same for what is
        // drawn over the page.
        const bool fresh = m_page.Root != m_slideRoot;
        if (!m_useLayer && (fresh || m_slideRest == m_lastSlideRest)) {
            m_useLayer = MakeLayer(m_page, m_slideRest, 0, m_slideRest.size(), SlideSpan(), outputWidth, outputHeight);
        }
        if (m_useLayer && m_slideEnd < m_plan.size()) {
            const auto over = m_plan.begin() + static_cast<std::ptrdiff_t>(m_slideEnd);
            m_useOverlay = m_overlay.Holds(m_plan, m_slideEnd, m_plan.size(), m_slideRoot, outputWidth, outputHeight,
                                           m_sprites->LoadCount());
            if (!m_useOverlay && (fresh || m_overlay.Root != m_slideRoot ||
                                  std::equal(over, m_plan.end(), m_lastOverlay.begin(), m_lastOverlay.end()))) {
                m_useOverlay =
                    MakeLayer(m_overlay, m_plan, m_slideEnd, m_plan.size(), output, outputWidth, outputHeight);
            }
            m_lastOverlay.assign(over, m_plan.end());
        }
    }
    std::size_t from = first;
    if (underlay) {
        const double output = static_cast<double>(outputWidth) * static_cast<double>(outputHeight);
        const bool holds = UnderlayHolds(first, outputWidth, outputHeight);
        const std::size_t kept = holds ? m_underlayPlan.size() : 0;
        // The part this frame shares with the last one is likely still through the next frames too: a page
        // slides in over pages that stay where they are.
        std::size_t shared = outputWidth == m_drawnWidth && outputHeight == m_drawnHeight ? SharedWithDrawn(first) : 0;
        // What lies under the first thing in motion likely stays still while it moves (a page opening), unless
        // an underlay made so last frame already no longer holds.
        if (m_firstMoving != NONE_MOVING && m_firstMoving > first && !(m_underlayJustMade && !holds)) {
            shared = std::max(shared, m_firstMoving - first);
        }
        m_underlayJustMade = false;
        if (shared > kept && Area(first + kept, first + shared) >= UNDERLAY_OUTPUTS * output) {
            // Drawn on the output as always and read back from it, so the underlay holds exactly its pixels.
            Clear();
            const bool allDrawn = RunCommands(first, first + shared);
            KeepUnderlay(first, shared, allDrawn, outputWidth, outputHeight);
            m_underlayJustMade = true;
            m_underlaid = 0;
            RunRest(first + shared);
            Keep(first);
            return;
        }
        if (holds) from = first + kept;
    }
    if (from > first) {
        CopyUnderlay(outputWidth, outputHeight);
    } else {
        Clear();
    }
    m_underlaid = from - first;
    RunRest(from);
    Keep(first);
}

void CanvasRenderer::RunRest(std::size_t from) {
    if (!m_useLayer || from > m_slideBegin) {
        RunCommands(from, m_plan.size());
        return;
    }
    RunCommands(from, m_slideBegin);
    const float scale = m_viewport.Scale;
    ShowLayer(m_page, m_slidePose.Translate.x * scale, -m_slidePose.Translate.y * scale, ToByte(m_slidePose.Alpha),
              m_slideClip);
    if (m_useOverlay) {
        ShowLayer(m_overlay, 0.0f, 0.0f, 255, SDL_Rect{0, 0, m_overlay.Width, m_overlay.Height});
    } else {
        RunCommands(m_slideEnd, m_plan.size());
    }
    m_drewLayer = true;
}

SDL_Rect CanvasRenderer::SlideShows() const {
    // What the page's clip shows now, in the page's pixels at rest (a pixel more each side for the rounding).
    const float scale = m_viewport.Scale;
    const int dx = static_cast<int>(std::floor(m_slidePose.Translate.x * scale));
    const int dy = static_cast<int>(std::floor(-m_slidePose.Translate.y * scale));
    return SDL_Rect{m_slideClip.x - dx - 1, m_slideClip.y - dy - 1, m_slideClip.w + 2, m_slideClip.h + 2};
}

SDL_Rect CanvasRenderer::SlideSpan() const {
    // What the clip shows from here to the end of the motion, which eases back to rest along a line: the clip
    // where it is now and where it is at rest.
    const SDL_Rect now = SlideShows();
    const SDL_Rect rest{m_slideClip.x - 1, m_slideClip.y - 1, m_slideClip.w + 2, m_slideClip.h + 2};
    SDL_Rect span{};
    SDL_UnionRect(&now, &rest, &span);
    return span;
}

bool CanvasRenderer::Layer::Holds(const std::vector<Command>& commands, std::size_t from, std::size_t to,
                                  const GameObject* root, int outputWidth, int outputHeight, std::size_t loads) const {
    if (Bands.empty() || Root != root || outputWidth != Width || outputHeight != Height) return false;
    // A picture that stood in as a rectangle may be drawable now; one that was drawn draws the same again.
    if (StandIn && loads != Loads) return false;
    const auto begin = commands.begin() + static_cast<std::ptrdiff_t>(from);
    const auto end = commands.begin() + static_cast<std::ptrdiff_t>(to);
    return std::equal(begin, end, Plan.begin(), Plan.end());
}

bool CanvasRenderer::MakeLayer(Layer& layer, const std::vector<Command>& commands, std::size_t from, std::size_t to,
                               SDL_Rect span, int outputWidth, int outputHeight) {
    DropLayer(layer);
    if (span.w <= 0 || span.h <= 0 ||
        static_cast<double>(span.w) * span.h >
            LAYER_OUTPUTS * static_cast<double>(outputWidth) * static_cast<double>(outputHeight)) {
        return false;
    }
    // Kept in parts, each only as large as the commands in it reach, one for each band of rows they draw on
    // apart from the others.
    const SDL_Rect output{0, 0, outputWidth, outputHeight};
    std::vector<SDL_Rect> reach;
    for (std::size_t i = from; i < to; ++i) {
        const Command& command = commands[i];
        SDL_FRect box = command.Box;
        box.w *= command.Fill;
        SDL_Rect r = ToInt(box);
        if (SDL_IntersectRect(&r, &command.Clip, &r) != SDL_TRUE || SDL_IntersectRect(&r, &span, &r) != SDL_TRUE) {
            continue;
        }
        // The layer is drawn on the output: what lies beyond it cannot be kept.
        SDL_Rect inside{};
        if (SDL_IntersectRect(&r, &output, &inside) != SDL_TRUE || !SDL_RectEquals(&inside, &r)) return false;
        // Text may run past its box (an overflowing line, a glyph's overhang), a line by its width: they are
        // given room around it.
        if (command.What == Command::Kind::Line) {
            const SDL_Rect room = ToInt(SDL_FRect{box.x - command.Width, box.y - command.Width,
                                                  box.w + 2.0f * command.Width, box.h + 2.0f * command.Width});
            SDL_IntersectRect(&room, &command.Clip, &r);
            SDL_IntersectRect(&r, &output, &r);
        }
        if (command.What == Command::Kind::Words) {
            const SDL_Rect room = ToInt(SDL_FRect{box.x - box.h, box.y - box.h, box.w + 2.0f * box.h, 3.0f * box.h});
            SDL_IntersectRect(&room, &command.Clip, &r);
            SDL_IntersectRect(&r, &output, &r);
        }
        reach.push_back(r);
    }
    std::sort(reach.begin(), reach.end(), [](const SDL_Rect& a, const SDL_Rect& b) { return a.y < b.y; });
    std::vector<SDL_Rect> parts;
    for (const SDL_Rect& r : reach) {
        if (!parts.empty() && r.y <= parts.back().y + parts.back().h + LAYER_BAND_GAP) {
            SDL_UnionRect(&parts.back(), &r, &parts.back());
        } else {
            parts.push_back(r);
        }
    }
    bool allDrawn = true;
    if (!DrawLayerParts(layer, commands, from, to, parts, allDrawn)) {
        DropLayer(layer);
        m_layerUnsupported = true;
        return false;
    }
    // Nothing drawn where the motion shows: drawn as always (it costs nothing either way).
    if (layer.Bands.empty()) return false;
    layer.Span = span;
    const auto begin = commands.begin() + static_cast<std::ptrdiff_t>(from);
    layer.Plan.assign(begin, commands.begin() + static_cast<std::ptrdiff_t>(to));
    layer.Root = m_slideRoot;
    layer.Width = outputWidth;
    layer.Height = outputHeight;
    layer.Loads = m_sprites->LoadCount();
    layer.StandIn = !allDrawn;
    return true;
}

bool CanvasRenderer::DrawLayerParts(Layer& layer, const std::vector<Command>& commands, std::size_t from,
                                    std::size_t to, const std::vector<SDL_Rect>& parts, bool& allDrawn) {
    // Drawn on the output itself (the frame is drawn afresh after it), once over black and once over white: the
    // first gives each colour multiplied by how much the commands cover there, the difference between the two
    // how much that is. A picture to draw into would cost the renderer more memory than the layers themselves.
    std::vector<std::vector<Uint32>> dark(parts.size());
    for (const Uint8 ground : {Uint8{0}, Uint8{255}}) {
        SDL_RenderSetClipRect(m_renderer, nullptr);
        SDL_SetRenderDrawColor(m_renderer, ground, ground, ground, 255);
        SDL_RenderClear(m_renderer);
        const bool drawn = RunList(commands, from, to);
        for (std::size_t k = 0; k < parts.size(); ++k) {
            const SDL_Rect& span = parts[k];
            const int pitch = span.w * static_cast<int>(sizeof(Uint32));
            std::vector<Uint32>& pixels = dark[k];
            if (ground == 0) {
                allDrawn = drawn && allDrawn;
                pixels.resize(static_cast<std::size_t>(span.w) * static_cast<std::size_t>(span.h));
                if (SDL_RenderReadPixels(m_renderer, &span, SDL_PIXELFORMAT_ARGB8888, pixels.data(), pitch) != 0) {
                    return false;
                }
                continue;
            }
            std::vector<Uint32> light(static_cast<std::size_t>(span.w));
            for (int y = 0; y < span.h; ++y) {
                const SDL_Rect row{span.x, span.y + y, span.w, 1};
                if (SDL_RenderReadPixels(m_renderer, &row, SDL_PIXELFORMAT_ARGB8888, light.data(), pitch) != 0) {
                    return false;
                }
                Uint32* out = pixels.data() + static_cast<std::ptrdiff_t>(y) * span.w;
                for (int x = 0; x < span.w; ++x) {
                    const Uint32 black = out[x];
                    const Uint32 white = light[static_cast<std::size_t>(x)];
                    int shows = 0;
                    for (int shift = 0; shift < 24; shift += 8) {
                        shows = std::max(shows, static_cast<int>((white >> shift) & 0xFF) -
                                                    static_cast<int>((black >> shift) & 0xFF));
                    }
                    const auto a = static_cast<Uint32>(255 - std::clamp(shows, 0, 255));
                    if (a == 0) {
                        out[x] = 0;
                        continue;
                    }
                    // Divided back by how much it covers, the layer blends over the output as its parts did one by
                    // one.
                    const auto part = [a](Uint32 c) { return std::min<Uint32>(255, (c * 255 + a / 2) / a); };
                    out[x] = (a << 24) | (part((black >> 16) & 0xFF) << 16) | (part((black >> 8) & 0xFF) << 8) |
                             part(black & 0xFF);
                }
            }
        }
    }
    for (std::size_t k = 0; k < parts.size(); ++k) {
        if (!KeepBands(layer, dark[k], parts[k])) return false;
    }
    return true;
}

bool CanvasRenderer::KeepBands(Layer& layer, const std::vector<Uint32>& pixels, const SDL_Rect& span) {
    // Only the bands of rows the commands drew on are kept, each as wide as what was drawn in it: the rest
    // would be blended every frame for nothing.
    struct Band {
        int Top = 0, Bottom = 0, Left = 0, Right = 0;
    };
    std::vector<Band> bands;
    for (int y = 0; y < span.h; ++y) {
        const Uint32* row = pixels.data() + static_cast<std::ptrdiff_t>(y) * span.w;
        int left = -1;
        int right = -1;
        for (int x = 0; x < span.w; ++x) {
            if ((row[x] >> 24) == 0) continue;
            if (left < 0) left = x;
            right = x;
        }
        if (right < 0) continue;
        if (!bands.empty() && y - bands.back().Bottom <= LAYER_BAND_GAP) {
            Band& band = bands.back();
            band.Bottom = y;
            band.Left = std::min(band.Left, left);
            band.Right = std::max(band.Right, right);
        } else {
            bands.push_back(Band{y, y, left, right});
        }
    }
    const int pitch = span.w * static_cast<int>(sizeof(Uint32));
    for (const Band& band : bands) {
        const SDL_Rect rect{span.x + band.Left, span.y + band.Top, band.Right - band.Left + 1,
                            band.Bottom - band.Top + 1};
        SDL_Texture* texture =
            SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, rect.w, rect.h);
        const Uint32* first = pixels.data() + static_cast<std::ptrdiff_t>(band.Top) * span.w + band.Left;
        if (texture == nullptr || SDL_UpdateTexture(texture, nullptr, first, pitch) != 0) {
            if (texture != nullptr) SDL_DestroyTexture(texture);
            return false;
        }
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
        layer.Bands.emplace_back(texture, rect);
    }
    return true;
}

void CanvasRenderer::ShowLayer(const Layer& layer, float dx, float dy, Uint8 alpha, const SDL_Rect& clip) {
    SDL_RenderSetClipRect(m_renderer, &clip);
    for (const auto& [texture, rect] : layer.Bands) {
        const SDL_FRect target{static_cast<float>(rect.x) + dx, static_cast<float>(rect.y) + dy,
                               static_cast<float>(rect.w), static_cast<float>(rect.h)};
        SDL_SetTextureAlphaMod(texture, alpha);
        SDL_RenderCopyF(m_renderer, texture, nullptr, &target);
    }
    SDL_RenderSetClipRect(m_renderer, nullptr);
}

void CanvasRenderer::DropLayer(Layer& layer) {
    for (const auto& band : layer.Bands) SDL_DestroyTexture(band.first);
    layer.Bands.clear();
    layer.Plan.clear();
    layer.Root = nullptr;
}

void CanvasRenderer::DropLayers() {
    DropLayer(m_page);
    DropLayer(m_overlay);
    m_lastOverlay.clear();
}

void CanvasRenderer::Keep(std::size_t first) {
    std::swap(m_drawn, m_plan);
    m_drawnFirst = first;
    m_drawnLoads = m_sprites->LoadCount();
    m_valid = true;
}

void CanvasRenderer::Clear() {
    SDL_RenderSetClipRect(m_renderer, nullptr);
    SDL_SetRenderDrawColor(m_renderer, LETTERBOX.r, LETTERBOX.g, LETTERBOX.b, LETTERBOX.a);
    SDL_RenderClear(m_renderer);
}

bool CanvasRenderer::RunCommands(std::size_t from, std::size_t to) { return RunList(m_plan, from, to); }

bool CanvasRenderer::RunList(const std::vector<Command>& commands, std::size_t from, std::size_t to) {
    bool allDrawn = true;
    for (std::size_t i = from; i < to; ++i) {
        const Command& command = commands[i];
        SDL_RenderSetClipRect(m_renderer, &command.Clip);
        switch (command.What) {
            case Command::Kind::Picture:
            case Command::Kind::Rectangle: allDrawn = RunPicture(command) && allDrawn; break;
            case Command::Kind::Words:
                // A scaling motion stretches the text drawn at rest, so it is not set again every frame of it.
                m_texts->Draw(m_renderer, command.Words, command.Style, command.Box, m_viewport.Scale, command.Tint,
                              command.Stretch);
                break;
            case Command::Kind::Particles: RunParticles(command); break;
            case Command::Kind::Line: RunLine(command); break;
        }
    }
    SDL_RenderSetClipRect(m_renderer, nullptr);
    return allDrawn;
}

std::size_t CanvasRenderer::SharedWithDrawn(std::size_t first) const {
    std::size_t shared = 0;
    while (first + shared < m_plan.size() && m_drawnFirst + shared < m_drawn.size() &&
           m_plan[first + shared] == m_drawn[m_drawnFirst + shared]) {
        ++shared;
    }
    return shared;
}

bool CanvasRenderer::UnderlayHolds(std::size_t first, int outputWidth, int outputHeight) const {
    if (m_underlay == nullptr || m_underlayPlan.empty() || outputWidth != m_underlayWidth ||
        outputHeight != m_underlayHeight || m_plan.size() - first < m_underlayPlan.size()) {
        return false;
    }
    // A picture that stood in as a rectangle may be drawable now; one that was drawn draws the same again.
    if (m_underlayStandIn && m_sprites->LoadCount() != m_underlayLoads) return false;
    return std::equal(m_underlayPlan.begin(), m_underlayPlan.end(),
                      m_plan.begin() + static_cast<std::ptrdiff_t>(first));
}

void CanvasRenderer::KeepUnderlay(std::size_t first, std::size_t count, bool allDrawn, int outputWidth,
                                  int outputHeight) {
    if (m_underlayUnsupported) return;
    if (m_underlay == nullptr || m_underlayWidth != outputWidth || m_underlayHeight != outputHeight) {
        DropUnderlay();
        m_underlay =
            SDL_CreateTexture(m_renderer, m_outputFormat, SDL_TEXTUREACCESS_STREAMING, outputWidth, outputHeight);
        if (m_underlay == nullptr) {
            m_underlayUnsupported = true;
            return;
        }
        SDL_SetTextureBlendMode(m_underlay, SDL_BLENDMODE_NONE);
        SDL_SetTextureScaleMode(m_underlay, SDL_ScaleModeNearest);
        m_underlayWidth = outputWidth;
        m_underlayHeight = outputHeight;
    }
    void* pixels = nullptr;
    int pitch = 0;
    const SDL_Rect whole{0, 0, outputWidth, outputHeight};
    bool read = SDL_LockTexture(m_underlay, nullptr, &pixels, &pitch) == 0;
    read = read && SDL_RenderReadPixels(m_renderer, &whole, m_outputFormat, pixels, pitch) == 0;
    if (pixels != nullptr) SDL_UnlockTexture(m_underlay);
    if (!read) {
        DropUnderlay();
        m_underlayUnsupported = true;
        return;
    }
    const auto begin = m_plan.begin() + static_cast<std::ptrdiff_t>(first);
    m_underlayPlan.assign(begin, begin + static_cast<std::ptrdiff_t>(count));
    m_underlayStandIn = !allDrawn;
    m_underlayLoads = m_sprites->LoadCount();
}

void CanvasRenderer::CopyUnderlay(int outputWidth, int outputHeight) {
    // Cleared first where the output is smaller than what the renderer draws on.
    Clear();
    const SDL_Rect whole{0, 0, outputWidth, outputHeight};
    SDL_RenderCopy(m_renderer, m_underlay, nullptr, &whole);
}

void CanvasRenderer::DropUnderlay() {
    if (m_underlay != nullptr) SDL_DestroyTexture(m_underlay);
    m_underlay = nullptr;
    m_underlayWidth = 0;
    m_underlayHeight = 0;
    m_underlayPlan.clear();
}

double CanvasRenderer::Area(std::size_t from, std::size_t to) const {
    double area = 0.0;
    for (std::size_t i = from; i < to; ++i) {
        const Command& command = m_plan[i];
        const float x0 = std::max(command.Box.x, static_cast<float>(command.Clip.x));
        const float y0 = std::max(command.Box.y, static_cast<float>(command.Clip.y));
        const float x1 =
            std::min(command.Box.x + command.Box.w * command.Fill, static_cast<float>(command.Clip.x + command.Clip.w));
        const float y1 = std::min(command.Box.y + command.Box.h, static_cast<float>(command.Clip.y + command.Clip.h));
        if (x1 > x0 && y1 > y0) area += static_cast<double>(x1 - x0) * static_cast<double>(y1 - y0);
    }
    return area;
}

SDL_Texture* CanvasRenderer::PictureOf(const Command& command, SDL_Rect& part, SDL_FRect& target) const {
    if (!command.Picture) return nullptr;
    const SDL_FRect& box = command.Box;
    SDL_Rect source{};
    SDL_Texture* texture = m_sprites->Get(m_renderer, *command.Picture, static_cast<int>(std::ceil(box.w)),
                                          static_cast<int>(std::ceil(box.h)), &source);
    if (texture == nullptr) return nullptr;
    const float fill = command.Fill;
    part = source;
    part.w = std::max(1, static_cast<int>(std::lround(static_cast<float>(source.w) * fill)));
    target = box;
    target.w *= fill;  // filled images grow from the left
    if (command.PreserveAspect && source.w > 0 && source.h > 0) {
        float aspect = static_cast<float>(source.w) / static_cast<float>(source.h);
        if (box.w / box.h > aspect) {
            target.w = box.h * aspect * fill;
            target.x = box.x + (box.w - box.h * aspect) * 0.5f;
        } else {
            target.h = box.w / aspect;
            target.y = box.y + (box.h - target.h) * 0.5f;
        }
    }
    return texture;
}

bool CanvasRenderer::RunPicture(const Command& command) {
    const Color& color = command.Tint;
    SDL_Rect part{};
    SDL_FRect target{};
    if (SDL_Texture* texture = PictureOf(command, part, target)) {
        SDL_SetTextureColorMod(texture, ToByte(color.r), ToByte(color.g), ToByte(color.b));
        SDL_SetTextureAlphaMod(texture, ToByte(color.a));
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        SDL_RenderCopyF(m_renderer, texture, &part, &target);
        return true;
    }
    // No picture (or one that could not be drawn): a plain rectangle in the image's colour.
    SDL_FRect dst = command.Box;
    dst.w *= command.Fill;
    SDL_SetRenderDrawColor(m_renderer, ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a));
    SDL_RenderFillRectF(m_renderer, &dst);
    return command.What == Command::Kind::Rectangle;
}

void CanvasRenderer::RunParticles(const Command& command) {
    const SDL_FRect& box = command.Box;
    const float t = command.Progress;
    const Color& color = command.Tint;
    float cx = box.x + box.w * 0.5f;
    float cy = box.y + box.h * 0.5f;
    float reach = PARTICLE_REACH * m_viewport.Scale * command.Stretch * t;
    float size = PARTICLE_SIZE * m_viewport.Scale * command.Stretch * (1.0f - 0.6f * t);
    SDL_SetRenderDrawColor(m_renderer, ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a));
    for (int i = 0; i < command.Count; ++i) {
        float angle = 6.2831853f * static_cast<float>(i) / static_cast<float>(command.Count);
        SDL_FRect dot{cx + std::cos(angle) * reach - size * 0.5f, cy + std::sin(angle) * reach - size * 0.5f, size,
                      size};
        SDL_RenderFillRectF(m_renderer, &dot);
    }
}

void CanvasRenderer::RunLine(const Command& command) {
    const Color& c = command.Tint;
    const SDL_Color color{ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
    const float half = command.Width * 0.5f;
    std::vector<SDL_Vertex> vertices;
    vertices.reserve(command.Points.size() * 6);
    auto corner = [&vertices, &color](float x, float y) { vertices.push_back(SDL_Vertex{{x, y}, color, {0, 0}}); };
    for (std::size_t i = 1; i < command.Points.size(); ++i) {
        const SDL_FPoint a = command.Points[i - 1];
        const SDL_FPoint b = command.Points[i];
        const float dx = b.x - a.x;
        const float dy = b.y - a.y;
        const float length = std::sqrt(dx * dx + dy * dy);
        if (length <= 0.0f) continue;
        // Each segment is a band two triangles wide, reaching half a width past its ends so that the bands of
        // a bend meet without a notch.
        const float ux = dx / length * half;
        const float uy = dy / length * half;
        const float ax = a.x - ux;
        const float ay = a.y - uy;
        const float bx = b.x + ux;
        const float by = b.y + uy;
        corner(ax - uy, ay + ux);
        corner(bx - uy, by + ux);
        corner(bx + uy, by - ux);
        corner(ax - uy, ay + ux);
        corner(bx + uy, by - ux);
        corner(ax + uy, ay - ux);
    }
    if (!vertices.empty()) {
        SDL_RenderGeometry(m_renderer, nullptr, vertices.data(), static_cast<int>(vertices.size()), nullptr, 0);
    }
}

}  // namespace Engine
