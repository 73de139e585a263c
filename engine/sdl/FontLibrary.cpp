#include "engine/sdl/FontLibrary.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>
#include <vector>

#include <fontconfig/fontconfig.h>

#include "engine/Log.h"
#include "engine/Settings.h"

namespace Engine {

namespace {

// Owns a fontconfig pattern.
struct PatternDeleter {
    void operator()(FcPattern* pattern) const { FcPatternDestroy(pattern); }
};
using Pattern = std::unique_ptr<FcPattern, PatternDeleter>;

const FcChar8* FcText(const std::string& text) { return reinterpret_cast<const FcChar8*>(text.c_str()); }

// What fontconfig says about the face it matched.
struct MatchedFace {
    std::string Path;
    int Index = 0;
    std::string Family;
    int Weight = FC_WEIGHT_REGULAR;
    FcLangSet* Languages = nullptr;  // owned by the match
};

// Completes the pattern the way fontconfig's own tools do and matches it against the installed fonts.
Pattern Match(FcPattern* pattern) {
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    return Pattern(FcFontMatch(nullptr, pattern, &result));
}

std::optional<MatchedFace> Describe(const FcPattern* match) {
    if (match == nullptr) return std::nullopt;
    MatchedFace face;
    FcChar8* file = nullptr;
    if (FcPatternGetString(match, FC_FILE, 0, &file) != FcResultMatch || file == nullptr) return std::nullopt;
    face.Path = reinterpret_cast<const char*>(file);
    FcPatternGetInteger(match, FC_INDEX, 0, &face.Index);
    FcChar8* family = nullptr;
    if (FcPatternGetString(match, FC_FAMILY, 0, &family) == FcResultMatch && family != nullptr) {
        face.Family = reinterpret_cast<const char*>(family);
    }
    FcPatternGetInteger(match, FC_WEIGHT, 0, &face.Weight);
    FcPatternGetLangSet(match, FC_LANG, 0, &face.Languages);
    return face;
}

// A pattern asking for the language, and the family and weight when given.
Pattern LanguagePattern(const std::string& language, const std::string& family = "", int weight = -1) {
    Pattern pattern(FcPatternCreate());
    FcLangSet* languages = FcLangSetCreate();
    FcLangSetAdd(languages, FcText(language));
    FcPatternAddLangSet(pattern.get(), FC_LANG, languages);
    FcLangSetDestroy(languages);
    if (!family.empty()) FcPatternAddString(pattern.get(), FC_FAMILY, FcText(family));
    if (weight >= 0) FcPatternAddInteger(pattern.get(), FC_WEIGHT, weight);
    return pattern;
}

// The folders fontconfig looks in, for saying where a face was looked for.
std::string FontFolders() {
    std::string folders;
    FcStrList* list = FcConfigGetFontDirs(nullptr);
    if (list == nullptr) return "(fontconfig names no font folder)";
    int shown = 0;
    while (FcChar8* dir = FcStrListNext(list)) {
        if (shown == 4) {
            folders += ", ...";
            break;
        }
        if (shown++ > 0) folders += ", ";
        folders += reinterpret_cast<const char*>(dir);
    }
    FcStrListDone(list);
    return folders.empty() ? "(fontconfig names no font folder)" : folders;
}

// Whether SDL_ttf can open the face; the error when it cannot.
std::optional<std::string> OpenError(const std::string& path, int index) {
    TTF_Font* font = TTF_OpenFontIndex(path.c_str(), 16, index);
    if (font == nullptr) return std::string(TTF_GetError());
    TTF_CloseFont(font);
    return std::nullopt;
}

}  // namespace

FontLibrary::FontLibrary(std::string language) : m_language(std::move(language)) {
    m_ttfReady = TTF_Init() == 0;
    if (!m_ttfReady) Log::Error(std::string("Fonts: SDL_ttf could not start: ") + TTF_GetError());
}

FontLibrary::~FontLibrary() {
    CloseHandles();
    ForgetCandidates();
    if (m_ttfReady) TTF_Quit();
}

TTF_Font* FontLibrary::Get(int face, int pixelSize, bool bold, bool italic) {
    if (!Resolve()) return nullptr;
    if (face < MAIN_FACE || face > static_cast<int>(m_fallbacks.size())) face = MAIN_FACE;
    const Fallback* fallback = face == MAIN_FACE ? nullptr : &m_fallbacks[static_cast<std::size_t>(face - 1)];
    pixelSize = std::clamp(pixelSize, MIN_PIXEL_SIZE, MAX_PIXEL_SIZE);
    if (fallback != nullptr && fallback->StrikeSize > 0) {
        // Bitmap strikes come in one size, and SDL_ttf cannot embolden or slant a picture.
        pixelSize = fallback->StrikeSize;
        bold = italic = false;
    }
    const auto key = std::make_tuple(face, pixelSize, bold, italic);
    if (auto it = m_handles.find(key); it != m_handles.end()) {
        it->second.LastUse = ++m_useClock;
        return it->second.Font;
    }

    const bool ownBold = fallback == nullptr && bold && m_bold;
    const Face& file = fallback != nullptr ? fallback->File : ownBold ? *m_bold : *m_regular;
    // A page's text tries several sizes of one face: the handle that goes to make room is resized when it is
    // of that face, which costs a fraction of parsing the face's tables again. (A bitmap face has one size.)
    const bool scalable = fallback == nullptr || fallback->StrikeSize == 0;
    TTF_Font* font = m_handles.size() >= MAX_HANDLES ? LetGoOldest(scalable ? &file : nullptr) : nullptr;
    if (font != nullptr && TTF_SetFontSize(font, pixelSize) != 0) {
        TTF_CloseFont(font);
        font = nullptr;
    }
    if (font == nullptr) {
        ++m_facesOpened;
        font = TTF_OpenFontIndex(file.Path.c_str(), pixelSize, file.Index);
    }
    if (font == nullptr) {
        if (!m_openFailureLogged) {
            Log::Error("Fonts: cannot open " + file.Path + " (face " + std::to_string(file.Index) + ") at " +
                       std::to_string(pixelSize) + " pixels: " + TTF_GetError());
            m_openFailureLogged = true;
        }
        return nullptr;
    }
    int style = TTF_STYLE_NORMAL;
    if (bold && !ownBold) style |= TTF_STYLE_BOLD;
    if (italic) style |= TTF_STYLE_ITALIC;
    TTF_SetFontStyle(font, style);
    // Light hinting leaves advances unhinted, so a line measures in proportion to its size at every scale.
    TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    m_handles[key] = {font, file, ++m_useClock};
    return font;
}

TTF_Font* FontLibrary::LetGoOldest(const Face* reuse) {
    auto oldest = std::min_element(m_handles.begin(), m_handles.end(),
                                   [](const auto& a, const auto& b) { return a.second.LastUse < b.second.LastUse; });
    if (oldest == m_handles.end()) return nullptr;
    TTF_Font* font = oldest->second.Font;
    const bool kept = reuse != nullptr && oldest->second.File == *reuse;
    m_handles.erase(oldest);
    if (kept) return font;
    TTF_CloseFont(font);
    return nullptr;
}

int FontLibrary::FaceFor(char32_t code, bool emoji) {
    // Pictographs are pictures first: a symbol face's black outline of a game pad is not what was typed.
    emoji = emoji || code >= 0x1F000;
    // ASCII is in every face the game can use; asking the cache for it would cost more than it saves.
    if (code < 0x80 || !Resolve()) return MAIN_FACE;
    const char32_t key = code | (emoji ? 0x80000000u : 0u);
    if (auto it = m_faceOf.find(key); it != m_faceOf.end()) return it->second;

    int face = -1;
    if (emoji) face = FindFallback(code, true);
    if (face < 0) {
        TTF_Font* main = Get(MAIN_FACE, 16, false, false);
        if (main != nullptr && TTF_GlyphIsProvided32(main, code)) face = MAIN_FACE;
    }
    if (face < 0) face = FindFallback(code, false);
    if (face < 0) face = MAIN_FACE;
    m_faceOf.emplace(key, face);
    return face;
}

float FontLibrary::ScaleOf(int face, int pixelSize) {
    if (face <= MAIN_FACE || face > static_cast<int>(m_fallbacks.size())) return 1.0f;
    const int strike = m_fallbacks[static_cast<std::size_t>(face - 1)].StrikeSize;
    if (strike <= 0) return 1.0f;
    return static_cast<float>(std::clamp(pixelSize, MIN_PIXEL_SIZE, MAX_PIXEL_SIZE)) / static_cast<float>(strike);
}

bool FontLibrary::IsColour(int face) {
    return face > MAIN_FACE && face <= static_cast<int>(m_fallbacks.size()) &&
           m_fallbacks[static_cast<std::size_t>(face - 1)].Colour;
}

std::string FontLibrary::FacePath(int face) {
    if (face > MAIN_FACE && face <= static_cast<int>(m_fallbacks.size())) {
        return m_fallbacks[static_cast<std::size_t>(face - 1)].File.Path;
    }
    return FacePath();
}

int FontLibrary::FindFallback(char32_t code, bool colourFirst) {
    if (!m_candidatesRead) {
        m_candidatesRead = true;
        // Every installed face, sans faces first, in fontconfig's order of preference: asked once, then each
        // character missing from the main face is looked up in it by coverage.
        Pattern pattern(FcNameParse(reinterpret_cast<const FcChar8*>(FALLBACK_PATTERN)));
        if (pattern) {
            FcConfigSubstitute(nullptr, pattern.get(), FcMatchPattern);
            FcDefaultSubstitute(pattern.get());
            FcResult result = FcResultNoMatch;
            m_candidates = FcFontSort(nullptr, pattern.get(), FcFalse, nullptr, &result);
        }
    }
    if (m_candidates == nullptr) return -1;

    // Colour faces first when a picture is asked for; then upright faces of a reading weight, then any.
    enum class Pass { Colour, Plain, Any };
    const Pass passes[] = {Pass::Colour, Pass::Plain, Pass::Any};
    for (Pass pass : passes) {
        if (pass == Pass::Colour && !colourFirst) continue;
        for (int i = 0; i < m_candidates->nfont; ++i) {
            const FcPattern* candidate = m_candidates->fonts[i];
            FcCharSet* characters = nullptr;
            if (FcPatternGetCharSet(candidate, FC_CHARSET, 0, &characters) != FcResultMatch ||
                !FcCharSetHasChar(characters, code)) {
                continue;
            }
            FcBool colour = FcFalse;
            FcPatternGetBool(candidate, FC_COLOR, 0, &colour);
            if (pass == Pass::Colour && !colour) continue;
            if (pass == Pass::Plain) {
                int weight = FC_WEIGHT_REGULAR;
                int slant = FC_SLANT_ROMAN;
                FcPatternGetInteger(candidate, FC_WEIGHT, 0, &weight);
                FcPatternGetInteger(candidate, FC_SLANT, 0, &slant);
                if (slant != FC_SLANT_ROMAN || weight < FC_WEIGHT_BOOK || weight > FC_WEIGHT_MEDIUM) continue;
            }
            std::optional<MatchedFace> described = Describe(candidate);
            if (!described) continue;
            FcBool outline = FcTrue;
            FcPatternGetBool(candidate, FC_OUTLINE, 0, &outline);
            double strike = 0;
            FcPatternGetDouble(candidate, FC_PIXEL_SIZE, 0, &strike);

            int face = 0;
            for (std::size_t f = 0; f < m_fallbacks.size() && face == 0; ++f) {
                if (m_fallbacks[f].File.Path == described->Path && m_fallbacks[f].File.Index == described->Index) {
                    face = static_cast<int>(f) + 1;
                }
            }
            if (face == 0) {
                Fallback fallback;
                fallback.File = Face{described->Path, described->Index};
                fallback.Colour = colour != FcFalse;
                fallback.StrikeSize = !outline && strike > 0 ? static_cast<int>(std::lround(strike)) : 0;
                m_fallbacks.push_back(fallback);
                face = static_cast<int>(m_fallbacks.size());
                Log::Info("Fonts: characters the main face lacks from " + described->Family + " (" + described->Path +
                          ")");
            }
            // fontconfig's coverage is what the file says; SDL_ttf opening it and finding the glyph is what counts.
            TTF_Font* font = Get(face, 16, false, false);
            if (font != nullptr && TTF_GlyphIsProvided32(font, code)) return face;
        }
    }
    return -1;
}

void FontLibrary::ForgetCandidates() {
    if (m_candidates != nullptr) FcFontSetDestroy(m_candidates);
    m_candidates = nullptr;
    m_candidatesRead = false;
}

bool FontLibrary::Available() { return Resolve(); }

bool FontLibrary::CoversLanguage() { return Resolve() && m_coversLanguage; }

std::string FontLibrary::FacePath() { return Resolve() ? m_regular->Path : std::string(); }

int FontLibrary::FaceIndex() { return Resolve() ? m_regular->Index : 0; }

bool FontLibrary::HasBoldFace() { return Resolve() && m_bold.has_value(); }

void FontLibrary::Clear() {
    CloseHandles();
    m_resolved = false;
    m_regular.reset();
    m_bold.reset();
    m_coversLanguage = false;
    m_openFailureLogged = false;
    m_fallbacks.clear();
    m_faceOf.clear();
    ForgetCandidates();
}

void FontLibrary::CloseHandles() {
    for (auto& [key, handle] : m_handles) TTF_CloseFont(handle.Font);
    m_handles.clear();
}

bool FontLibrary::Resolve() {
    if (m_resolved) return m_regular.has_value();
    m_resolved = true;
    if (!m_ttfReady) return false;
    if (ResolveFromSetting() || ResolveFromLanguage() || ResolveFallback()) return true;
    Log::Error(std::string("Fonts: no font can be opened at all, so no text is drawn. ") + MISSING_FONT_HELP);
    return false;
}

bool FontLibrary::ResolveFromSetting() {
    const std::string path = Settings::GetString(FILE_SETTING);
    if (path.empty()) return false;
    const int index = Settings::GetInt(INDEX_SETTING, 0);
    if (auto error = OpenError(path, index)) {
        Log::Warning("Fonts: the setting " + std::string(FILE_SETTING) + " names " + path + " (face " +
                     std::to_string(index) + "), which cannot be opened (" + *error + "); looking for a system font");
        return false;
    }
    m_regular = Face{path, index};
    Log::Info("Fonts: using " + path + " (face " + std::to_string(index) + ") named by the setting " + FILE_SETTING);
    return true;
}

bool FontLibrary::ResolveFromLanguage() {
    Pattern match = Match(LanguagePattern(m_language).get());
    std::optional<MatchedFace> face = Describe(match.get());
    // A match always names some font: only its own language list tells whether it covers the language.
    const bool covers =
        face && face->Languages != nullptr && FcLangSetHasLang(face->Languages, FcText(m_language)) == FcLangEqual;
    if (!covers) {
        Log::Warning("Fonts: no font covering the language " + m_language +
                     " was found through fontconfig (font folders " + FontFolders() + "); falling back to \"" +
                     FALLBACK_PATTERN + "\", so some characters may not show. " + MISSING_FONT_HELP);
        return false;
    }
    if (auto error = OpenError(face->Path, face->Index)) {
        Log::Warning("Fonts: fontconfig gave " + face->Path + " (face " + std::to_string(face->Index) +
                     ") for the language " + m_language + ", but it cannot be opened (" + *error +
                     "); falling back to \"" + FALLBACK_PATTERN + "\"");
        return false;
    }
    m_regular = Face{face->Path, face->Index};
    m_coversLanguage = true;

    // The same family's bold weight, when fontconfig has a face that is really bolder.
    Pattern boldMatch = Match(LanguagePattern(m_language, face->Family, FC_WEIGHT_BOLD).get());
    std::optional<MatchedFace> bold = Describe(boldMatch.get());
    if (bold && bold->Family == face->Family && bold->Weight >= FC_WEIGHT_DEMIBOLD && bold->Weight > face->Weight &&
        (bold->Path != face->Path || bold->Index != face->Index) && !OpenError(bold->Path, bold->Index)) {
        m_bold = Face{bold->Path, bold->Index};
    }
    Log::Info("Fonts: " + face->Family + " from " + face->Path + " (face " + std::to_string(face->Index) + ")" +
              (m_bold ? ", bold from " + m_bold->Path + " (face " + std::to_string(m_bold->Index) + ")"
                      : std::string(", bold emboldened")));
    return true;
}

bool FontLibrary::ResolveFallback() {
    Pattern pattern(FcNameParse(reinterpret_cast<const FcChar8*>(FALLBACK_PATTERN)));
    if (!pattern) return false;
    std::optional<MatchedFace> face = Describe(Match(pattern.get()).get());
    if (!face) return false;
    if (auto error = OpenError(face->Path, face->Index)) {
        Log::Error("Fonts: the fallback font " + face->Path + " cannot be opened either (" + *error + ")");
        return false;
    }
    m_regular = Face{face->Path, face->Index};
    Log::Info("Fonts: falling back to " + face->Family + " from " + face->Path);
    return true;
}

}  // namespace Engine

#if defined(__SANITIZE_ADDRESS__)
// Fontconfig 2.14 loses a few hundred bytes while parsing its configuration, once per process; the leak
// checker of sanitized builds is told so that it keeps reporting our own leaks.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
#endif
