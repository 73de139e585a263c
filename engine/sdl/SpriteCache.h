#pragma once
// Textures for sprites, made on demand and kept per renderer. SVG pictures are drawn at the size they are shown
// (so they stay sharp at any window size); PNG pictures are loaded once and scaled by the renderer.

#include <cstddef>
#include <list>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include <SDL.h>

namespace Engine {

class Sprite;

// The textures of one program's sprites. Owns every texture it returns: they stay valid until the next Get
// (which may evict the least recently used one), Clear or the cache's destruction.
class SpriteCache {
public:
    // Most textures kept at once; beyond it the least recently used is destroyed.
    static constexpr std::size_t DEFAULT_CAPACITY = 256;
    // SVG sizes are rounded up to a multiple of this, so a growing animation does not redraw every frame.
    static constexpr int SIZE_STEP = 8;
    // Longest side an SVG is drawn at; a larger request is drawn smaller and scaled up by the renderer.
    static constexpr int MAX_DRAWN_SIDE = 4096;

    explicit SpriteCache(std::size_t capacity = DEFAULT_CAPACITY);
    // Destroys every texture, so it must go before the renderers it drew for.
    ~SpriteCache();
    SpriteCache(const SpriteCache&) = delete;
    SpriteCache& operator=(const SpriteCache&) = delete;

    // The texture to draw `sprite` with at pixelWidth x pixelHeight, and in *sourceRect (when not null) the part
    // of the texture to copy. Null when the picture cannot be loaded (logged once per file).
    SDL_Texture* Get(SDL_Renderer* renderer, const Sprite& sprite, int pixelWidth, int pixelHeight,
                     SDL_Rect* sourceRect);
    // Destroys every texture and forgets which files failed (they are tried again).
    void Clear();
    // Destroys the textures made for one renderer; call it before destroying that renderer.
    void Clear(SDL_Renderer* renderer);
    // How many times a picture file has been turned into a texture (SVG draws and PNG loads).
    std::size_t LoadCount() const { return m_loadCount; }
    // Textures held now.
    std::size_t Size() const { return m_entries.size(); }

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
    };
    // A picture's size in its own pixels, which a sheet's parts are given in.
    struct NaturalSize {
        float Width = 0.0f;
        float Height = 0.0f;
    };

    SDL_Texture* GetSvg(SDL_Renderer* renderer, const Sprite& sprite, int pixelWidth, int pixelHeight,
                        SDL_Rect* sourceRect);
    SDL_Texture* GetPng(SDL_Renderer* renderer, const Sprite& sprite, SDL_Rect* sourceRect);
    // The cached texture for the key, marked most recently used; null if none.
    SDL_Texture* Find(const Key& key);
    // Keeps a new texture, evicting the least recently used beyond the capacity.
    void Insert(Key key, SDL_Texture* texture);
    // The SVG's own size, drawn once per file; false when it cannot be read.
    bool SvgNaturalSize(const Sprite& sprite, NaturalSize& size);
    // The SVG drawn at width x height (0 x 0: its own size), or null (logged once).
    SDL_Surface* DrawSvg(const Sprite& sprite, int width, int height);
    // Turns a drawn or loaded surface into a texture (frees the surface); null and logged on failure.
    SDL_Texture* MakeTexture(SDL_Renderer* renderer, const Sprite& sprite, SDL_Surface* surface);
    // Logs, once per file, that a picture could not be used.
    void ReportFailure(const Sprite& sprite, const char* error);

    std::size_t m_capacity;
    std::size_t m_loadCount = 0;
    // Most recently used first.
    std::list<Entry> m_entries;
    std::unordered_map<Key, std::list<Entry>::iterator, KeyHash> m_index;
    std::unordered_map<std::string, NaturalSize> m_svgSizes;
    std::unordered_set<std::string> m_failed;
};

}  // namespace Engine
