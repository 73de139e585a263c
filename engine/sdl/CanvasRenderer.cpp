#include "engine/sdl/CanvasRenderer.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <unordered_set>

#include "engine/Animation.h"
#include "engine/Animator.h"
#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/ParticleSystem.h"
#include "engine/PointerHandler.h"
#include "engine/ScrollRect.h"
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

SDL_FRect Intersect(const SDL_FRect& a, const SDL_FRect& b) {
    float x0 = std::max(a.x, b.x);
    float y0 = std::max(a.y, b.y);
    float x1 = std::min(a.x + a.w, b.x + b.w);
    float y1 = std::min(a.y + a.h, b.y + b.h);
    return SDL_FRect{x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

bool Contains(const SDL_FRect& r, float x, float y) { return x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h; }

SDL_Rect ToInt(const SDL_FRect& r) {
    int x0 = static_cast<int>(std::floor(r.x));
    int y0 = static_cast<int>(std::floor(r.y));
    int x1 = static_cast<int>(std::ceil(r.x + r.w));
    int y1 = static_cast<int>(std::ceil(r.y + r.h));
    return SDL_Rect{x0, y0, x1 - x0, y1 - y0};
}

Uint8 ToByte(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

// Button tints by the graphic they colour, and the viewports that clip, gathered once a frame.
struct FrameFacts {
    std::unordered_map<const Graphic*, Color> tints;
    std::unordered_set<const RectTransform*> clippers;
};

FrameFacts g_facts;

}  // namespace

CanvasViewport CanvasViewport::Fit(int outputWidth, int outputHeight, Vector2 canvasSize) {
    CanvasViewport v;
    v.Scale = std::min(outputWidth / canvasSize.x, outputHeight / canvasSize.y);
    v.OffsetX = (outputWidth - canvasSize.x * v.Scale) * 0.5f;
    v.OffsetY = (outputHeight - canvasSize.y * v.Scale) * 0.5f;
    return v;
}

Vector2 CanvasViewport::ToPixels(Vector2 p, Vector2 canvasSize) const {
    return {OffsetX + (p.x + canvasSize.x * 0.5f) * Scale, OffsetY + (canvasSize.y * 0.5f - p.y) * Scale};
}

Vector2 CanvasViewport::ToCanvas(Vector2 p, Vector2 canvasSize) const {
    return {(p.x - OffsetX) / Scale - canvasSize.x * 0.5f, canvasSize.y * 0.5f - (p.y - OffsetY) / Scale};
}

Rect CanvasRenderer::Pose::Apply(Rect r) const {
    return Rect{r.x * Scale + Translate.x, r.y * Scale + Translate.y, r.width * Scale, r.height * Scale};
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
    m_hits.clear();
    g_facts.tints.clear();
    g_facts.clippers.clear();
    for (Component* c : World::Instance().AllComponents()) {
        if (auto* button = dynamic_cast<Button*>(c)) {
            if (Graphic* target = button->GetTargetGraphic()) g_facts.tints[target] = button->CurrentTint();
        } else if (auto* scroll = dynamic_cast<ScrollRect*>(c)) {
            g_facts.clippers.insert(scroll->GetViewport());
        }
    }

    SDL_RenderSetClipRect(m_renderer, nullptr);
    SDL_SetRenderDrawColor(m_renderer, LETTERBOX.r, LETTERBOX.g, LETTERBOX.b, LETTERBOX.a);
    SDL_RenderClear(m_renderer);
    SDL_FRect whole = ToPixels(Rect{-canvas.x * 0.5f, -canvas.y * 0.5f, canvas.x, canvas.y});

    // Canvases in order of their sorting order; roots of equal order keep the scene's order.
    std::vector<GameObject*> roots = World::Instance().Roots();
    auto order = [](GameObject* o) {
        auto* canvasComponent = o->GetComponent<Canvas>();
        return canvasComponent != nullptr ? canvasComponent->GetSortingOrder() : 0;
    };
    std::stable_sort(roots.begin(), roots.end(), [&](GameObject* a, GameObject* b) { return order(a) < order(b); });
    for (GameObject* root : roots) DrawObject(*root, Pose{}, whole);
    SDL_RenderSetClipRect(m_renderer, nullptr);
}

void CanvasRenderer::DrawObject(GameObject& object, Pose pose, const SDL_FRect& parentClip) {
    if (!object.ActiveSelf() || object.IsBeingDestroyed()) return;
    RectTransform& transform = object.GetTransform();
    Rect canvasRect = transform.GetCanvasRect();

    // An animator or a clip playing on this object moves, scales and fades it with everything below it.
    Tween::Pose motion;
    if (auto* animator = object.GetComponent<Animator>(); animator != nullptr && animator->IsActiveAndEnabled()) {
        motion = animator->CurrentPose();
    } else if (auto* animation = object.GetComponent<Animation>(); animation != nullptr && animation->IsActiveAndEnabled()) {
        motion = animation->CurrentPose();
    }
    // The motion scales about the object's centre as already placed, then moves it.
    Rect placed = pose.Apply(canvasRect);
    Vector2 centre{placed.x + placed.width * 0.5f, placed.y + placed.height * 0.5f};
    pose.Scale *= motion.Scale;
    pose.Translate = pose.Translate * motion.Scale + centre * (1.0f - motion.Scale) + motion.Offset;
    pose.Alpha *= motion.Alpha;

    SDL_FRect box = ToPixels(pose.Apply(canvasRect));
    SDL_FRect clip = parentClip;
    if (g_facts.clippers.count(&transform) != 0) clip = Intersect(clip, box);
    SDL_Rect clipPixels = ToInt(clip);
    SDL_RenderSetClipRect(m_renderer, &clipPixels);

    DrawImage(object, box, pose);
    DrawText(object, box, pose);
    DrawParticles(object, box, pose);

    if (auto* graphic = object.GetComponent<Graphic>();
        graphic != nullptr && graphic->GetRaycastTarget() && graphic->IsActiveAndEnabled()) {
        m_hits.push_back({box, clip, Ref<GameObject>(&object)});
    }
    for (GameObject* child : object.GetChildren()) DrawObject(*child, pose, clip);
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
            part.w = std::max(1, static_cast<int>(std::lround(source.w * fill)));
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
        SDL_FRect dot{cx + std::cos(angle) * reach - size * 0.5f, cy + std::sin(angle) * reach - size * 0.5f, size, size};
        SDL_RenderFillRectF(m_renderer, &dot);
    }
}

GameObject* CanvasRenderer::HitTest(float pixelX, float pixelY) const {
    for (auto it = m_hits.rbegin(); it != m_hits.rend(); ++it) {
        if (!Contains(it->Area, pixelX, pixelY) || !Contains(it->Clip, pixelX, pixelY)) continue;
        // The topmost widget takes the pointer; the first object from it upwards with a handler acts on it.
        for (GameObject* o = it->Target.Get(); o != nullptr; o = o->GetParent()) {
            for (const auto& c : o->Components()) {
                if (dynamic_cast<PointerHandler*>(c.get()) != nullptr) return o;
            }
        }
        return nullptr;
    }
    return nullptr;
}

}  // namespace Engine
