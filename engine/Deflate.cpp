/*
 * Wraps zlib to squeeze bytes into a raw deflate stream and to restore them under a size limit.
 * Compress works in a single call on a buffer sized for the worst case, while Expand goes chunk by
 * chunk because the restored size is not known beforehand.
 */
#include "engine/Deflate.h"

#include <zlib.h>

namespace Engine {

namespace {

// Raw deflate: negative window bits leave out zlib's header and checksum; the callers carry their own check.
constexpr int WINDOW_BITS = -15;

}  // namespace

std::string Deflate::Compress(std::string_view bytes) {
    z_stream stream{};
    if (deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, WINDOW_BITS, 9, Z_DEFAULT_STRATEGY) != Z_OK) return {};
    // The bound depends on the stream's settings, so it is asked for after the init; with that
    // much room one Z_FINISH call can complete.
    std::string out(deflateBound(&stream, static_cast<uLong>(bytes.size())), '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    stream.avail_in = static_cast<uInt>(bytes.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    const int result = deflate(&stream, Z_FINISH);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    // An empty result means failure, since even empty input compresses to a few bytes.
    return result == Z_STREAM_END ? out : std::string();
}

std::optional<std::string> Deflate::Expand(std::string_view input, std::size_t maxBytes) {
    z_stream stream{};
    if (inflateInit2(&stream, WINDOW_BITS) != Z_OK) return std::nullopt;
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(input.data()));
    stream.avail_in = static_cast<uInt>(input.size());
    std::string out;
    char chunk[16384];
    int result = Z_OK;
    while (result == Z_OK) {
        stream.next_out = reinterpret_cast<Bytef*>(chunk);
        stream.avail_out = sizeof chunk;
        result = inflate(&stream, Z_NO_FLUSH);
        if (result != Z_OK && result != Z_STREAM_END) break;
        out.append(chunk, sizeof chunk - stream.avail_out);
        // Checked after each chunk, so the text outgrows the limit by at most 16384 bytes before
        // it stops.
        if (out.size() > maxBytes) {
            result = Z_DATA_ERROR;
            break;
        }
        // No more input and no progress: the stream was cut short.
        if (result == Z_OK && stream.avail_in == 0 && stream.avail_out != 0) {
            result = Z_BUF_ERROR;
            break;
        }
    }
    // Input left over after the stream's end also counts as damage.
    const bool whole = result == Z_STREAM_END && stream.avail_in == 0;
    inflateEnd(&stream);
    if (!whole) return std::nullopt;
    return out;
}

}  // namespace Engine
