#pragma once
// Textures for sprites, made on demand and kept per renderer. SVG pictures are drawn at the size they are shown
// (so they stay sharp at any window size); PNG pictures are loaded once and scaled by the renderer. What is kept
// is bounded in bytes, and pictures no longer shown are let go after a while. The SVGs of pages not shown yet can
// be drawn ahead, within the same bound.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include <SDL.h>

#include "engine/RectTransform.h"

namespace Engine {

class PictureFileCache;
class Sprite;

// The textures of one program's sprites. Owns every texture it returns: they stay valid until the next Get
// (which may evict the least recently used one), Clear or the cache's destruction.
class SpriteCache {
public:
    // Most textures kept at once; beyond it the least recently used is destroyed.
    static constexpr std::size_t DEFAULT_CAPACITY = 256;
    // Most texture bytes kept (four a pixel): beyond it the least recently used go, but never one drawn within
    // the last IN_USE_MS, so what the shown pages need stays however large it is. The budget is only for the
    // pictures of pages not shown: four screens of the default window, drawn again when their page comes back.
    static constexpr std::size_t DEFAULT_BYTE_BUDGET = std::size_t{8} * 1024 * 1024;
    // A texture drawn this recently is part of what is on screen.
    static constexpr std::uint64_t IN_USE_MS = 250;
    // A texture not drawn for this long belongs to a page no longer shown and is destroyed.
    static constexpr std::uint64_t IDLE_MS = 8000;
    // Textures age only while pictures are drawn: a pause between two Gets counts for at most this, so a
    // still screen whose frames are not drawn keeps its pictures.
    static constexpr std::uint64_t MAX_STEP_MS = 100;
    // Prepare draws no picture larger than this share of the byte budget (1 / PREPARED_SHARE of it).
    static constexpr std::size_t PREPARED_SHARE = 4;
    // SVG sizes are rounded up to a multiple of this, so a growing animation does not redraw every frame.
    static constexpr int SIZE_STEP = 8;
    // Longest side an SVG is drawn at; a larger request is drawn smaller and scaled up by the renderer.
    static constexpr int MAX_DRAWN_SIDE = 4096;
    // An SVG that takes at least this long to draw is kept as a picture file when picture files are in use.
    static constexpr double PICTURE_FILE_MS = 1.0;

    explicit SpriteCache(std::size_t capacity = DEFAULT_CAPACITY, std::size_t byteBudget = DEFAULT_BYTE_BUDGET);
    // Destroys every texture, so it must go before the renderers it drew for.
    ~SpriteCache();
    // Keeps the SVGs that take at least `minDrawMs` to draw as picture files in the folder `folder` names (asked
    // when the first picture is drawn, so after the data folder is chosen), and reads each SVG from there before
    // drawing it: the next start of the game finds its large pictures drawn.
    void UsePictureFiles(std::function<std::filesystem::path()> folder, double minDrawMs = PICTURE_FILE_MS);
    SpriteCache(const SpriteCache&) = delete;
    SpriteCache& operator=(const SpriteCache&) = delete;

    // The texture to draw `sprite` with at pixelWidth x pixelHeight, and in *sourceRect (when not null) the part
    // of the texture to copy. Null when the picture cannot be loaded (logged once per file).
    SDL_Texture* Get(SDL_Renderer* renderer, const Sprite& sprite, int pixelWidth, int pixelHeight,
                     SDL_Rect* sourceRect);
    // Draws an SVG ahead of the frame that first shows it, at the size it will be drawn pixelWidth x pixelHeight,
    // when no texture is kept for that yet and it fits the byte budget beside what is on screen (pictures of
    // pages left behind go to make room); each picture and size at most once. Returns whether it drew.
    bool Prepare(SDL_Renderer* renderer, const Sprite& sprite, int pixelWidth, int pixelHeight);
    // Starts a new set of the pictures on screen, which Prepare never lets go; MarkShown names each.
    void BeginShown();
    void MarkShown(SDL_Renderer* renderer, const Sprite& sprite, int pixelWidth, int pixelHeight);
    // Destroys every texture and forgets which files failed (they are tried again).
    void Clear();
    // Destroys the textures made for one renderer; call it before destroying that renderer.
    void Clear(SDL_Renderer* renderer);
    // Destroys the textures not drawn for IDLE_MS, then, while over the byte budget, the least recently drawn
    // that are not on screen; every Get does it after its look-up.
    void Trim();
    // How many times a picture file has been turned into a texture (SVG draws and PNG loads).
    std::size_t LoadCount() const { return m_loadCount; }
    // How many times an SVG was rasterised, counting a drawing made only to learn its size.
    std::size_t DrawCount() const { return m_drawCount; }
    // Textures held now.
    std::size_t Size() const { return m_entries.size(); }
    // Bytes of texture held now (four a pixel).
    std::size_t Bytes() const { return m_bytes; }
    // Puts in the milliseconds clock the drawing time is taken from (tests); null puts SDL's back.
    void SetClock(std::uint64_t (*clock)());

