#pragma once
// Drawn SVG pictures kept as files in the data folder, so that the next start of the game finds the title
// page's large pictures drawn instead of rasterising them again. A file is named by a hash of the SVG's text
// and the drawn size, and holds the pixels with a hash of them: one that is missing, cut short, damaged or made
// from other text is not used (and a damaged one is removed), and the picture is simply drawn again. What the
// folder holds is bounded in bytes; the oldest files go first.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string_view>

#include <SDL.h>

namespace Engine {

// The picture files of one folder. Files it cannot read or write are only ever a reason to draw again.
class PictureFileCache {
public:
    // Most bytes of picture files kept in the folder: a few full-window pictures of a large window.
    static constexpr std::uint64_t DEFAULT_BYTE_BOUND = std::uint64_t{32} * 1024 * 1024;
    // The pixel format of SDL_image's drawn SVGs, the only one kept.
    static constexpr Uint32 FORMAT = SDL_PIXELFORMAT_ABGR8888;
    // Longest side of a kept picture (the sprite cache draws none larger).
    static constexpr std::uint32_t MAX_SIDE = 4096;

    explicit PictureFileCache(std::filesystem::path folder, std::uint64_t byteBound = DEFAULT_BYTE_BOUND);

    // The picture drawn from `svg` at width x height, as drawn before (the caller frees it); null when no good
    // file holds it.
    SDL_Surface* Read(std::string_view svg, int width, int height) const;
    // Keeps a picture drawn from `svg` when asked for width x height (in FORMAT, rows packed), then lets the
    // oldest files go while the folder is over its bound. Returns whether the file was written.
    bool Write(std::string_view svg, int width, int height, const SDL_Surface& picture) const;

    // The file that holds `svg` drawn at width x height.
    std::filesystem::path FileFor(std::string_view svg, int width, int height) const;
    // A 64-bit hash of bytes, quick enough to check a full-window picture on every read.
    static std::uint64_t Hash(std::string_view bytes);

private:
    // Removes the oldest picture files until the folder holds at most the bound.
    void Bound() const;

    std::filesystem::path m_folder;
    std::uint64_t m_byteBound;
};

}  // namespace Engine
