// One libFuzzer program: feeds every input through the target it is built for (VEXALO_FUZZ_TARGET) and
// stops on anything the readers did wrong, as on a crash.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/Log.h"
#include "fuzz/FuzzTargets.h"

namespace {

std::filesystem::path g_dataFolder;

void RemoveDataFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(g_dataFolder, ignored);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
    // Saves are written and read for every input: a folder in memory where there is one.
    std::error_code ignored;
    const std::filesystem::path base =
        std::filesystem::is_directory("/dev/shm", ignored) ? "/dev/shm" : std::filesystem::temp_directory_path();
    g_dataFolder = base / ("vexalo-fuzz-" + std::string(VEXALO_FUZZ_TARGET) + "-" + std::to_string(::getpid()));
    std::atexit(RemoveDataFolder);
    Engine::Log::SetEcho(false);
    Vexalo::Fuzz::FuzzTargets::Prepare(g_dataFolder);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string fault = Vexalo::Fuzz::FuzzTargets::Feed(
        VEXALO_FUZZ_TARGET, std::string_view(reinterpret_cast<const char*>(data), size));
    if (!fault.empty()) {
        std::fprintf(stderr, "vexalo fuzz target %s: %s\n", VEXALO_FUZZ_TARGET, fault.c_str());
        std::abort();
    }
    return 0;
}