    // The size an SVG's root element gives (its width and height in px or no unit, else its viewBox's), which
    // is the size SDL_image draws it at; false when neither gives a whole number for a side.
    static bool ReadSvgSize(std::string_view text, float& width, float& height);

private:
    // One texture: a file drawn for a renderer at a size (0 x 0 for a PNG at its own size).
    struct Key {
        SDL_Renderer* Renderer = nullptr;
        std::string File;
        int Width = 0;
        int Height = 0;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& key) const;
    };
    struct Entry {
        Key Id;
        SDL_Texture* Texture = nullptr;
        // Its pixels times four.
        std::size_t Bytes = 0;
        // When it was last returned by Get, in drawing time.
        std::uint64_t UsedAt = 0;
        // Drawn by Prepare and not yet returned by Get.
        bool Prepared = false;
        // The mark of the last set of pictures on screen it was one of.
        std::uint64_t ShownMark = 0;
    };
    // A picture's size in its own pixels, which a sheet's parts are given in.
    struct NaturalSize {
        float Width = 0.0f;
        float Height = 0.0f;
    };

    // The SVG's own size, the part of it shown and the size to draw it at for pixelWidth x pixelHeight on screen.
    bool SvgDrawSize(const Sprite& sprite, int pixelWidth, int pixelHeight, NaturalSize& natural, Rect& part,
                     int& drawWidth, int& drawHeight);
    SDL_Texture* GetSvg(SDL_Renderer* renderer, const Sprite& sprite, int pixelWidth, int pixelHeight,
                        SDL_Rect* sourceRect);
    SDL_Texture* GetPng(SDL_Renderer* renderer, const Sprite& sprite, SDL_Rect* sourceRect);
    // The cached texture for the key, marked most recently used; null if none.
    SDL_Texture* Find(const Key& key);
    // Lets go of the least recently drawn textures neither on screen nor drawn ahead until `bytes` more fit the
    // byte budget; false when they cannot be made to fit.
    bool MakeRoom(std::size_t bytes);
    // Keeps a new texture, evicting the least recently used beyond the capacity and the byte budget.
    void Insert(Key key, SDL_Texture* texture);
    // Destroys one kept texture.
    void Evict(std::list<Entry>::iterator entry);
    // The SVG's own size, read from its root element or else drawn once per file; false when it cannot be read.
    bool SvgNaturalSize(const Sprite& sprite, NaturalSize& size);
    // The text of an SVG file, or nothing (logged once) when it cannot be read or has no <svg> element.
    std::optional<std::string> ReadSvg(const Sprite& sprite);
    // The SVG drawn at width x height (0 x 0: its own size), or null (logged once).
    SDL_Surface* DrawSvg(const Sprite& sprite, const std::string& text, int width, int height);
    // Turns a drawn or loaded surface into a texture (frees the surface); null and logged on failure.
    SDL_Texture* MakeTexture(SDL_Renderer* renderer, const Sprite& sprite, SDL_Surface* surface);
    // Logs, once per file, that a picture could not be used.
    void ReportFailure(const Sprite& sprite, const char* error);

    std::size_t m_capacity;
    std::size_t m_byteBudget;
    std::size_t m_bytes = 0;
    std::size_t m_loadCount = 0;
    std::size_t m_drawCount = 0;
    std::uint64_t (*m_clock)();
    // The clock at the last Get, and the drawing time: the clock's time with long pauses cut to MAX_STEP_MS.
    std::uint64_t m_lastTick = 0;
    std::uint64_t m_drawingTime = 0;
    // Most recently used first.
    std::list<Entry> m_entries;
    std::unordered_map<Key, std::list<Entry>::iterator, KeyHash> m_index;
    std::unordered_map<std::string, NaturalSize> m_svgSizes;
    std::unordered_set<std::string> m_failed;
    std::uint64_t m_shownMark = 0;
    // What Prepare has drawn so far.
    std::unordered_set<Key, KeyHash> m_prepared;
    // Where drawn pictures are kept between starts, made at the first draw; none when not in use.
    std::function<std::filesystem::path()> m_pictureFolder;
    std::unique_ptr<PictureFileCache> m_pictureFiles;
    double m_pictureFileMs = PICTURE_FILE_MS;
};

}  // namespace Engine
