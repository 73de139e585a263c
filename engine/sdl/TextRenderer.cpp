#include "engine/sdl/TextRenderer.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <optional>
#include <string_view>

#include "engine/Log.h"
#include "engine/TextMarkup.h"

namespace Engine {

namespace {

bool IsBold(FontStyle style) { return style == FontStyle::Bold || style == FontStyle::BoldAndItalic; }
bool IsItalic(FontStyle style) { return style == FontStyle::Italic || style == FontStyle::BoldAndItalic; }

// One character of the text: its run and its UTF-8 bytes.
struct Char {
    std::size_t Run = 0;
    std::string_view Bytes;
    char32_t Code = 0;
};

// Decodes the next character; a malformed byte stands for itself (SDL_ttf shows it as a missing glyph).
char32_t DecodeUtf8(std::string_view text, std::size_t at, std::size_t& length) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    std::size_t count = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
    if (count == 0 || at + count > text.size()) {
        length = 1;
        return lead;
    }
    char32_t code = count == 1 ? lead : lead & (0x7F >> count);
    for (std::size_t i = 1; i < count; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80) {
            length = 1;
            return lead;
        }
        code = (code << 6) | (byte(at + i) & 0x3F);
    }
    length = count;
    return code;
}

// Scripts written without spaces, where a line may break between any two characters.
bool BreaksAnywhere(char32_t c) {
    return (c >= 0x1100 && c <= 0x11FF) || (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xA960 && c <= 0xA97F) ||
           (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) ||
           (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x1F300 && c <= 0x1FAFF) || (c >= 0x20000 && c <= 0x3FFFF);
}

// Closing punctuation, which a reader never wants at the start of a line.
bool NeverStartsLine(char32_t c) {
    static constexpr std::u32string_view MARKS = U",.!?;:)]}%、。，．！？；：」』）》〉】〕］｝’”…‧％ー";
    return MARKS.find(c) != std::u32string_view::npos;
}

// Opening punctuation, which a reader never wants at the end of a line.
bool NeverEndsLine(char32_t c) {
    static constexpr std::u32string_view MARKS = U"([{「『（《〈【〔［｛‘“";
    return MARKS.find(c) != std::u32string_view::npos;
}

bool IsSpace(char32_t c) { return c == U' ' || c == U'\t'; }

// A line as a range of characters.
struct Line {
    std::size_t Begin = 0, End = 0;
};

// Lays text out at one pixel size; everything in pixels.
class Typesetter {
public:
    Typesetter(FontLibrary& fonts, const std::vector<TextRun>& runs, int pixelSize, const TextStyle& style)
        : m_fonts(fonts), m_runs(runs), m_pixelSize(pixelSize), m_style(style) {
        for (std::size_t r = 0; r < runs.size(); ++r) {
            const std::string& text = runs[r].Text;
            for (std::size_t at = 0; at < text.size();) {
                std::size_t length = 1;
                const char32_t code = DecodeUtf8(text, at, length);
                std::string_view bytes(text.data() + at, length);
                at += length;
                if (code == U'\r') continue;
                if (code == U'\t') bytes = " ";
                m_chars.push_back({r, bytes, code});
            }
        }
    }

