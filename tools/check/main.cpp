// vexalo_check [CONTENT_DIR]: reports every fault in the game's content, one a line; exit 1 when there is any.

#include <iostream>

#include "app/ContentChecker.h"
#include "engine/Application.h"
#include "engine/Log.h"

int main(int argc, char** argv) {
    std::filesystem::path dir = argc > 1 ? std::filesystem::path(argv[1]) : Engine::Application::ContentPath();
    Engine::Log::SetEchoLevel(Engine::LogLevel::Error);
    auto errors = App::ContentChecker::CheckAll(dir);
    for (const auto& e : errors) std::cout << e.ToString() << "\n";
    if (!errors.empty()) {
        std::cout << errors.size() << " content fault(s)\n";
        return 1;
    }
    std::cout << "content is sound: " << dir.string() << "\n";
    return 0;
}
