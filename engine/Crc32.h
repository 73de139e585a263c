#pragma once
// The CRC-32 of a text (the common one of zip and PNG), to tell a file that was damaged on its way from one
// that arrived whole.

#include <cstdint>
#include <string>
#include <string_view>

namespace Engine {

// CRC-32 with the reflected polynomial 0xEDB88320, started and finished with all bits set; all static.
class Crc32 {
public:
    // The checksum of `bytes`; `Of("123456789")` is 0xCBF43926.
    static std::uint32_t Of(std::string_view bytes) { return Finish(Update(Start(), bytes)); }
    // The running value before any byte.
    static constexpr std::uint32_t Start() { return 0xFFFFFFFFu; }
    // The running value after `bytes` more.
    static std::uint32_t Update(std::uint32_t running, std::string_view bytes);
    // The checksum from a running value.
    static constexpr std::uint32_t Finish(std::uint32_t running) { return running ^ 0xFFFFFFFFu; }
    // A checksum as eight lower-case hex digits.
    static std::string Hex(std::uint32_t crc);
};

}  // namespace Engine
