#include "engine/sdl/SpriteCache.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include <SDL_image.h>

#include "engine/Log.h"
#include "engine/ProcessState.h"
#include "engine/Sprite.h"
#include "engine/sdl/PictureFileCache.h"
#include "engine/sdl/TextureOpacity.h"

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

// The milliseconds since SDL started, which the cache ages its textures by.
std::uint64_t SdlTicks() { return SDL_GetTicks64(); }

// A side of an SVG in pixels, when it is a whole positive number: other sizes are left to SDL_image's rounding.
std::optional<float> WholeSide(double pixels) {
    if (!(pixels > 0.0) || pixels > 1e6 || pixels != std::floor(pixels)) return std::nullopt;
    return static_cast<float>(pixels);
}

// A length of an SVG's root element: a number alone or with "px", nothing around it; nothing for other units
// (which SDL_image converts at its own resolution) and anything else, which is left to SDL_image to read.
std::optional<float> WholePixels(std::string_view value) {
    if (value.ends_with("px")) value.remove_suffix(2);
    double number = 0.0;
    const char* end = value.data() + value.size();
    auto [next, error] = std::from_chars(value.data(), end, number);
    if (error != std::errc() || next != end) return std::nullopt;
    return WholeSide(number);
}

// The four numbers of a viewBox ("0 0 120 80", commas allowed between them); nothing when it is not that.
std::optional<Rect> ViewBox(std::string_view value) {
    double numbers[4] = {};
    for (double& number : numbers) {
        while (!value.empty() && (std::isspace(static_cast<unsigned char>(value.front())) || value.front() == ',')) {
            value.remove_prefix(1);
        }
        auto [next, error] = std::from_chars(value.data(), value.data() + value.size(), number);
        if (error != std::errc()) return std::nullopt;
        value.remove_prefix(static_cast<std::size_t>(next - value.data()));
    }
    for (char c : value) {
        if (!std::isspace(static_cast<unsigned char>(c))) return std::nullopt;
    }
    return Rect{static_cast<float>(numbers[0]), static_cast<float>(numbers[1]), static_cast<float>(numbers[2]),
                static_cast<float>(numbers[3])};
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

SpriteCache::SpriteCache(std::size_t capacity, std::size_t byteBudget)
    : m_capacity(std::max<std::size_t>(capacity, 1)), m_byteBudget(byteBudget), m_clock(&SdlTicks) {}

void SpriteCache::SetClock(std::uint64_t (*clock)()) {
    m_clock = clock != nullptr ? clock : &SdlTicks;
    m_lastTick = 0;
}

bool SpriteCache::ReadSvgSize(std::string_view text, float& width, float& height) {
    // The root element: the first "<svg" that is a whole tag name.
    std::size_t start = 0;
    for (;; ++start) {
        start = text.find("<svg", start);
        if (start == std::string_view::npos) return false;
        const std::size_t after = start + 4;
        if (after < text.size() &&
            (std::isspace(static_cast<unsigned char>(text[after])) || text[after] == '>' || text[after] == '/')) {
            break;
        }
    }
    const std::size_t close = text.find('>', start);
    if (close == std::string_view::npos) return false;
    std::string_view tag = text.substr(start + 4, close - start - 4);

    std::optional<std::string_view> widthText, heightText, viewBoxText;
    while (!tag.empty()) {
        const std::size_t equals = tag.find('=');
        if (equals == std::string_view::npos) break;
        std::string_view name = tag.substr(0, equals);
        while (!name.empty() && std::isspace(static_cast<unsigned char>(name.back()))) name.remove_suffix(1);
        const std::size_t space = name.find_last_of(" \t\r\n");
        if (space != std::string_view::npos) name.remove_prefix(space + 1);
        std::size_t quote = equals + 1;
        while (quote < tag.size() && std::isspace(static_cast<unsigned char>(tag[quote]))) ++quote;
        if (quote >= tag.size() || (tag[quote] != '"' && tag[quote] != '\'')) return false;
        const std::size_t end = tag.find(tag[quote], quote + 1);
        if (end == std::string_view::npos) return false;
        const std::string_view value = tag.substr(quote + 1, end - quote - 1);
        if (name == "width") widthText = value;
        if (name == "height") heightText = value;
        if (name == "viewBox") viewBoxText = value;
        tag.remove_prefix(end + 1);
    }

    // Each side on its own, as SDL_image takes it: the attribute, else the viewBox's. An attribute in other
    // units is left to SDL_image.
    const std::optional<Rect> box = viewBoxText ? ViewBox(*viewBoxText) : std::nullopt;
    auto side = [&](const std::optional<std::string_view>& attribute, float fromBox) -> std::optional<float> {
        if (attribute) return WholePixels(*attribute);
        if (!box) return std::nullopt;
        return WholeSide(fromBox);
    };
    const std::optional<float> w = side(widthText, box ? box->width : 0.0f);
    const std::optional<float> h = side(heightText, box ? box->height : 0.0f);
    if (!w || !h) return false;
    width = *w;
    height = *h;
    return true;
}

SpriteCache::~SpriteCache() { Clear(); }

void SpriteCache::UsePictureFiles(std::function<std::filesystem::path()> folder, double minDrawMs) {
    m_pictureFolder = std::move(folder);
    m_pictureFiles.reset();
    m_pictureFileMs = minDrawMs;
}

SDL_Texture* SpriteCache::Get(SDL_Renderer* renderer, const Sprite& sprite, int pixelWidth, int pixelHeight,
                              SDL_Rect* sourceRect) {
    if (renderer == nullptr || pixelWidth <= 0 || pixelHeight <= 0) return nullptr;
    if (m_failed.contains(sprite.GetFile())) return nullptr;
    const std::uint64_t tick = m_clock();
    if (m_lastTick != 0 && tick > m_lastTick) m_drawingTime += std::min(tick - m_lastTick, MAX_STEP_MS);
    m_lastTick = tick;
    StartImageLibrary();
    SDL_Texture* texture = IsSvg(sprite.GetFile()) ? GetSvg(renderer, sprite, pixelWidth, pixelHeight, sourceRect)
                                                   : GetPng(renderer, sprite, sourceRect);
    // After the look-up, so the texture just asked for counts as on screen.
    Trim();
    return texture;
}

bool SpriteCache::SvgDrawSize(const Sprite& sprite, int pixelWidth, int pixelHeight, NaturalSize& natural, Rect& part,
                              int& drawWidth, int& drawHeight) {
    if (!SvgNaturalSize(sprite, natural)) return false;
    part = sprite.WholeFile() ? Rect{0.0f, 0.0f, natural.Width, natural.Height} : sprite.GetPart();
    if (part.width <= 0.0f || part.height <= 0.0f) return false;

    // SDL_image keeps the picture's proportions, so draw it at the larger of the two scales: a stretched
    // picture is then only ever scaled down by the renderer, never blurred up.
    double scale = std::max(RoundUpToStep(pixelWidth) / static_cast<double>(part.width),
                            RoundUpToStep(pixelHeight) / static_cast<double>(part.height));
    const double longest = std::max(natural.Width, natural.Height) * scale;
    if (longest > MAX_DRAWN_SIDE) scale *= MAX_DRAWN_SIDE / longest;
    drawWidth = std::min(WholePixelsUp(natural.Width * scale), MAX_DRAWN_SIDE);
    drawHeight = std::min(WholePixelsUp(natural.Height * scale), MAX_DRAWN_SIDE);
    return true;
}

SDL_Texture* SpriteCache::GetSvg(SDL_Renderer* renderer, const Sprite& sprite, int pixelWidth, int pixelHeight,
                                 SDL_Rect* sourceRect) {
    NaturalSize natural;
    Rect part;
    int drawWidth = 0;
    int drawHeight = 0;
    if (!SvgDrawSize(sprite, pixelWidth, pixelHeight, natural, part, drawWidth, drawHeight)) return nullptr;

    Key key{renderer, sprite.GetFile(), drawWidth, drawHeight};
    SDL_Texture* texture = Find(key);
    if (texture == nullptr) {
        const std::optional<std::string> text = ReadSvg(sprite);
        if (!text) return nullptr;
        SDL_Surface* surface = DrawSvg(sprite, *text, drawWidth, drawHeight);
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

bool SpriteCache::Prepare(SDL_Renderer* renderer, const Sprite& sprite, int pixelWidth, int pixelHeight) {
    if (renderer == nullptr || pixelWidth <= 0 || pixelHeight <= 0 || !IsSvg(sprite.GetFile()) ||
        m_failed.contains(sprite.GetFile()) || m_entries.size() >= m_capacity) {
        return false;
    }
    StartImageLibrary();
    NaturalSize natural;
    Rect part;
    int drawWidth = 0;
    int drawHeight = 0;
    if (!SvgDrawSize(sprite, pixelWidth, pixelHeight, natural, part, drawWidth, drawHeight)) return false;
    Key key{renderer, sprite.GetFile(), drawWidth, drawHeight};
    const std::size_t bytes = static_cast<std::size_t>(drawWidth) * static_cast<std::size_t>(drawHeight) * 4;
    // Once each (a picture let go since is drawn again only when its page shows it), and none so large that a
    // few would fill the budget.
    if (bytes > m_byteBudget / PREPARED_SHARE || m_index.contains(key) || m_prepared.contains(key)) return false;
    if (!MakeRoom(bytes)) return false;
    m_prepared.insert(key);
    const std::optional<std::string> text = ReadSvg(sprite);
    if (!text) return false;
    SDL_Surface* surface = DrawSvg(sprite, *text, drawWidth, drawHeight);
    if (surface == nullptr) return false;
    SDL_Texture* texture = MakeTexture(renderer, sprite, surface);
    if (texture == nullptr) return false;
    // Not counted as a load: no frame drawn so far showed it, so none would draw differently now.
    Insert(std::move(key), texture);
    m_entries.front().Prepared = true;
    return true;
}

bool SpriteCache::MakeRoom(std::size_t bytes) {
    // The least recently drawn pictures of pages left behind go first; what is on screen, or was drawn ahead
    // of time itself, stays.
    auto next = m_entries.end();
    while (m_bytes + bytes > m_byteBudget && next != m_entries.begin()) {
        const auto entry = std::prev(next);
        if (entry->Prepared || entry->ShownMark == m_shownMark) {
            next = entry;
        } else {
            Evict(entry);
        }
    }
    return m_bytes + bytes <= m_byteBudget;
}

void SpriteCache::BeginShown() { ++m_shownMark; }

void SpriteCache::MarkShown(SDL_Renderer* renderer, const Sprite& sprite, int pixelWidth, int pixelHeight) {
    Key key{renderer, sprite.GetFile(), 0, 0};
    if (IsSvg(sprite.GetFile())) {
        NaturalSize natural;
        Rect part;
        if (pixelWidth <= 0 || pixelHeight <= 0 || !m_svgSizes.contains(sprite.GetFile()) ||
            !SvgDrawSize(sprite, pixelWidth, pixelHeight, natural, part, key.Width, key.Height)) {
            return;
        }
    }
    if (auto found = m_index.find(key); found != m_index.end()) found->second->ShownMark = m_shownMark;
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
    found->second->UsedAt = m_drawingTime;
    found->second->Prepared = false;
    return found->second->Texture;
}

void SpriteCache::Insert(Key key, SDL_Texture* texture) {
    const SDL_Point size = TextureSize(texture);
    const std::size_t bytes = static_cast<std::size_t>(size.x) * static_cast<std::size_t>(size.y) * 4;
    m_entries.push_front(Entry{std::move(key), texture, bytes, m_drawingTime});
    m_index[m_entries.front().Id] = m_entries.begin();
    m_bytes += bytes;
    while (m_entries.size() > m_capacity) Evict(std::prev(m_entries.end()));
}

void SpriteCache::Evict(std::list<Entry>::iterator entry) {
    SDL_DestroyTexture(entry->Texture);
    m_bytes -= entry->Bytes;
    m_index.erase(entry->Id);
    m_entries.erase(entry);
}

void SpriteCache::Trim() {
    const std::uint64_t now = m_drawingTime;
    // Most recently drawn first, so what can go is at the end: what no shown page has drawn for a while, then,
    // over the budget, whatever is not on screen now.
    while (!m_entries.empty()) {
        const std::uint64_t idle = now - std::min(now, m_entries.back().UsedAt);
        if (idle < IDLE_MS && (m_bytes <= m_byteBudget || idle < IN_USE_MS)) break;
        Evict(std::prev(m_entries.end()));
    }
}

bool SpriteCache::SvgNaturalSize(const Sprite& sprite, NaturalSize& size) {
    auto known = m_svgSizes.find(sprite.GetFile());
    if (known != m_svgSizes.end()) {
        size = known->second;
        return true;
    }
    const std::optional<std::string> text = ReadSvg(sprite);
    if (!text) return false;
    if (!ReadSvgSize(*text, size.Width, size.Height)) {
        // The file gives no size SDL_image would take as it is: drawing it at its own size tells.
        SDL_Surface* surface = DrawSvg(sprite, *text, 0, 0);
        if (surface == nullptr) return false;
        size = NaturalSize{static_cast<float>(surface->w), static_cast<float>(surface->h)};
        SDL_FreeSurface(surface);
    }
    m_svgSizes.emplace(sprite.GetFile(), size);
    return true;
}

std::optional<std::string> SpriteCache::ReadSvg(const Sprite& sprite) {
    std::ifstream in(sprite.GetFile(), std::ios::binary);
    if (!in) {
        ReportFailure(sprite, "the file cannot be opened");
        return std::nullopt;
    }
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // SDL_image leaks what it parsed from a file that is no picture, so it only gets files that look like one.
    if (text.find("<svg") == std::string::npos) {
        ReportFailure(sprite, "no <svg> element");
        return std::nullopt;
    }
    return text;
}

SDL_Surface* SpriteCache::DrawSvg(const Sprite& sprite, const std::string& text, int width, int height) {
    const bool sized = width > 0 && height > 0;
    if (sized && m_pictureFolder) {
        if (!m_pictureFiles) m_pictureFiles = std::make_unique<PictureFileCache>(m_pictureFolder());
        if (SDL_Surface* kept = m_pictureFiles->Read(text, width, height)) return kept;
    }
    ++m_drawCount;
    const Uint64 start = SDL_GetPerformanceCounter();
    SDL_RWops* source = SDL_RWFromConstMem(text.data(), static_cast<int>(text.size()));
    SDL_Surface* surface = source != nullptr ? IMG_LoadSizedSVG_RW(source, width, height) : nullptr;
    if (source != nullptr) SDL_RWclose(source);
    if (surface == nullptr) {
        ReportFailure(sprite, IMG_GetError());
        return nullptr;
    }
    // Only pictures slow to draw are worth a file: reading a small one costs about what drawing it does.
    const double drawMs = static_cast<double>(SDL_GetPerformanceCounter() - start) * 1000.0 /
                          static_cast<double>(SDL_GetPerformanceFrequency());
    if (sized && m_pictureFiles && drawMs >= m_pictureFileMs) m_pictureFiles->Write(text, width, height, *surface);
    return surface;
}

SDL_Texture* SpriteCache::MakeTexture(SDL_Renderer* renderer, const Sprite& sprite, SDL_Surface* surface) {
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
    TextureOpacity::Mark(texture, surface);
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
    m_bytes = 0;
    m_svgSizes.clear();
    m_failed.clear();
    m_prepared.clear();
}

void SpriteCache::Clear(SDL_Renderer* renderer) {
    std::erase_if(m_prepared, [renderer](const Key& key) { return key.Renderer == renderer; });
    for (auto entry = m_entries.begin(); entry != m_entries.end();) {
        if (entry->Id.Renderer != renderer) {
            ++entry;
            continue;
        }
        Evict(entry++);
    }
}

}  // namespace Engine
