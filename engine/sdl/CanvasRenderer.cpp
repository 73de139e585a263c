#include "engine/sdl/CanvasRenderer.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/ParticleSystem.h"
#include "engine/Text.h"
#include "engine/World.h"
#include "engine/sdl/FontLibrary.h"
#include "engine/sdl/SpriteCache.h"
#include "engine/sdl/TextRenderer.h"

namespace Engine {

namespace {

// The colour the area around the canvas is cleared to (the bars of a window of another shape).
constexpr SDL_Color LETTERBOX{0, 0, 0, 255};
// Particles fly this far (canvas units) over their burst and start this big.
constexpr float PARTICLE_REACH = 220.0f;
constexpr float PARTICLE_SIZE = 18.0f;

SDL_Rect ToInt(const SDL_FRect& r) {
    int x0 = static_cast<int>(std::floor(r.x));
    int y0 = static_cast<int>(std::floor(r.y));
    int x1 = static_cast<int>(std::ceil(r.x + r.w));
    int y1 = static_cast<int>(std::ceil(r.y + r.h));
    return SDL_Rect{x0, y0, x1 - x0, y1 - y0};
}

Uint8 ToByte(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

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

CanvasRenderer::CanvasRenderer(SDL_Renderer* renderer, FontLibrary& fonts)
    : m_renderer(renderer), m_texts(std::make_unique<TextRenderer>(fonts)), m_sprites(std::make_unique<SpriteCache>()) {
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
}

CanvasRenderer::~CanvasRenderer() = default;

SDL_FRect CanvasRenderer::ToPixels(Rect r) const {
    Vector2 canvas = RectTransform::GetRootSize();
    Vector2 topLeft = m_viewport.ToPixels({r.x, r.y + r.height}, canvas);
    return SDL_FRect{topLeft.x, topLeft.y, r.width * m_viewport.Scale, r.height * m_viewport.Scale};
}

Color CanvasRenderer::TintFor(GameObject& object) const {
    auto* graphic = object.GetComponent<Graphic>();
    auto it = graphic != nullptr ? g_facts.tints.find(graphic) : g_facts.tints.end();
    return it != g_facts.tints.end() ? it->second : Color::White();
}

void CanvasRenderer::Draw(int outputWidth, int outputHeight) {
    Vector2 canvas = RectTransform::GetRootSize();
    m_viewport = CanvasViewport::Fit(outputWidth, outputHeight, canvas);
    g_facts.tints.clear();
    for (Component* c : World::Instance().AllComponents()) {
        if (auto* button = dynamic_cast<Button*>(c)) {
            if (Graphic* target = button->GetTargetGraphic()) g_facts.tints[target] = button->CurrentTint();
        }
    }

    SDL_RenderSetClipRect(m_renderer, nullptr);
    SDL_SetRenderDrawColor(m_renderer, LETTERBOX.r, LETTERBOX.g, LETTERBOX.b, LETTERBOX.a);
    SDL_RenderClear(m_renderer);
    CanvasWalk::Visit(
        [this](GameObject& object, const CanvasWalk::Placement& placement) { DrawObject(object, placement); });
    SDL_RenderSetClipRect(m_renderer, nullptr);
}

void CanvasRenderer::DrawObject(GameObject& object, const CanvasWalk::Placement& placement) {
    SDL_FRect box = ToPixels(placement.Box);
    SDL_Rect clipPixels = ToInt(ToPixels(placement.Clip));
    SDL_RenderSetClipRect(m_renderer, &clipPixels);
    DrawImage(object, box, placement.Motion);
    DrawText(object, box, placement.Motion);
    DrawParticles(object, box, placement.Motion);
}

void CanvasRenderer::DrawImage(GameObject& object, const SDL_FRect& box, const Pose& pose) {
    auto* image = object.GetComponent<Image>();
    if (image == nullptr || !image->IsActiveAndEnabled() || box.w <= 0.0f || box.h <= 0.0f) return;
    Color color = image->GetColor() * TintFor(object);
    color.a *= pose.Alpha;
    if (color.a <= 0.0f) return;
    float fill = image->GetImageType() == ImageType::Filled ? image->GetFillAmount() : 1.0f;
    if (fill <= 0.0f) return;
    SDL_FRect dst = box;
    dst.w *= fill;  // filled images grow from the left

    if (const auto& sprite = image->GetSprite()) {
        SDL_Rect source{};
        SDL_Texture* texture = m_sprites->Get(m_renderer, *sprite, static_cast<int>(std::ceil(box.w)),
                                              static_cast<int>(std::ceil(box.h)), &source);
        if (texture != nullptr) {
            SDL_Rect part = source;
            part.w = std::max(1, static_cast<int>(std::lround(static_cast<float>(source.w) * fill)));
            SDL_FRect target = dst;
            if (image->GetPreserveAspect() && source.w > 0 && source.h > 0) {
                float aspect = static_cast<float>(source.w) / static_cast<float>(source.h);
                if (box.w / box.h > aspect) {
                    target.w = box.h * aspect * fill;
                    target.x = box.x + (box.w - box.h * aspect) * 0.5f;
                } else {
                    target.h = box.w / aspect;
                    target.y = box.y + (box.h - target.h) * 0.5f;
                }
            }
            SDL_SetTextureColorMod(texture, ToByte(color.r), ToByte(color.g), ToByte(color.b));
            SDL_SetTextureAlphaMod(texture, ToByte(color.a));
            SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
            SDL_RenderCopyF(m_renderer, texture, &part, &target);
            return;
        }
    }
    // No picture (or one that could not be drawn): a plain rectangle in the image's colour.
    SDL_SetRenderDrawColor(m_renderer, ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a));
    SDL_RenderFillRectF(m_renderer, &dst);
}

void CanvasRenderer::DrawText(GameObject& object, const SDL_FRect& box, const Pose& pose) {
    auto* text = object.GetComponent<Text>();
    if (text == nullptr || !text->IsActiveAndEnabled() || text->GetText().empty()) return;
    Color tint = TintFor(object);
    tint.a *= pose.Alpha;
    if (tint.a <= 0.0f) return;
    // A scaling motion stretches the text drawn at rest, so it is not set again every frame of the motion.
    m_texts->Draw(m_renderer, text->GetText(), TextStyle::From(*text), box, m_viewport.Scale, tint, pose.Scale);
}

void CanvasRenderer::DrawParticles(GameObject& object, const SDL_FRect& box, const Pose& pose) {
    auto* particles = object.GetComponent<ParticleSystem>();
    if (particles == nullptr || !particles->IsActiveAndEnabled() || !particles->IsPlaying()) return;
    float t = particles->GetDuration() > 0.0f ? particles->GetTime() / particles->GetDuration() : 1.0f;
    Color color = particles->GetColor();
    color.a *= (1.0f - t) * pose.Alpha;
    float cx = box.x + box.w * 0.5f;
    float cy = box.y + box.h * 0.5f;
    float reach = PARTICLE_REACH * m_viewport.Scale * pose.Scale * t;
    float size = PARTICLE_SIZE * m_viewport.Scale * pose.Scale * (1.0f - 0.6f * t);
    SDL_SetRenderDrawColor(m_renderer, ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a));
    int count = std::max(1, particles->GetCount());
    for (int i = 0; i < count; ++i) {
        float angle = 6.2831853f * static_cast<float>(i) / static_cast<float>(count);
        SDL_FRect dot{cx + std::cos(angle) * reach - size * 0.5f, cy + std::sin(angle) * reach - size * 0.5f, size,
                      size};
        SDL_RenderFillRectF(m_renderer, &dot);
    }
}

}  // namespace Engine
