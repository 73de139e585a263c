#include "engine/sdl/TextRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <functional>
#include <limits>
#include <optional>
#include <string_view>

#include "engine/Log.h"
#include "engine/TextElements.h"
#include "engine/TextMarkup.h"

namespace Engine {

namespace {

bool IsBold(FontStyle style) { return style == FontStyle::Bold || style == FontStyle::BoldAndItalic; }
bool IsItalic(FontStyle style) { return style == FontStyle::Italic || style == FontStyle::BoldAndItalic; }

// One code point of the text: its run, its UTF-8 bytes and the face that draws it.
struct Char {
    std::size_t Run = 0;
    std::string_view Bytes;
    char32_t Code = 0;
    int Face = FontLibrary::MAIN_FACE;
    // Whether it belongs to the character before it (an accent, a variation selector, an emoji's parts), so
    // no line breaks and no cut is made before it.
    bool Continues = false;
};

// What a line cut short ends (or starts) with.
constexpr std::string_view ELLIPSIS = "\u2026";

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
        char32_t previous = 0;
        bool pairedFlag = false;
        for (std::size_t r = 0; r < runs.size(); ++r) {
            const std::string& text = runs[r].Text;
            for (std::size_t at = 0; at < text.size();) {
                std::size_t length = 1;
                const char32_t code = TextElements::Decode(text, at, length);
                std::string_view bytes(text.data() + at, length);
                at += length;
                if (code == U'\r') continue;
                if (code == U'\t') bytes = " ";
                const bool continues = code != U'\n' && TextElements::Extends(previous, code, pairedFlag);
                pairedFlag = continues && code >= 0x1F1E6 && code <= 0x1F1FF;
                previous = code == U'\n' ? 0 : code;
                m_chars.push_back({r, bytes, code, FontLibrary::MAIN_FACE, continues});
            }
        }
        ChooseFaces();
    }

    // Cuts every line wider than `maxWidth` to fit with an ellipsis: at its end, or at its start to keep the
    // end in sight.
    void CutLines(float maxWidth, bool keepEnd) {
        std::vector<Char> cut;
        for (std::size_t begin = 0; begin <= m_chars.size();) {
            std::size_t end = begin;
            while (end < m_chars.size() && m_chars[end].Code != U'\n') ++end;
            if (end > begin && static_cast<float>(Measure(begin, end)) > maxWidth) {
                CutLine(begin, end, maxWidth, keepEnd, cut);
            } else {
                cut.insert(cut.end(), m_chars.begin() + static_cast<std::ptrdiff_t>(begin),
                           m_chars.begin() + static_cast<std::ptrdiff_t>(end));
            }
            if (end < m_chars.size()) cut.push_back(m_chars[end]);
            begin = end + 1;
        }
        m_chars = std::move(cut);
    }