    // The layout and, for each piece, the run it came from.
    bool Run(float boxWidth, float boxHeight, TextLayout& layout, std::vector<std::size_t>& pieceRuns) {
        TTF_Font* base = m_fonts.Get(m_pixelSize, IsBold(m_style.FontStyle), IsItalic(m_style.FontStyle));
        if (base == nullptr || m_chars.empty()) return false;
        const float maxWidth = m_style.Wrap ? boxWidth : std::numeric_limits<float>::infinity();
        const std::vector<Line> lines = BreakLines(maxWidth);

        layout.LineHeight = static_cast<float>(TTF_FontLineSkip(base)) * m_style.LineSpacing;
        layout.Height = layout.LineHeight * static_cast<float>(lines.size());
        const int baseAscent = TTF_FontAscent(base);
        const int row = static_cast<int>(m_style.Alignment) / 3;
        const int column = static_cast<int>(m_style.Alignment) % 3;
        const float top = row == 0 ? 0.0f : row == 1 ? (boxHeight - layout.Height) / 2.0f : boxHeight - layout.Height;

        for (std::size_t l = 0; l < lines.size(); ++l) {
            const std::size_t firstPiece = layout.Pieces.size();
            float x = 0;
            for (std::size_t b = lines[l].Begin; b < lines[l].End;) {
                std::size_t e = b;
                while (e < lines[l].End && m_chars[e].Run == m_chars[b].Run) ++e;
                const TextRun& run = m_runs[m_chars[b].Run];
                TTF_Font* font = FontOf(m_chars[b].Run);
                TextLayout::Piece piece;
                piece.Text = Bytes(b, e);
                piece.Bold = run.Bold;
                piece.Italic = run.Italic;
                piece.Color = m_style.Color;
                if (run.Color) {
                    piece.Color = *run.Color;
                    piece.Color.a *= m_style.Color.a;
                }
                piece.X = x;
                piece.Width = static_cast<float>(Width(font, piece.Text));
                piece.Y = top + layout.LineHeight * static_cast<float>(l) +
                          static_cast<float>(baseAscent - TTF_FontAscent(font));
                piece.Height = static_cast<float>(TTF_FontHeight(font));
                x += piece.Width;
                layout.Pieces.push_back(std::move(piece));
                pieceRuns.push_back(m_chars[b].Run);
                b = e;
            }
            const float shift = column == 0 ? 0.0f : column == 1 ? (boxWidth - x) / 2.0f : boxWidth - x;
            for (std::size_t p = firstPiece; p < layout.Pieces.size(); ++p) layout.Pieces[p].X += shift;
            layout.LineWidths.push_back(x);
            layout.Width = std::max(layout.Width, x);
        }
        return true;
    }

private:
    TTF_Font* FontOf(std::size_t run) {
        TTF_Font* font = m_fonts.Get(m_pixelSize, m_runs[run].Bold, m_runs[run].Italic);
        return font != nullptr ? font : m_fonts.Get(m_pixelSize, false, false);
    }

    static int Width(TTF_Font* font, const std::string& text) {
        int width = 0;
        int height = 0;
        if (font == nullptr || text.empty() || TTF_SizeUTF8(font, text.c_str(), &width, &height) != 0) return 0;
        return width;
    }

    std::string Bytes(std::size_t begin, std::size_t end) const {
        std::string bytes;
        for (std::size_t i = begin; i < end; ++i) bytes += m_chars[i].Bytes;
        return bytes;
    }

    // The width the characters take on one line, each stretch measured whole in its own face.
    int Measure(std::size_t begin, std::size_t end) {
        int width = 0;
        for (std::size_t b = begin; b < end;) {
            std::size_t e = b;
            while (e < end && m_chars[e].Run == m_chars[b].Run) ++e;
            width += Width(FontOf(m_chars[b].Run), Bytes(b, e));
            b = e;
        }
        return width;
    }

    // Whether a line may break between these two neighbouring characters (neither a space nor a newline).
    bool MayBreakBetween(std::size_t i) const {
        const char32_t before = m_chars[i - 1].Code;
        const char32_t after = m_chars[i].Code;
        return (BreaksAnywhere(before) || BreaksAnywhere(after)) && !NeverStartsLine(after) && !NeverEndsLine(before);
    }

    // Greedy filling: a word goes on the line when the line with it still fits, else it starts the next line;
    // spaces where a line wraps are dropped, and a word wider than a whole line is cut between characters.
    std::vector<Line> BreakLines(float maxWidth) {
        std::vector<Line> lines;
        Line line;
        bool wrapped = false;  // whether the current line began at a wrap rather than at a paragraph start
        const auto fits = [&](std::size_t end) { return static_cast<float>(Measure(line.Begin, end)) <= maxWidth; };
        const auto startLine = [&](std::size_t at) {
            lines.push_back(line);
            line = {at, at};
            wrapped = true;
        };
        // Puts a word that starts an empty line, cutting it where it is wider than the line.
        const auto placeAlone = [&](std::size_t begin, std::size_t end) {
            line = {begin, begin};
            for (std::size_t i = begin; i < end; ++i) {
                if (i > line.Begin && !fits(i + 1)) startLine(i);
                line.End = i + 1;
            }
        };

        for (std::size_t i = 0; i < m_chars.size();) {
            const char32_t code = m_chars[i].Code;
            if (code == U'\n') {
                lines.push_back(line);
                line = {i + 1, i + 1};
                wrapped = false;
                ++i;
                continue;
            }
            if (IsSpace(code)) {
                // Spaces join the line only with the word after them, so none trail a line.
                if (line.Begin == line.End && wrapped) line = {i + 1, i + 1};
                ++i;
                continue;
            }
            std::size_t end = i + 1;
            while (end < m_chars.size() && m_chars[end].Code != U'\n' && !IsSpace(m_chars[end].Code) &&
                   !MayBreakBetween(end)) {
                ++end;
            }
            if (line.Begin == line.End) {
                // Only leading spaces of a paragraph (or nothing) before it.
                if (fits(end)) {
                    line.End = end;
                } else {
                    placeAlone(i, end);
                }
            } else if (fits(end)) {
                line.End = end;
            } else {
                startLine(i);
                placeAlone(i, end);
            }
            i = end;
        }
        lines.push_back(line);
        return lines;
    }

