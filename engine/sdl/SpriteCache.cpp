#include "engine/sdl/SpriteCache.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include <SDL_image.h>

#include "engine/Log.h"
#include "engine/ProcessState.h"
#include "engine/Sprite.h"

namespace Engine {

namespace {

// Whether SDL_image's PNG decoder has been started in this process.
bool g_imageLibraryStarted = false;

// SDL_image's IMG_Init and IMG_Quit do not nest, so one process-wide start is shared by every cache.
void StartImageLibrary() {
    if (g_imageLibraryStarted) return;
    g_imageLibraryStarted = true;
    if ((IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0) {
        Log::Warning(std::string("PNG pictures are unavailable: ") + IMG_GetError());
    }
    ProcessState::Register("SDL_image", [] {
        IMG_Quit();
        g_imageLibraryStarted = false;
    });
}

bool IsSvg(const std::string& file) {
    std::string ending = std::filesystem::path(file).extension().string();
    std::transform(ending.begin(), ending.end(), ending.begin(), [](unsigned char c) { return std::tolower(c); });
    return ending == ".svg";
}

int RoundUpToStep(int pixels) {
    const int step = SpriteCache::SIZE_STEP;
    return (std::max(pixels, 1) + step - 1) / step * step;
}

// A size in whole pixels, ignoring float noise just above a whole number (16 * 4.0000001 is 64, not 65).
int WholePixelsUp(double pixels) { return std::max(1, static_cast<int>(std::ceil(pixels - 0.01))); }

// A part of a picture given in the picture's own pixels, in the pixels of a texture drawn `scaleX` x `scaleY`
// times as large, kept inside the texture.
// A texture's size in pixels.
SDL_Point TextureSize(SDL_Texture* texture) {
    SDL_Point size{0, 0};
    SDL_QueryTexture(texture, nullptr, nullptr, &size.x, &size.y);
    return size;
}

SDL_Rect ScalePart(const Rect& part, double scaleX, double scaleY, int textureWidth, int textureHeight) {
    int left = static_cast<int>(std::lround(part.x * scaleX));
    int top = static_cast<int>(std::lround(part.y * scaleY));
    int right = static_cast<int>(std::lround((part.x + part.width) * scaleX));
    int bottom = static_cast<int>(std::lround((part.y + part.height) * scaleY));
    left = std::clamp(left, 0, textureWidth);
    top = std::clamp(top, 0, textureHeight);
    right = std::clamp(right, left, textureWidth);
    bottom = std::clamp(bottom, top, textureHeight);
    return SDL_Rect{left, top, right - left, bottom - top};
}

}  // namespace

std::size_t SpriteCache::KeyHash::operator()(const Key& key) const {
    std::size_t hash = std::hash<std::string>()(key.File);
    auto mix = [&hash](std::size_t value) { hash ^= value + 0x9e3779b97f4a7c15ULL + (hash << 6) + (hash >> 2); };
    mix(std::hash<const void*>()(key.Renderer));
    mix(std::hash<int>()(key.Width));
    mix(std::hash<int>()(key.Height));
    return hash;
}

SpriteCache::SpriteCache(std::size_t capacity) : m_capacity(std::max<std::size_t>(capacity, 1)) {}

SpriteCache::~SpriteCache() { Clear(); }

SDL_Texture* SpriteCache::Get(SDL_Renderer* renderer, const Sprite& sprite, int pixelWidth, int pixelHeight,
                              SDL_Rect* sourceRect) {
    if (renderer == nullptr || pixelWidth <= 0 || pixelHeight <= 0) return nullptr;
    if (m_failed.contains(sprite.GetFile())) return nullptr;
    StartImageLibrary();
    if (IsSvg(sprite.GetFile())) return GetSvg(renderer, sprite, pixelWidth, pixelHeight, sourceRect);
    return GetPng(renderer, sprite, sourceRect);
}

SDL_Texture* SpriteCache::GetSvg(SDL_Renderer* renderer, const Sprite& sprite, int pixelWidth, int pixelHeight,
                                 SDL_Rect* sourceRect) {
    NaturalSize natural;
    if (!SvgNaturalSize(sprite, natural)) return nullptr;
    const Rect part = sprite.WholeFile() ? Rect{0.0f, 0.0f, natural.Width, natural.Height} : sprite.GetPart();
    if (part.width <= 0.0f || part.height <= 0.0f) return nullptr;

    // SDL_image keeps the picture's proportions, so draw it at the larger of the two scales: a stretched
    // picture is then only ever scaled down by the renderer, never blurred up.
    double scale = std::max(RoundUpToStep(pixelWidth) / static_cast<double>(part.width),
                            RoundUpToStep(pixelHeight) / static_cast<double>(part.height));
    const double longest = std::max(natural.Width, natural.Height) * scale;
    if (longest > MAX_DRAWN_SIDE) scale *= MAX_DRAWN_SIDE / longest;
    const int drawWidth = std::min(WholePixelsUp(natural.Width * scale), MAX_DRAWN_SIDE);
    const int drawHeight = std::min(WholePixelsUp(natural.Height * scale), MAX_DRAWN_SIDE);

    Key key{renderer, sprite.GetFile(), drawWidth, drawHeight};
    SDL_Texture* texture = Find(key);
    if (texture == nullptr) {
        SDL_Surface* surface = DrawSvg(sprite, drawWidth, drawHeight);
        if (surface == nullptr) return nullptr;
        texture = MakeTexture(renderer, sprite, surface);
        if (texture == nullptr) return nullptr;
        ++m_loadCount;
        Insert(std::move(key), texture);
    }
    if (sourceRect != nullptr) {
        SDL_Point size = TextureSize(texture);
        *sourceRect = ScalePart(part, size.x / static_cast<double>(natural.Width),
                                size.y / static_cast<double>(natural.Height), size.x, size.y);
    }
    return texture;
}

SDL_Texture* SpriteCache::GetPng(SDL_Renderer* renderer, const Sprite& sprite, SDL_Rect* sourceRect) {
    Key key{renderer, sprite.GetFile(), 0, 0};
    SDL_Texture* texture = Find(key);
    if (texture == nullptr) {
        SDL_Surface* surface = IMG_Load(sprite.GetFile().c_str());
        if (surface == nullptr) {
            ReportFailure(sprite, IMG_GetError());
            return nullptr;
        }
        texture = MakeTexture(renderer, sprite, surface);
        if (texture == nullptr) return nullptr;
        ++m_loadCount;
        Insert(std::move(key), texture);
    }
    if (sourceRect != nullptr) {
        SDL_Point size = TextureSize(texture);
        *sourceRect =
            sprite.WholeFile() ? SDL_Rect{0, 0, size.x, size.y} : ScalePart(sprite.GetPart(), 1.0, 1.0, size.x, size.y);
    }
    return texture;
}

SDL_Texture* SpriteCache::Find(const Key& key) {
    auto found = m_index.find(key);
    if (found == m_index.end()) return nullptr;
    m_entries.splice(m_entries.begin(), m_entries, found->second);
    return found->second->Texture;
}

void SpriteCache::Insert(Key key, SDL_Texture* texture) {
    m_entries.push_front(Entry{std::move(key), texture});
    m_index[m_entries.front().Id] = m_entries.begin();
    while (m_entries.size() > m_capacity) {
        Entry& oldest = m_entries.back();
        SDL_DestroyTexture(oldest.Texture);
        m_index.erase(oldest.Id);
        m_entries.pop_back();
    }
}

bool SpriteCache::SvgNaturalSize(const Sprite& sprite, NaturalSize& size) {
    auto known = m_svgSizes.find(sprite.GetFile());
    if (known != m_svgSizes.end()) {
        size = known->second;
        return true;
    }
    // Drawing it at its own size is the only way SDL_image tells the size.
    SDL_Surface* surface = DrawSvg(sprite, 0, 0);
    if (surface == nullptr) return false;
    size = NaturalSize{static_cast<float>(surface->w), static_cast<float>(surface->h)};
    SDL_FreeSurface(surface);
    m_svgSizes.emplace(sprite.GetFile(), size);
    return true;
}

SDL_Surface* SpriteCache::DrawSvg(const Sprite& sprite, int width, int height) {
    std::ifstream in(sprite.GetFile(), std::ios::binary);
    if (!in) {
        ReportFailure(sprite, "the file cannot be opened");
        return nullptr;
    }
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // SDL_image leaks what it parsed from a file that is no picture, so it only gets files that look like one.
    if (text.find("<svg") == std::string::npos) {
        ReportFailure(sprite, "no <svg> element");
        return nullptr;
    }
    SDL_RWops* source = SDL_RWFromConstMem(text.data(), static_cast<int>(text.size()));
    SDL_Surface* surface = source != nullptr ? IMG_LoadSizedSVG_RW(source, width, height) : nullptr;
    if (source != nullptr) SDL_RWclose(source);
    if (surface == nullptr) ReportFailure(sprite, IMG_GetError());
    return surface;
}

SDL_Texture* SpriteCache::MakeTexture(SDL_Renderer* renderer, const Sprite& sprite, SDL_Surface* surface) {
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
    SDL_FreeSurface(surface);
    if (texture == nullptr) {
        ReportFailure(sprite, SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    return texture;
}

void SpriteCache::ReportFailure(const Sprite& sprite, const char* error) {
    if (!m_failed.insert(sprite.GetFile()).second) return;
    std::error_code ignored;
    const bool exists = std::filesystem::exists(sprite.GetFile(), ignored);
    Log::Warning(
        "Picture '" + sprite.GetPath() + "' is drawn as a plain rectangle: " +
        (exists ? sprite.GetFile() + " could not be read (" + error + ")" : "there is no file " + sprite.GetFile()));
}

void SpriteCache::Clear() {
    for (Entry& entry : m_entries) SDL_DestroyTexture(entry.Texture);
    m_entries.clear();
    m_index.clear();
    m_svgSizes.clear();
    m_failed.clear();
}

void SpriteCache::Clear(SDL_Renderer* renderer) {
    for (auto entry = m_entries.begin(); entry != m_entries.end();) {
        if (entry->Id.Renderer != renderer) {
            ++entry;
            continue;
        }
        SDL_DestroyTexture(entry->Texture);
        m_index.erase(entry->Id);
        entry = m_entries.erase(entry);
    }
}

}  // namespace Engine