    // The layout and, for each piece, the run it came from.
    bool Run(float boxWidth, float boxHeight, bool wrap, TextLayout& layout, std::vector<std::size_t>& pieceRuns) {
        TTF_Font* base = m_fonts.Get(m_pixelSize, IsBold(m_style.FontStyle), IsItalic(m_style.FontStyle));
        if (base == nullptr || m_chars.empty()) return false;
        const float maxWidth = wrap ? boxWidth : std::numeric_limits<float>::infinity();
        const std::vector<Line> lines = BreakLines(maxWidth);
        // Measuring the lines may have asked for enough other handles for the library to close this one.
        base = m_fonts.Get(m_pixelSize, IsBold(m_style.FontStyle), IsItalic(m_style.FontStyle));
        if (base == nullptr) return false;

        layout.FontSize = static_cast<float>(m_pixelSize);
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
                const std::size_t e = StretchEnd(b, lines[l].End);
                const TextRun& run = m_runs[m_chars[b].Run];
                const int face = m_chars[b].Face;
                TTF_Font* font = FontOf(m_chars[b].Run, face);
                const float scale = m_fonts.ScaleOf(face, m_pixelSize);
                TextLayout::Piece piece;
                piece.Text = Bytes(b, e);
                piece.Bold = run.Bold;
                piece.Italic = run.Italic;
                piece.Face = face;
                piece.Color = m_style.Color;
                if (run.Color) {
                    piece.Color = *run.Color;
                    piece.Color.a *= m_style.Color.a;
                }
                piece.X = x;
                piece.Width = static_cast<float>(Width(font, piece.Text)) * scale;
                const float ascent = font != nullptr ? static_cast<float>(TTF_FontAscent(font)) * scale : 0.0f;
                piece.Y = top + layout.LineHeight * static_cast<float>(l) + static_cast<float>(baseAscent) - ascent;
                piece.Height = font != nullptr ? static_cast<float>(TTF_FontHeight(font)) * scale : 0.0f;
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
    // Each character in a face that has it, decided by its first code point and whether the rest asks for
    // an emoji picture.
    void ChooseFaces() {
        for (std::size_t begin = 0; begin < m_chars.size();) {
            std::size_t end = begin + 1;
            bool emoji = false;
            while (end < m_chars.size() && m_chars[end].Continues) {
                emoji = emoji || TextElements::AsksForEmoji(m_chars[end].Code) || m_chars[end].Code == 0x200D;
                ++end;
            }
            const int face =
                m_chars[begin].Code == U'\n' ? FontLibrary::MAIN_FACE : m_fonts.FaceFor(m_chars[begin].Code, emoji);
            for (std::size_t i = begin; i < end; ++i) m_chars[i].Face = face;
            begin = end;
        }
    }

    // Puts the line [begin, end) into `out` cut with an ellipsis to fit `maxWidth`, never inside a character.
    void CutLine(std::size_t begin, std::size_t end, float maxWidth, bool keepEnd, std::vector<Char>& out) {
        std::vector<std::size_t> starts;
        for (std::size_t i = begin; i < end; ++i) {
            if (!m_chars[i].Continues) starts.push_back(i);
        }
        starts.push_back(end);
        Char ellipsis = m_chars[keepEnd ? begin : end - 1];
        ellipsis.Bytes = ELLIPSIS;
        ellipsis.Code = 0x2026;
        ellipsis.Continues = false;
        ellipsis.Face = m_fonts.FaceFor(ellipsis.Code);
        m_chars.push_back(ellipsis);
        const float ellipsisWidth = static_cast<float>(Measure(m_chars.size() - 1, m_chars.size()));
        m_chars.pop_back();
        // Widths only grow with what is kept, so the most characters that fit are found by halving.
        const std::size_t count = starts.size() - 1;
        const auto fits = [&](std::size_t kept) {
            const std::size_t from = keepEnd ? starts[count - kept] : begin;
            const std::size_t to = keepEnd ? end : starts[kept];
            return static_cast<float>(Measure(from, to)) + ellipsisWidth <= maxWidth;
        };
        std::size_t low = 0, high = count;
        while (low < high) {
            const std::size_t mid = (low + high + 1) / 2;
            if (fits(mid)) {
                low = mid;
            } else {
                high = mid - 1;
            }
        }
        const auto append = [&](std::size_t from, std::size_t to) {
            out.insert(out.end(), m_chars.begin() + static_cast<std::ptrdiff_t>(from),
                       m_chars.begin() + static_cast<std::ptrdiff_t>(to));
        };
        if (keepEnd) {
            std::size_t from = starts[count - low];
            while (from < end && IsSpace(m_chars[from].Code)) ++from;
            out.push_back(ellipsis);
            append(from, end);
        } else {
            std::size_t to = starts[low];
            while (to > begin && IsSpace(m_chars[to - 1].Code)) --to;
            append(begin, to);
            out.push_back(ellipsis);
        }
    }

    TTF_Font* FontOf(std::size_t run, int face) {
        TTF_Font* font = m_fonts.Get(face, m_pixelSize, m_runs[run].Bold, m_runs[run].Italic);
        return font != nullptr ? font : m_fonts.Get(m_pixelSize, false, false);
    }

    // Where the stretch of one run and face that starts at `begin` ends.
    std::size_t StretchEnd(std::size_t begin, std::size_t end) const {
        std::size_t e = begin;
        while (e < end && m_chars[e].Run == m_chars[begin].Run && m_chars[e].Face == m_chars[begin].Face) ++e;
        return e;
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
        float width = 0;
        for (std::size_t b = begin; b < end;) {
            const std::size_t e = StretchEnd(b, end);
            const int face = m_chars[b].Face;
            width += static_cast<float>(Width(FontOf(m_chars[b].Run, face), Bytes(b, e))) *
                     m_fonts.ScaleOf(face, m_pixelSize);
            b = e;
        }
        return static_cast<int>(std::lround(width));
    }

    // Whether a line may break between these two neighbouring characters (neither a space nor a newline).
    bool MayBreakBetween(std::size_t i) const {
        if (m_chars[i].Continues) return false;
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
        // Puts a word that starts an empty line, cutting it between characters where it is wider than the line.
        const auto placeAlone = [&](std::size_t begin, std::size_t end) {
            line = {begin, begin};
            for (std::size_t i = begin; i < end;) {
                std::size_t next = i + 1;
                while (next < end && m_chars[next].Continues) ++next;
                if (i > line.Begin && !fits(next)) startLine(i);
                line.End = next;
                i = next;
            }
        };

        for (std::size_t i = 0; i < m_chars.size();) {
            const char32_t code = m_chars[i].Code;
            if (code == U'\n') {
                if (wrapped) KeepCompanyOnLastLine(lines.back(), line, maxWidth);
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
            while (end < m_chars.size() && m_chars[end].Code != U'\n' &&
                   (m_chars[end].Continues || (!IsSpace(m_chars[end].Code) && !MayBreakBetween(end)))) {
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
        if (wrapped) KeepCompanyOnLastLine(lines.back(), line, maxWidth);
        lines.push_back(line);
        return lines;
    }

    // A wrapped paragraph whose last line would hold one character of a script written without spaces (with
    // the punctuation that clings to it, as in "星。") takes the line before's last character down with it, so
    // no character is left alone at the end; the line before keeps at least two.
    void KeepCompanyOnLastLine(Line& before, Line& last, float maxWidth) {
        if (last.Begin >= last.End || !BreaksAnywhere(m_chars[last.Begin].Code)) return;
        for (std::size_t i = last.Begin + 1; i < last.End; ++i) {
            if (m_chars[i].Continues) continue;
            if (IsSpace(m_chars[i].Code) || MayBreakBetween(i)) return;  // more than one character already
        }
        if (before.End != last.Begin) return;  // spaces were dropped where the line wrapped
        for (std::size_t at = before.End - 1; at > before.Begin + 1; --at) {
            if (m_chars[at].Continues || !MayBreakBetween(at)) continue;
            if (static_cast<float>(Measure(at, last.End)) > maxWidth) return;
            before.End = at;
            last.Begin = at;
            return;
        }
    }

    FontLibrary& m_fonts;
    const std::vector<TextRun>& m_runs;
    int m_pixelSize;
    const TextStyle& m_style;
    std::vector<Char> m_chars;
};

int PixelSizeOf(int fontSize, float scale) {
    return std::max(1, static_cast<int>(std::lround(static_cast<float>(fontSize) * scale)));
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
                                                                  static_cast<std::ptrdiff_t>(sy) * source->pitch);
        auto* to = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(target->pixels) +
                                                    static_cast<std::ptrdiff_t>(ty) * target->pitch);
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

// The ARGB8888 picture resized to width x height, each pixel the average of the source pixels under it
// (weighted by alpha, so transparent edges do not darken): an emoji's bitmap strike brought to the text's size.
SDL_Surface* Resize(SDL_Surface* source, int width, int height) {
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (target == nullptr) return nullptr;
    const double sx = static_cast<double>(source->w) / width;
    const double sy = static_cast<double>(source->h) / height;
    for (int ty = 0; ty < height; ++ty) {
        const int y0 = static_cast<int>(ty * sy);
        const int y1 = std::max(y0 + 1, std::min(source->h, static_cast<int>(std::ceil((ty + 1) * sy))));
        auto* to = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(target->pixels) +
                                                    static_cast<std::ptrdiff_t>(ty) * target->pitch);
        for (int tx = 0; tx < width; ++tx) {
            const int x0 = static_cast<int>(tx * sx);
            const int x1 = std::max(x0 + 1, std::min(source->w, static_cast<int>(std::ceil((tx + 1) * sx))));
            std::uint64_t a = 0, r = 0, g = 0, b = 0;
            for (int y = y0; y < y1; ++y) {
                const auto* from = reinterpret_cast<const std::uint32_t*>(
                    static_cast<const std::uint8_t*>(source->pixels) + static_cast<std::ptrdiff_t>(y) * source->pitch);
                for (int x = x0; x < x1; ++x) {
                    const std::uint32_t p = from[x];
                    const std::uint32_t pa = p >> 24;
                    a += pa;
                    r += static_cast<std::uint64_t>((p >> 16) & 0xFF) * pa;
                    g += static_cast<std::uint64_t>((p >> 8) & 0xFF) * pa;
                    b += static_cast<std::uint64_t>(p & 0xFF) * pa;
                }
            }
            const std::uint64_t count = static_cast<std::uint64_t>(y1 - y0) * static_cast<std::uint64_t>(x1 - x0);
            if (a == 0) {
                to[tx] = 0;
                continue;
            }
            to[tx] =
                static_cast<std::uint32_t>(((a + count / 2) / count) << 24 | (r / a) << 16 | (g / a) << 8 | (b / a));
        }
    }
    return target;
}

// The pieces of one layer laid on one surface covering exactly what they cover, as a texture.
struct LayerPieces {
    struct Rendered {
        SDL_Surface* Surface;
        int X, Y;
        unsigned Alpha;
    };
    std::vector<Rendered> Pieces;
    int Left = std::numeric_limits<int>::max(), Top = std::numeric_limits<int>::max();
    int Right = std::numeric_limits<int>::min(), Bottom = std::numeric_limits<int>::min();

    void Add(SDL_Surface* surface, int x, int y, unsigned alpha) {
        Pieces.push_back({surface, x, y, alpha});
        Left = std::min(Left, x);
        Top = std::min(Top, y);
        Right = std::max(Right, x + surface->w);
        Bottom = std::max(Bottom, y + surface->h);
    }
    ~LayerPieces() {
        for (const Rendered& piece : Pieces) SDL_FreeSurface(piece.Surface);
    }
};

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
    style.Overflow = text.GetOverflow();
    style.MinFontSize = text.GetMinFontSize();
    return style;
}

std::size_t TextRenderer::KeyHash::operator()(const Key& key) const {
    std::size_t hash = std::hash<std::string>()(key.Text);
    const auto mix = [&](std::size_t value) { hash ^= value + 0x9e3779b97f4a7c15ull + (hash << 6) + (hash >> 2); };
    mix(std::hash<const void*>()(key.Renderer));
    mix(static_cast<std::size_t>(key.PixelSize));
    mix(static_cast<std::size_t>(key.BoxWidth) * 65537u + static_cast<std::size_t>(key.BoxHeight));
    mix(static_cast<std::size_t>(key.Alignment) * 16 + static_cast<std::size_t>(key.FontStyle) * 2 +
        static_cast<std::size_t>(key.RichText) + static_cast<std::size_t>(key.Wrap) * 64);
    mix(static_cast<std::size_t>(key.Overflow) * 4096u + static_cast<std::size_t>(key.MinPixelSize));
    mix(std::hash<float>()(key.LineSpacing));
    mix(key.BakedRgb);
    return hash;
}

TextRenderer::TextRenderer(FontLibrary& fonts) : m_fonts(fonts) {}

TextRenderer::~TextRenderer() { Clear(); }

bool TextRenderer::Set(const std::vector<TextRun>& runs, const TextStyle& style, int pixelSize, int minPixelSize,
                       float boxWidth, float boxHeight, TextLayout& layout, std::vector<std::size_t>& pieceRuns) {
    // A line cut to the box at a size, at its end or its start.
    const auto setCut = [&](int size, bool keepEnd) {
        Typesetter typesetter(m_fonts, runs, size, style);
        typesetter.CutLines(boxWidth, keepEnd);
        return typesetter.Run(boxWidth, boxHeight, false, layout, pieceRuns);
    };
    switch (style.Overflow) {
        case TextOverflow::Ellipsis: return setCut(pixelSize, false);
        case TextOverflow::KeepEnd: return setCut(pixelSize, true);
        case TextOverflow::Shrink: {
            // The largest size whose layout fits the box; layouts grow with the size, so halving finds it.
            minPixelSize = std::clamp(minPixelSize, 1, pixelSize);
            const auto fits = [&](int size, TextLayout& candidate, std::vector<std::size_t>& candidateRuns) {
                Typesetter typesetter(m_fonts, runs, size, style);
                if (!typesetter.Run(boxWidth, boxHeight, style.Wrap, candidate, candidateRuns)) return false;
                return candidate.Width <= boxWidth + 0.5f && candidate.Height <= boxHeight + 0.5f;
            };
            int low = minPixelSize, high = pixelSize;
            bool found = false;
            while (low <= high) {
                const int mid = (low + high + 1) / 2;
                TextLayout candidate;
                std::vector<std::size_t> candidateRuns;
                if (fits(mid, candidate, candidateRuns)) {
                    layout = std::move(candidate);
                    pieceRuns = std::move(candidateRuns);
                    found = true;
                    low = mid + 1;
                } else {
                    high = mid - 1;
                }
            }
            if (found) return true;
            layout = TextLayout{};
            pieceRuns.clear();
            return setCut(minPixelSize, false);
        }
        case TextOverflow::Wrap: break;
    }
    Typesetter typesetter(m_fonts, runs, pixelSize, style);
    return typesetter.Run(boxWidth, boxHeight, style.Wrap, layout, pieceRuns);
}

TextLayout TextRenderer::Layout(const std::string& text, const TextStyle& style, float boxWidth, float boxHeight,
                                float scale) {
    TextLayout layout;
    if (!(scale > 0.0f)) return layout;
    const std::vector<TextRun> runs =
        TextMarkup::Parse(text, style.RichText, IsBold(style.FontStyle), IsItalic(style.FontStyle));
    std::vector<std::size_t> pieceRuns;
    if (!Set(runs, style, PixelSizeOf(style.FontSize, scale), PixelSizeOf(style.MinFontSize, scale), boxWidth * scale,
             boxHeight * scale, layout, pieceRuns)) {
        return TextLayout{};
    }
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
    layout.FontSize /= scale;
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
    key.PixelSize = PixelSizeOf(style.FontSize, scale);
    key.BoxWidth = static_cast<int>(std::lround(boxPixels.w / stretch));
    key.BoxHeight = static_cast<int>(std::lround(boxPixels.h / stretch));
    key.Alignment = style.Alignment;
    key.FontStyle = style.FontStyle;
    key.RichText = style.RichText;
    key.Wrap = style.Wrap;
    key.LineSpacing = style.LineSpacing;
    key.Overflow = style.Overflow;
    key.MinPixelSize = style.Overflow == TextOverflow::Shrink ? PixelSizeOf(style.MinFontSize, scale) : 0;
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
        m_pixels += PixelsOf(*entry);
        while (m_entries.size() > 1 && (m_entries.size() > MAX_ENTRIES || m_pixels > MAX_PIXELS)) {
            Evict(std::prev(m_entries.end()));
        }
    }

