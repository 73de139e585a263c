#pragma once
// The faces text is drawn with: one that covers Traditional Chinese, found through fontconfig, and for the
// characters it lacks (emoji, symbols) fallback faces found by character coverage, the colour emoji face first
// for emoji; opened lazily with SDL_ttf and kept per face, pixel size and style.

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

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
    TTF_Font* Get(int pixelSize, bool bold, bool italic) { return Get(MAIN_FACE, pixelSize, bold, italic); }
    // The same for a face FaceFor gave. A face of fixed bitmap sizes (the colour emoji one) is opened at its
    // own size whatever is asked, without synthetic styles: ScaleOf says how much to scale what it measures
    // and draws.
    TTF_Font* Get(int face, int pixelSize, bool bold, bool italic);
    // The face that draws the character `code`: the main face when it has it, else the first installed face
    // fontconfig finds covering it (a colour one first when `emoji` asks for a picture, or the character is
    // one of the pictographs, U+1F000 and up); MAIN_FACE when no face has it (it shows as a box). Kept per
    // character.
    int FaceFor(char32_t code, bool emoji = false);
    // How much to scale the measures and pictures of `face` at that pixel size: 1 but for bitmap faces.
    float ScaleOf(int face, int pixelSize);
    // Whether the face draws pictures in their own colours, never tinted by the text's colour.
    bool IsColour(int face);
    // The file of a face (MAIN_FACE: the one FacePath names).
    std::string FacePath(int face);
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
    // Handles open now.
    std::size_t OpenCount() const { return m_handles.size(); }
    // How many times a face was opened from its file (tests): a handle resized for another size is not.
    std::size_t FacesOpened() const { return m_facesOpened; }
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
    // How many handles are kept open at most. Each holds its own parsed copy of the face's tables (over 2 MB
    // for the Chinese face), so a page's few sizes and styles stay open and the rest are made again: by
    // resizing the handle let go when it was of the same face, else by opening the face anew.
    static constexpr std::size_t MAX_HANDLES = 6;
    // Sizes are clamped to this range of pixels.
    static constexpr int MIN_PIXEL_SIZE = 1;
    static constexpr int MAX_PIXEL_SIZE = 1024;
    // The face for the game's language (or the one the setting names).
    static constexpr int MAIN_FACE = 0;
    // What a player or developer should do when the face is missing.
    static constexpr const char* MISSING_FONT_HELP =
        "Text needs a font that covers Traditional Chinese: install the Debian package fonts-noto-cjk "
        "(scripts/setup installs it).";

private:
    // A face in a font file.
    struct Face {
        std::string Path;
        int Index = 0;
        bool operator==(const Face&) const = default;
    };
    // A face found for characters the main face lacks.
    struct Fallback {
        Face File;
        // Glyphs are colour pictures (never tinted).
        bool Colour = false;
        // The pixel size of its only bitmap strike; 0 for a scalable face.
        int StrikeSize = 0;
    };
    // An open handle, the face it was opened from and when it was last handed out.
    struct Handle {
        TTF_Font* Font = nullptr;
        Face File;
        std::uint64_t LastUse = 0;
    };

    // Chooses the faces once; true when a regular face can be opened.
    bool Resolve();
    bool ResolveFromSetting();
    bool ResolveFromLanguage();
    bool ResolveFallback();
    void CloseHandles();
    // Lets the least recently used handle go: closed, or, when it is of the face `reuse` points to, handed
    // back to be resized (null when it was closed).
    TTF_Font* LetGoOldest(const Face* reuse);
    // The face in fontconfig's list of sans faces that covers `code`, registered as a fallback; none: -1.
    int FindFallback(char32_t code, bool colourFirst);
    // Frees fontconfig's list of candidate faces.
    void ForgetCandidates();

    std::string m_language;
    bool m_ttfReady = false;
    bool m_resolved = false;
    std::optional<Face> m_regular;
    std::optional<Face> m_bold;
    bool m_coversLanguage = false;
    bool m_openFailureLogged = false;
    std::map<std::tuple<int, int, bool, bool>, Handle> m_handles;
    std::size_t m_facesOpened = 0;
    std::uint64_t m_useClock = 0;
    // Fallback faces in the order they were found; face i + 1 is m_fallbacks[i].
    std::vector<Fallback> m_fallbacks;
    // The face found for each character asked about (the key's top bit: whether a picture was asked for).
    std::unordered_map<char32_t, int> m_faceOf;
    // fontconfig's sans faces in its order of preference, read once when a character needs a fallback.
    FcFontSet* m_candidates = nullptr;
    bool m_candidatesRead = false;
};

}  // namespace Engine