    FontLibrary& m_fonts;
    const std::vector<TextRun>& m_runs;
    int m_pixelSize;
    const TextStyle& m_style;
    std::vector<Char> m_chars;
};

int PixelSizeOf(const TextStyle& style, float scale) {
    return std::max(1, static_cast<int>(std::lround(static_cast<float>(style.FontSize) * scale)));
}

std::uint8_t ToByte(float component) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(component, 0.0f, 1.0f) * 255.0f));
}

// Lays `source` over `target` at (x, y), both ARGB8888 with straight alpha, the source's alpha times `alpha`.
void Compose(SDL_Surface* target, SDL_Surface* source, int x, int y, unsigned alpha) {
    for (int sy = 0; sy < source->h; ++sy) {
        const int ty = y + sy;
        if (ty < 0 || ty >= target->h) continue;
        const auto* from = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(source->pixels) +
                                                                  sy * source->pitch);
        auto* to = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(target->pixels) + ty * target->pitch);
        for (int sx = 0; sx < source->w; ++sx) {
            const int tx = x + sx;
            if (tx < 0 || tx >= target->w) continue;
            const std::uint32_t s = from[sx];
            const unsigned sa = ((s >> 24) * alpha + 127) / 255;
            if (sa == 0) continue;
            const std::uint32_t d = to[tx];
            const unsigned da = d >> 24;
            if (da == 0 || sa == 255) {
                to[tx] = (sa << 24) | (s & 0xFFFFFF);
                continue;
            }
            // Straight-alpha "over", for glyphs of neighbouring pieces that overlap (an italic's overhang).
            const unsigned keep = da * (255 - sa) / 255;
            const unsigned oa = sa + keep;
            std::uint32_t out = oa << 24;
            for (int shift = 0; shift <= 16; shift += 8) {
                const unsigned sc = (s >> shift) & 0xFF;
                const unsigned dc = (d >> shift) & 0xFF;
                out |= ((sc * sa + dc * keep + oa / 2) / oa) << shift;
            }
            to[tx] = out;
        }
    }
}

}  // namespace

TextStyle TextStyle::From(const Engine::Text& text) {
    TextStyle style;
    style.FontSize = text.GetFontSize();
    style.Color = text.GetColor();
    style.Alignment = text.GetAlignment();
    style.FontStyle = text.GetFontStyle();
    style.RichText = text.GetRichText();
    style.Wrap = text.GetWrap();
    style.LineSpacing = text.GetLineSpacing();
    return style;
}

std::size_t TextRenderer::KeyHash::operator()(const Key& key) const {
    std::size_t hash = std::hash<std::string>()(key.Text);
    const auto mix = [&](std::size_t value) { hash ^= value + 0x9e3779b97f4a7c15ull + (hash << 6) + (hash >> 2); };
    mix(std::hash<const void*>()(key.Renderer));
    mix(static_cast<std::size_t>(key.PixelSize));
    mix(static_cast<std::size_t>(key.BoxWidth) * 65537u + static_cast<std::size_t>(key.BoxHeight));
    mix(static_cast<std::size_t>(key.Alignment) * 16 + static_cast<std::size_t>(key.FontStyle) * 2 + key.RichText * 1 +
        key.Wrap * 64);
    mix(std::hash<float>()(key.LineSpacing));
    mix(key.BakedRgb);
    return hash;
}

TextRenderer::TextRenderer(FontLibrary& fonts) : m_fonts(fonts) {}

TextRenderer::~TextRenderer() { Clear(); }