    const auto copy = [&](const Layer& layer, Engine::Color mod) {
        if (layer.Texture == nullptr) return;
        SDL_SetTextureColorMod(layer.Texture, ToByte(mod.r), ToByte(mod.g), ToByte(mod.b));
        SDL_SetTextureAlphaMod(layer.Texture, ToByte(color.a));
        if (stretch == 1.0f) {
            // Whole pixels, so glyphs stay as sharp as they were rasterised.
            const SDL_Rect target{static_cast<int>(std::lround(boxPixels.x)) + layer.OffsetX,
                                  static_cast<int>(std::lround(boxPixels.y)) + layer.OffsetY, layer.Width,
                                  layer.Height};
            SDL_RenderCopy(renderer, layer.Texture, nullptr, &target);
            return;
        }
        const SDL_FRect target{boxPixels.x + static_cast<float>(layer.OffsetX) * stretch,
                               boxPixels.y + static_cast<float>(layer.OffsetY) * stretch,
                               static_cast<float>(layer.Width) * stretch, static_cast<float>(layer.Height) * stretch};
        SDL_RenderCopyF(renderer, layer.Texture, nullptr, &target);
    };
    copy(entry->Glyphs, entry->Baked ? tint : color);
    copy(entry->Pictures, tint);
}

std::size_t TextRenderer::PixelsOf(const Entry& entry) {
    return static_cast<std::size_t>(entry.Glyphs.Width) * static_cast<std::size_t>(entry.Glyphs.Height) +
           static_cast<std::size_t>(entry.Pictures.Width) * static_cast<std::size_t>(entry.Pictures.Height);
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
    if (!Set(runs, style, key.PixelSize, key.MinPixelSize, static_cast<float>(key.BoxWidth),
             static_cast<float>(key.BoxHeight), layout, pieceRuns)) {
        return entry;
    }
    const int pixelSize = static_cast<int>(std::lround(layout.FontSize));

    // Each piece as its own picture, then the glyphs on one surface and the colour pictures on another.
    LayerPieces glyphs, pictures;
    for (std::size_t p = 0; p < layout.Pieces.size(); ++p) {
        const TextLayout::Piece& piece = layout.Pieces[p];
        if (piece.Text.find_first_not_of(' ') == std::string::npos) continue;
        TTF_Font* font = m_fonts.Get(piece.Face, pixelSize, piece.Bold, piece.Italic);
        if (font == nullptr) font = m_fonts.Get(pixelSize, false, false);
        if (font == nullptr) continue;
        const bool picture = m_fonts.IsColour(piece.Face);
        const std::optional<Engine::Color>& tagColour = runs[pieceRuns[p]].Color;
        Engine::Color fill = Engine::Color::White();
        if (entry.Baked && !picture)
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
        const float scale = m_fonts.ScaleOf(piece.Face, pixelSize);
        if (scale != 1.0f) {
            // A bitmap strike: its picture is brought to the size the layout measured it at.
            const int width = std::max(1, static_cast<int>(std::lround(static_cast<float>(surface->w) * scale)));
            const int height = std::max(1, static_cast<int>(std::lround(static_cast<float>(surface->h) * scale)));
            SDL_Surface* resized = Resize(surface, width, height);
            SDL_FreeSurface(surface);
            if (resized == nullptr) continue;
            surface = resized;
        }
        const int x = static_cast<int>(std::lround(piece.X));
        const int y = static_cast<int>(std::lround(piece.Y));
        (picture ? pictures : glyphs).Add(surface, x, y, tagColour ? ToByte(tagColour->a) : 255u);
    }

    SDL_RendererInfo info{};
    int maxWidth = MAX_TEXTURE_SIDE, maxHeight = MAX_TEXTURE_SIDE;
    if (SDL_GetRendererInfo(key.Renderer, &info) == 0) {
        if (info.max_texture_width > 0) maxWidth = std::min(maxWidth, info.max_texture_width);
        if (info.max_texture_height > 0) maxHeight = std::min(maxHeight, info.max_texture_height);
    }
    const auto makeLayer = [&](const LayerPieces& pieces, Layer& layer) {
        if (pieces.Pieces.empty() || pieces.Right <= pieces.Left || pieces.Bottom <= pieces.Top) return;
        const int width = std::min(pieces.Right - pieces.Left, maxWidth);
        const int height = std::min(pieces.Bottom - pieces.Top, maxHeight);
        SDL_Surface* canvas = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
        if (canvas != nullptr) {
            SDL_LockSurface(canvas);
            for (const LayerPieces::Rendered& piece : pieces.Pieces) {
                SDL_LockSurface(piece.Surface);
                Compose(canvas, piece.Surface, piece.X - pieces.Left, piece.Y - pieces.Top, piece.Alpha);
                SDL_UnlockSurface(piece.Surface);
            }
            SDL_UnlockSurface(canvas);
            layer.Texture = SDL_CreateTextureFromSurface(key.Renderer, canvas);
            SDL_FreeSurface(canvas);
        }
        if (layer.Texture == nullptr) {
            Log::Warning(std::string("Text: could not make a texture for \"") + key.Text + "\": " + SDL_GetError());
            return;
        }
        SDL_SetTextureBlendMode(layer.Texture, SDL_BLENDMODE_BLEND);
        layer.OffsetX = pieces.Left;
        layer.OffsetY = pieces.Top;
        layer.Width = width;
        layer.Height = height;
    };
    makeLayer(glyphs, entry.Glyphs);
    makeLayer(pictures, entry.Pictures);
    return entry;
}

void TextRenderer::Evict(EntryList::iterator entry) {
    if (entry->Glyphs.Texture != nullptr) SDL_DestroyTexture(entry->Glyphs.Texture);
    if (entry->Pictures.Texture != nullptr) SDL_DestroyTexture(entry->Pictures.Texture);
    m_pixels -= PixelsOf(*entry);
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
