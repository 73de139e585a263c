#pragma once
// A fresh, empty folder for one test, removed with everything in it when the test ends.

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

namespace Engine::Testing {

// Owns a uniquely named folder under the system's temporary folder.
class TemporaryFolder {
public:
    // Creates the folder, named after this process so parallel test processes never share one.
    TemporaryFolder() {
        static std::atomic<int> counter{0};
        m_path = std::filesystem::temp_directory_path() /
                 ("vexalo-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::remove_all(m_path);
        std::filesystem::create_directories(m_path);
    }
    // Removes the folder and whatever the test left in it.
    ~TemporaryFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    // The folder's absolute path.
    const std::filesystem::path& Path() const { return m_path; }

    // Writes a file directly, bypassing the code under test.
    static void WriteFile(const std::filesystem::path& path, std::string_view contents) {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << contents;
    }

    // The names in the folder, sorted.
    std::vector<std::string> Names() const { return NamesIn(m_path); }
    // The names in any folder, sorted.
    static std::vector<std::string> NamesIn(const std::filesystem::path& folder) {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
        std::sort(names.begin(), names.end());
        return names;
    }

private:
    std::filesystem::path m_path;
};

}  // namespace Engine::Testing