TextLayout TextRenderer::Layout(const std::string& text, const TextStyle& style, float boxWidth, float boxHeight,
                                float scale) {
    TextLayout layout;
    if (!(scale > 0.0f)) return layout;
    const std::vector<TextRun> runs =
        TextMarkup::Parse(text, style.RichText, IsBold(style.FontStyle), IsItalic(style.FontStyle));
    std::vector<std::size_t> pieceRuns;
    Typesetter typesetter(m_fonts, runs, PixelSizeOf(style, scale), style);
    if (!typesetter.Run(boxWidth * scale, boxHeight * scale, layout, pieceRuns)) return TextLayout{};
    if (scale != 1.0f) {
        for (TextLayout::Piece& piece : layout.Pieces) {
            piece.X /= scale;
            piece.Y /= scale;
            piece.Width /= scale;
            piece.Height /= scale;
        }
        for (float& width : layout.LineWidths) width /= scale;
        layout.Width /= scale;
        layout.Height /= scale;
        layout.LineHeight /= scale;
    }
    return layout;
}

void TextRenderer::Draw(SDL_Renderer* renderer, const std::string& text, const TextStyle& style,
                        const SDL_FRect& boxPixels, float scale, Engine::Color tint, float stretch) {
    if (renderer == nullptr || text.empty() || !(scale > 0.0f) || !(stretch > 0.0f)) return;
    const Engine::Color color = style.Color * tint;
    if (color.a <= 0.0f) return;

    Key key;
    key.Renderer = renderer;
    key.Text = text;
    key.PixelSize = PixelSizeOf(style, scale);
    key.BoxWidth = static_cast<int>(std::lround(boxPixels.w / stretch));
    key.BoxHeight = static_cast<int>(std::lround(boxPixels.h / stretch));
    key.Alignment = style.Alignment;
    key.FontStyle = style.FontStyle;
    key.RichText = style.RichText;
    key.Wrap = style.Wrap;
    key.LineSpacing = style.LineSpacing;
    // Only text with coloured tags needs the widget's colour in its pixels; the rest is drawn white and
    // coloured as it is copied, so a colour change does not rasterise it again.
    const bool hasTagColours = style.RichText && text.find("<color") != std::string::npos;
    if (hasTagColours) {
        key.BakedRgb =
            0x1000000u | (ToByte(style.Color.r) << 16u) | (ToByte(style.Color.g) << 8u) | ToByte(style.Color.b);
    }

    EntryList::iterator entry;
    if (auto found = m_index.find(key); found != m_index.end()) {
        entry = found->second;
        m_entries.splice(m_entries.begin(), m_entries, entry);
    } else {
        m_entries.push_front(Rasterise(key, style));
        entry = m_entries.begin();
        m_index.emplace(key, entry);
        m_pixels += static_cast<std::size_t>(entry->Width) * static_cast<std::size_t>(entry->Height);
        while (m_entries.size() > 1 && (m_entries.size() > MAX_ENTRIES || m_pixels > MAX_PIXELS)) {
            Evict(std::prev(m_entries.end()));
        }
    }
    if (entry->Texture == nullptr) return;

    const Engine::Color mod = entry->Baked ? tint : color;
    SDL_SetTextureColorMod(entry->Texture, ToByte(mod.r), ToByte(mod.g), ToByte(mod.b));
    SDL_SetTextureAlphaMod(entry->Texture, ToByte(color.a));
    if (stretch == 1.0f) {
        // Whole pixels, so glyphs stay as sharp as they were rasterised.
        const SDL_Rect target{static_cast<int>(std::lround(boxPixels.x)) + entry->OffsetX,
                              static_cast<int>(std::lround(boxPixels.y)) + entry->OffsetY, entry->Width, entry->Height};
        SDL_RenderCopy(renderer, entry->Texture, nullptr, &target);
        return;
    }
    const SDL_FRect target{boxPixels.x + static_cast<float>(entry->OffsetX) * stretch,
                           boxPixels.y + static_cast<float>(entry->OffsetY) * stretch,
                           static_cast<float>(entry->Width) * stretch, static_cast<float>(entry->Height) * stretch};
    SDL_RenderCopyF(renderer, entry->Texture, nullptr, &target);
}

