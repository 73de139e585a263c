#include "engine/sdl/PictureFileCache.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <system_error>
#include <utility>
#include <vector>

#include <fmt/format.h>

namespace Engine {

namespace {

// What a picture file starts with; a change of layout changes the magic, so older files are simply not used.
struct Header {
    char Magic[8] = {'V', 'X', 'P', 'I', 'C', '0', '1', '\0'};
    // Written as 0x01020304, so a file from a machine of the other byte order reads as damaged.
    std::uint32_t Order = 0x01020304u;
    // The size the picture was asked for, and the size SDL_image drew (a side may come out a pixel short).
    std::uint32_t AskedWidth = 0;
    std::uint32_t AskedHeight = 0;
    std::uint32_t Width = 0;
    std::uint32_t Height = 0;
    std::uint32_t Unused = 0;
    std::uint64_t TextHash = 0;
    std::uint64_t TextLength = 0;
    std::uint64_t PixelHash = 0;
};

static_assert(sizeof(Header) == 56, "the header is written as it lies in memory, with no padding");

constexpr const char* ENDING = ".pixels";

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

std::uint64_t Mix(std::uint64_t hash) {
    hash ^= hash >> 33;
    hash *= 0xC4CEB9FE1A85EC53ull;
    hash ^= hash >> 33;
    return hash;
}

std::string_view PixelsOf(const SDL_Surface& picture) {
    return {static_cast<const char*>(picture.pixels),
            static_cast<std::size_t>(picture.pitch) * static_cast<std::size_t>(picture.h)};
}

}  // namespace

PictureFileCache::PictureFileCache(std::filesystem::path folder, std::uint64_t byteBound)
    : m_folder(std::move(folder)), m_byteBound(byteBound) {}

std::uint64_t PictureFileCache::Hash(std::string_view bytes) {
    std::uint64_t hash = 0x9E3779B97F4A7C15ull ^ (bytes.size() * 0xFF51AFD7ED558CCDull);
    std::size_t at = 0;
    for (; at + 8 <= bytes.size(); at += 8) {
        std::uint64_t word = 0;
        std::memcpy(&word, bytes.data() + at, 8);
        hash = (hash ^ word) * 0xFF51AFD7ED558CCDull;
        hash ^= hash >> 29;
    }
    for (; at < bytes.size(); ++at) hash = (hash ^ static_cast<unsigned char>(bytes[at])) * 0x100000001B3ull;
    return Mix(hash);
}

std::filesystem::path PictureFileCache::FileFor(std::string_view svg, int width, int height) const {
    return m_folder / fmt::format("{:016x}-{}x{}{}", Hash(svg), width, height, ENDING);
}

SDL_Surface* PictureFileCache::Read(std::string_view svg, int width, int height) const {
    if (width <= 0 || height <= 0) return nullptr;
    const std::filesystem::path path = FileFor(svg, width, height);
    File file(std::fopen(path.c_str(), "rb"));
    if (!file) return nullptr;

    const Header expected{};
    Header header;
    bool good = std::fread(&header, sizeof header, 1, file.get()) == 1 &&
                std::memcmp(header.Magic, expected.Magic, sizeof header.Magic) == 0 && header.Order == expected.Order;
    // Another text or size under the same name (a hash collision) is no damage: it is only not this picture.
    if (good && (header.AskedWidth != static_cast<std::uint32_t>(width) ||
                 header.AskedHeight != static_cast<std::uint32_t>(height) || header.TextLength != svg.size() ||
                 header.TextHash != Hash(svg))) {
        return nullptr;
    }
    good = good && header.Width > 0 && header.Height > 0 && header.Width <= MAX_SIDE && header.Height <= MAX_SIDE;
    SDL_Surface* picture = good ? SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(header.Width),
                                                                 static_cast<int>(header.Height), 32, FORMAT)
                                : nullptr;
    if (picture != nullptr && picture->pitch == picture->w * 4) {
        const std::size_t bytes = static_cast<std::size_t>(picture->pitch) * static_cast<std::size_t>(picture->h);
        // The pixels and nothing after them: a file longer or shorter than its header says is damaged.
        good = std::fread(picture->pixels, 1, bytes, file.get()) == bytes && std::fgetc(file.get()) == EOF &&
               Hash(PixelsOf(*picture)) == header.PixelHash;
    } else {
        good = false;
    }
    if (good) return picture;
    if (picture != nullptr) SDL_FreeSurface(picture);
    file.reset();
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
    return nullptr;
}

bool PictureFileCache::Write(std::string_view svg, int width, int height, const SDL_Surface& picture) const {
    if (width <= 0 || height <= 0 || picture.format == nullptr || picture.format->format != FORMAT || picture.w <= 0 ||
        picture.h <= 0 || picture.pitch != picture.w * 4 || picture.pixels == nullptr) {
        return false;
    }
    std::error_code error;
    std::filesystem::create_directories(m_folder, error);
    if (error) return false;

    Header header;
    header.AskedWidth = static_cast<std::uint32_t>(width);
    header.AskedHeight = static_cast<std::uint32_t>(height);
    header.Width = static_cast<std::uint32_t>(picture.w);
    header.Height = static_cast<std::uint32_t>(picture.h);
    header.TextHash = Hash(svg);
    header.TextLength = svg.size();
    const std::string_view pixels = PixelsOf(picture);
    header.PixelHash = Hash(pixels);

    // Written beside its place and renamed into it, so a reader never meets half a file under the real name; one
    // cut short by a crash fails its check and is drawn again, so nothing is synced.
    const std::filesystem::path path = FileFor(svg, width, height);
    std::filesystem::path part = path;
    part += ".part";
    bool written = false;
    {
        File file(std::fopen(part.c_str(), "wb"));
        written = file && std::fwrite(&header, sizeof header, 1, file.get()) == 1 &&
                  std::fwrite(pixels.data(), 1, pixels.size(), file.get()) == pixels.size();
        if (file && std::fclose(file.release()) != 0) written = false;
    }
    if (written) {
        std::filesystem::rename(part, path, error);
        written = !error;
    }
    if (!written) {
        std::filesystem::remove(part, error);
        return false;
    }
    Bound();
    return true;
}

void PictureFileCache::Bound() const {
    struct Kept {
        std::filesystem::path Path;
        std::filesystem::file_time_type Time;
        std::uint64_t Bytes = 0;
    };
    std::vector<Kept> kept;
    std::uint64_t total = 0;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(m_folder, error)) {
        std::error_code ignored;
        if (entry.path().extension() != ENDING || !entry.is_regular_file(ignored)) continue;
        Kept file{entry.path(), entry.last_write_time(ignored), entry.file_size(ignored)};
        if (ignored) continue;
        total += file.Bytes;
        kept.push_back(std::move(file));
    }
    if (total <= m_byteBound) return;
    std::sort(kept.begin(), kept.end(), [](const Kept& a, const Kept& b) { return a.Time < b.Time; });
    for (const Kept& file : kept) {
        if (total <= m_byteBound) break;
        std::error_code ignored;
        if (std::filesystem::remove(file.Path, ignored)) total -= file.Bytes;
    }
}

}  // namespace Engine
