#include "engine/sdl/FontLibrary.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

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
    if (m_ttfReady) TTF_Quit();
}

TTF_Font* FontLibrary::Get(int pixelSize, bool bold, bool italic) {
    if (!Resolve()) return nullptr;
    pixelSize = std::clamp(pixelSize, MIN_PIXEL_SIZE, MAX_PIXEL_SIZE);
    const auto key = std::make_tuple(pixelSize, bold, italic);
    if (auto it = m_handles.find(key); it != m_handles.end()) {
        it->second.LastUse = ++m_useClock;
        return it->second.Font;
    }

    const Face& face = bold && m_bold ? *m_bold : *m_regular;
    TTF_Font* font = TTF_OpenFontIndex(face.Path.c_str(), pixelSize, face.Index);
    if (font == nullptr) {
        if (!m_openFailureLogged) {
            Log::Error("Fonts: cannot open " + face.Path + " (face " + std::to_string(face.Index) + ") at " +
                       std::to_string(pixelSize) + " pixels: " + TTF_GetError());
            m_openFailureLogged = true;
        }
        return nullptr;
    }
    int style = TTF_STYLE_NORMAL;
    if (bold && !m_bold) style |= TTF_STYLE_BOLD;
    if (italic) style |= TTF_STYLE_ITALIC;
    TTF_SetFontStyle(font, style);
    // Light hinting leaves advances unhinted, so a line measures in proportion to its size at every scale.
    TTF_SetFontHinting(font, TTF_HINTING_LIGHT);

    if (m_handles.size() >= MAX_HANDLES) {
        auto oldest = std::min_element(m_handles.begin(), m_handles.end(), [](const auto& a, const auto& b) {
            return a.second.LastUse < b.second.LastUse;
        });
        TTF_CloseFont(oldest->second.Font);
        m_handles.erase(oldest);
    }
    m_handles[key] = {font, ++m_useClock};
    return font;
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