TextRenderer::Entry TextRenderer::Rasterise(const Key& key, const TextStyle& style) {
    ++m_rasterCount;
    Entry entry;
    entry.Id = key;
    entry.Baked = key.BakedRgb != 0;

    const std::vector<TextRun> runs =
        TextMarkup::Parse(key.Text, style.RichText, IsBold(style.FontStyle), IsItalic(style.FontStyle));
    TextLayout layout;
    std::vector<std::size_t> pieceRuns;
    Typesetter typesetter(m_fonts, runs, key.PixelSize, style);
    if (!typesetter.Run(static_cast<float>(key.BoxWidth), static_cast<float>(key.BoxHeight), layout, pieceRuns))
        return entry;

    // Each piece as its own picture, then all of them on one surface covering exactly what they cover.
    struct Rendered {
        SDL_Surface* Surface;
        int X, Y;
        unsigned Alpha;
    };
    std::vector<Rendered> rendered;
    int left = std::numeric_limits<int>::max(), top = left;
    int right = std::numeric_limits<int>::min(), bottom = right;
    for (std::size_t p = 0; p < layout.Pieces.size(); ++p) {
        const TextLayout::Piece& piece = layout.Pieces[p];
        if (piece.Text.find_first_not_of(' ') == std::string::npos) continue;
        TTF_Font* font = m_fonts.Get(key.PixelSize, piece.Bold, piece.Italic);
        if (font == nullptr) font = m_fonts.Get(key.PixelSize, false, false);
        if (font == nullptr) continue;
        const std::optional<Engine::Color>& tagColour = runs[pieceRuns[p]].Color;
        Engine::Color fill = Engine::Color::White();
        if (entry.Baked)
            fill = tagColour ? *tagColour : Engine::Color(style.Color.r, style.Color.g, style.Color.b, 1.0f);
        const SDL_Color sdlColour{ToByte(fill.r), ToByte(fill.g), ToByte(fill.b), 255};
        SDL_Surface* surface = TTF_RenderUTF8_Blended(font, piece.Text.c_str(), sdlColour);
        if (surface == nullptr) continue;
        if (surface->format->format != SDL_PIXELFORMAT_ARGB8888) {
            SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
            SDL_FreeSurface(surface);
            if (converted == nullptr) continue;
            surface = converted;
        }
        const int x = static_cast<int>(std::lround(piece.X));
        const int y = static_cast<int>(std::lround(piece.Y));
        rendered.push_back({surface, x, y, tagColour ? ToByte(tagColour->a) : 255u});
        left = std::min(left, x);
        top = std::min(top, y);
        right = std::max(right, x + surface->w);
        bottom = std::max(bottom, y + surface->h);
    }

    if (!rendered.empty() && right > left && bottom > top) {
        SDL_RendererInfo info{};
        int maxWidth = MAX_TEXTURE_SIDE, maxHeight = MAX_TEXTURE_SIDE;
        if (SDL_GetRendererInfo(key.Renderer, &info) == 0) {
            if (info.max_texture_width > 0) maxWidth = std::min(maxWidth, info.max_texture_width);
            if (info.max_texture_height > 0) maxHeight = std::min(maxHeight, info.max_texture_height);
        }
        const int width = std::min(right - left, maxWidth);
        const int height = std::min(bottom - top, maxHeight);
        SDL_Surface* canvas = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
        if (canvas != nullptr) {
            SDL_LockSurface(canvas);
            for (const Rendered& piece : rendered) {
                SDL_LockSurface(piece.Surface);
                Compose(canvas, piece.Surface, piece.X - left, piece.Y - top, piece.Alpha);
                SDL_UnlockSurface(piece.Surface);
            }
            SDL_UnlockSurface(canvas);
            entry.Texture = SDL_CreateTextureFromSurface(key.Renderer, canvas);
            SDL_FreeSurface(canvas);
        }
        if (entry.Texture != nullptr) {
            SDL_SetTextureBlendMode(entry.Texture, SDL_BLENDMODE_BLEND);
            entry.OffsetX = left;
            entry.OffsetY = top;
            entry.Width = width;
            entry.Height = height;
        } else {
            Log::Warning(std::string("Text: could not make a texture for \"") + key.Text + "\": " + SDL_GetError());
        }
    }
    for (const Rendered& piece : rendered) SDL_FreeSurface(piece.Surface);
    return entry;
}

void TextRenderer::Evict(EntryList::iterator entry) {
    if (entry->Texture != nullptr) SDL_DestroyTexture(entry->Texture);
    m_pixels -= static_cast<std::size_t>(entry->Width) * static_cast<std::size_t>(entry->Height);
    m_index.erase(entry->Id);
    m_entries.erase(entry);
}

void TextRenderer::Clear() {
    while (!m_entries.empty()) Evict(m_entries.begin());
}

void TextRenderer::Clear(SDL_Renderer* renderer) {
    for (auto it = m_entries.begin(); it != m_entries.end();) {
        auto next = std::next(it);
        if (it->Id.Renderer == renderer) Evict(it);
        it = next;
    }
}

}  // namespace Engine
