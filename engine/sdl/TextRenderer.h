#pragma once
// Laying out and drawing text widgets: rich text runs, each character in a face that has it (emoji in colour),
// wrapping (Chinese between characters, Latin at spaces), fitting the box (cut with an ellipsis or shrunk),
// alignment in the widget's box, and a cache of rasterised text so unchanged text is never drawn twice.

#include <cstddef>
#include <cstdint>
#include <list>
#include <string>
#include <unordered_map>
#include <vector>

#include <SDL.h>

#include "engine/Math.h"
#include "engine/Text.h"
#include "engine/TextMarkup.h"
#include "engine/sdl/FontLibrary.h"

namespace Engine {

// How one text is set: the fields of a Text widget that change its look.
struct TextStyle {
    // The em size in canvas units.
    int FontSize = 40;
    Engine::Color Color = Engine::Color::White();
    Engine::TextAnchor Alignment = Engine::TextAnchor::UpperLeft;
    Engine::FontStyle FontStyle = Engine::FontStyle::Normal;
    bool RichText = true;
    bool Wrap = true;
    // Line height as a multiple of the font's line skip.
    float LineSpacing = 1.0f;
    // What is done with text wider than the box, and the smallest size Shrink may go to.
    Engine::TextOverflow Overflow = Engine::TextOverflow::Wrap;
    int MinFontSize = 10;

    // The style of a widget (its colour included, before any tint).
    static TextStyle From(const Engine::Text& text);
    bool operator==(const TextStyle&) const = default;
};

// Where each piece of a text goes. Units are those the layout was asked in (canvas units from Layout),
// relative to the box's top-left corner, x to the right and y DOWN. With the Wrap overflow pieces may lie
// outside the box: text that overflows is kept, never clipped here.
struct TextLayout {
    // A stretch of one line in one style, colour and face.
    struct Piece {
        std::string Text;
        bool Bold = false;
        bool Italic = false;
        // The FontLibrary face that draws it (FontLibrary::MAIN_FACE, or a fallback for what it lacks).
        int Face = FontLibrary::MAIN_FACE;
        // The widget's colour, or the <color> tag's (its alpha times the widget's).
        Engine::Color Color;
        // The top-left of the piece's glyph box (the font's full height, baselines of a line aligned).
        float X = 0, Y = 0, Width = 0, Height = 0;
    };
    std::vector<Piece> Pieces;
    // The width of each line, in order; an empty line has width 0.
    std::vector<float> LineWidths;
    // The widest line, and the block's height (lines times line height).
    float Width = 0, Height = 0;
    // The distance from one line's top to the next.
    float LineHeight = 0;
    // The size the text was set at: the style's, or less where Shrink made it fit.
    float FontSize = 0;
};

// Lays out and draws text with the library's faces, keeping what it rasterised. Main thread only.
// Textures belong to the renderers they were drawn on: call Clear(renderer) (or destroy this) before
// destroying a renderer it drew on.
class TextRenderer {
public:
    // The fonts must outlive this.
    explicit TextRenderer(FontLibrary& fonts);
    ~TextRenderer();
    TextRenderer(const TextRenderer&) = delete;
    TextRenderer& operator=(const TextRenderer&) = delete;

    // Lays the text out in a box of that size (canvas units), measuring at round(FontSize * scale) pixels and
    // giving the result back in canvas units: pass the drawing scale to get exactly the lines Draw makes.
    // Empty when the text is empty or no font can be opened.
    TextLayout Layout(const std::string& text, const TextStyle& style, float boxWidth, float boxHeight,
                      float scale = 1.0f);

    // Draws the text in the box (renderer pixels, no render scale assumed), `scale` pixels to a canvas unit,
    // coloured by the style's colour times `tint` (colour emoji keep their own colours, only faded and
    // tinted). Rasterises only when this text, style (colour alpha
    // aside), box size in whole pixels, pixel font size or renderer was not drawn recently. `stretch`
    // magnifies the finished pixels instead: the text is set for a box of boxPixels / stretch and drawn
    // stretched to fill boxPixels, so a widget whose scale is animated is rasterised once, not every frame.
    void Draw(SDL_Renderer* renderer, const std::string& text, const TextStyle& style, const SDL_FRect& boxPixels,
              float scale, Engine::Color tint = Engine::Color::White(), float stretch = 1.0f);

    // How many times text was rasterised since this was made.
    std::size_t RasterCount() const { return m_rasterCount; }
    // How many rasterised texts are kept.
    std::size_t CachedCount() const { return m_entries.size(); }
    // Frees every kept texture.
    void Clear();
    // Frees the textures made on one renderer (before it is destroyed).
    void Clear(SDL_Renderer* renderer);

    // The most rasterised texts kept; the least recently drawn goes first.
    static constexpr std::size_t MAX_ENTRIES = 256;
    // The most texture pixels kept (64 MiB at four bytes a pixel).
    static constexpr std::size_t MAX_PIXELS = std::size_t{16} * 1024 * 1024;
    // The largest texture side made when the renderer names no limit.
    static constexpr int MAX_TEXTURE_SIDE = 8192;

private:
    // What decides a rasterised text's pixels.
    struct Key {
        SDL_Renderer* Renderer = nullptr;
        std::string Text;
        int PixelSize = 0;
        int BoxWidth = 0, BoxHeight = 0;
        Engine::TextAnchor Alignment = Engine::TextAnchor::UpperLeft;
        Engine::FontStyle FontStyle = Engine::FontStyle::Normal;
        bool RichText = true;
        bool Wrap = true;
        float LineSpacing = 1.0f;
        Engine::TextOverflow Overflow = Engine::TextOverflow::Wrap;
        int MinPixelSize = 0;
        // The widget's colour, baked in only when tags colour some of the text (else 0: drawn white, tinted).
        std::uint32_t BakedRgb = 0;

        bool operator==(const Key&) const = default;
    };
    // Hashes a key for the index.
    struct KeyHash {
        std::size_t operator()(const Key& key) const;
    };
    // A texture and where it goes relative to the box's top-left, in pixels.
    struct Layer {
        SDL_Texture* Texture = nullptr;  // null when there is nothing to see
        int OffsetX = 0, OffsetY = 0, Width = 0, Height = 0;
    };
    // One rasterised text.
    struct Entry {
        // The key it is indexed under, to drop it from the index when evicted.
        Key Id;
        // The glyphs drawn in the text's colours.
        Layer Glyphs;
        // Colour pictures (emoji), only faded and tinted when copied, never coloured by the text.
        Layer Pictures;
        // Whether the colours are in the glyphs' pixels (tag colours), so only the tint is applied when copying.
        bool Baked = false;
    };
    using EntryList = std::list<Entry>;

    Entry Rasterise(const Key& key, const TextStyle& style);
    void Evict(EntryList::iterator entry);
    // The texture pixels an entry keeps.
    static std::size_t PixelsOf(const Entry& entry);
    // Sets the text at `pixelSize` (or the size Shrink finds, down to `minPixelSize`) in a box of pixels.
    bool Set(const std::vector<TextRun>& runs, const TextStyle& style, int pixelSize, int minPixelSize, float boxWidth,
             float boxHeight, TextLayout& layout, std::vector<std::size_t>& pieceRuns);

    FontLibrary& m_fonts;
    // Most recently drawn first.
    EntryList m_entries;
    std::unordered_map<Key, EntryList::iterator, KeyHash> m_index;
    std::size_t m_pixels = 0;
    std::size_t m_rasterCount = 0;
};

}  // namespace Engine
