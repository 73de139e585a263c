/*
 * Computes CRC-32 a byte at a time from a table built at compile time.
 */
#include "engine/Crc32.h"

#include <array>

#include <fmt/format.h>

namespace Engine {

namespace {

constexpr std::array<std::uint32_t, 256> MakeTable() {
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t n = 0; n < 256; ++n) {
        std::uint32_t c = n;
        // Eight shifts, one per bit of n; the polynomial is folded in whenever the bit shifted out
        // was 1.
        for (int k = 0; k < 8; ++k) c = (c & 1u) != 0 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[n] = c;
    }
    return table;
}

constexpr std::array<std::uint32_t, 256> TABLE = MakeTable();

}  // namespace

std::uint32_t Crc32::Update(std::uint32_t running, std::string_view bytes) {
    for (const char byte : bytes) {
        // The low byte picks the entry; the upper 24 bits move down.
        running = TABLE[(running ^ static_cast<unsigned char>(byte)) & 0xFFu] ^ (running >> 8);
    }
    return running;
}

std::string Crc32::Hex(std::uint32_t crc) { return fmt::format("{:08x}", crc); }

}  // namespace Engine
