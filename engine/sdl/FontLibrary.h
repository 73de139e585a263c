#pragma once
// The faces text is drawn with: one that covers Traditional Chinese, found through fontconfig, opened lazily
// with SDL_ttf and kept per pixel size and style.

#include <SDL_ttf.h>

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <tuple>

namespace Engine {

// Finds, opens and caches font handles. The stored setting "Font.File" (with "Font.Index", the face in a
// collection) names another font file to use instead; otherwise fontconfig picks the face for the language,
// and when none covers it any font fontconfig gives for "sans" is used, after one log line saying so.
// Holds its own reference on SDL_ttf (TTF_Init when made, TTF_Quit when destroyed, after closing its
// handles), so its lifetime alone decides when the library may shut down. Main thread only.
class FontLibrary {
public:
    // Looks for faces covering `language`, a fontconfig language tag; nothing is opened until first asked.
    explicit FontLibrary(std::string language = DEFAULT_LANGUAGE);
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // The handle for text `pixelSize` pixels high (em size) in that style, owned by the library; null when no
    // font can be opened. Bold is the family's bold face when it has one, else a synthetic emboldening;
    // italic is always a synthetic slant. Each (size, bold, italic) has its own handle, so styles are never
    // switched on a shared one. A handle stays valid until MAX_HANDLES other ones have been asked for since
    // it was last returned, or until Clear.
    TTF_Font* Get(int pixelSize, bool bold, bool italic);
    // Whether some font could be opened; false only when text cannot be drawn at all.
    bool Available();
    // Whether the face in use was confirmed to cover the language (false on the "sans" fallback, and for a
    // file named by the setting, which is taken as it is).
    bool CoversLanguage();
    // The font file in use and the face's index in it; empty when none.
    std::string FacePath();
    int FaceIndex();
    // Whether bold uses a face of its own rather than a synthetic emboldening.
    bool HasBoldFace();
    // Closes every handle and forgets which face was chosen, so the next Get looks again (after the
    // setting changed, or fonts were installed).
    void Clear();

    // The language the game's texts are written in.
    static constexpr const char* DEFAULT_LANGUAGE = "zh-tw";
    // What fontconfig is asked for when no face covers the language.
    static constexpr const char* FALLBACK_PATTERN = "sans";
    // The stored settings that name a font file, and the face in it.
    static constexpr const char* FILE_SETTING = "Font.File";
    static constexpr const char* INDEX_SETTING = "Font.Index";
    // How many handles are kept open at most.
    static constexpr std::size_t MAX_HANDLES = 64;
    // Sizes are clamped to this range of pixels.
    static constexpr int MIN_PIXEL_SIZE = 1;
    static constexpr int MAX_PIXEL_SIZE = 1024;
    // What a player or developer should do when the face is missing.
    static constexpr const char* MISSING_FONT_HELP =
        "Text needs a font that covers Traditional Chinese: install the Debian package fonts-noto-cjk "
        "(scripts/setup installs it).";

private:
    // A face in a font file.
    struct Face {
        std::string Path;
        int Index = 0;
    };
    // An open handle and when it was last handed out.
    struct Handle {
        TTF_Font* Font = nullptr;
        std::uint64_t LastUse = 0;
    };

    // Chooses the faces once; true when a regular face can be opened.
    bool Resolve();
    bool ResolveFromSetting();
    bool ResolveFromLanguage();
    bool ResolveFallback();
    void CloseHandles();

    std::string m_language;
    bool m_ttfReady = false;
    bool m_resolved = false;
    std::optional<Face> m_regular;
    std::optional<Face> m_bold;
    bool m_coversLanguage = false;
    bool m_openFailureLogged = false;
    std::map<std::tuple<int, bool, bool>, Handle> m_handles;
    std::uint64_t m_useClock = 0;
};

}  // namespace Engine
