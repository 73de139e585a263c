/*
 * Turns a resource kind and name into a file below the content root, and reads files whole as text
 * or JSON. Layout gives each kind its folders and endings; Find goes from a name to a file with
 * that table, and List goes back from files to names. LoadText joins Find and ReadFile, while
 * ReadJson takes a file path that was already found. A file that cannot be found or opened gives
 * an empty optional.
 */
#include "engine/Resources.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "engine/Application.h"
#include "engine/JsonParser.h"

namespace Engine {

const char* ResourceKindName(ResourceKind kind) {
    switch (kind) {
        case ResourceKind::Text: return "text";
        case ResourceKind::Prefab: return "prefab";
        case ResourceKind::Sprite: return "sprite";
        case ResourceKind::Audio: return "audio";
        case ResourceKind::Scene: return "scene";
    }
    return "?";
}

namespace {

struct KindLayout {
    std::vector<const char*> folders;
    std::vector<const char*> endings;
};

// Order matters here: Find tries the folders and endings from left to right and stops at the first
// hit. The tables are function statics, so the returned reference stays valid.
const KindLayout& Layout(ResourceKind kind) {
    static const KindLayout text{{"tables", "texts", "tuning"}, {".json", ".txt"}};
    static const KindLayout prefab{{"prefabs"}, {".prefab"}};
    static const KindLayout sprite{{"art"}, {".svg", ".png", ".sheet"}};
    static const KindLayout audio{{"sound"}, {".ogg", ".wav"}};
    static const KindLayout scene{{"scenes"}, {".scene"}};
    switch (kind) {
        case ResourceKind::Text: return text;
        case ResourceKind::Prefab: return prefab;
        case ResourceKind::Sprite: return sprite;
        case ResourceKind::Audio: return audio;
        case ResourceKind::Scene: return scene;
    }
    return text;
}

// Paths are names inside content/, never a way out of it.
bool IsSafePath(const std::string& path) {
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string::npos) return false;
    std::stringstream parts(path);
    std::string part;
    while (std::getline(parts, part, '/')) {
        // "UI//Icon" splits into "UI", "" and "Icon", and is refused for the empty part.
        if (part.empty() || part == "." || part == "..") return false;
    }
    return true;
}

}  // namespace

std::optional<std::filesystem::path> Resources::Find(ResourceKind kind, const std::string& path) {
    if (!IsSafePath(path)) return std::nullopt;
    std::filesystem::path root = Application::ContentPath();
    const auto& layout = Layout(kind);
    for (const char* folder : layout.folders) {
        for (const char* ending : layout.endings) {
            // The ending is appended, not swapped in, so dots in a name survive: "v1.2" becomes
            // "v1.2.png". For text, tables/Const.json is tried before tables/Const.txt, and both
            // before texts/.
            std::filesystem::path file = root / folder / (path + ending);
            std::error_code ec;
            if (std::filesystem::is_regular_file(file, ec)) return file;
        }
    }
    return std::nullopt;
}

std::vector<std::string> Resources::List(ResourceKind kind) {
    std::vector<std::string> names;
    std::filesystem::path root = Application::ContentPath();
    const auto& layout = Layout(kind);
    for (const char* folder : layout.folders) {
        std::error_code ec;
        std::filesystem::path base = root / folder;
        if (!std::filesystem::is_directory(base, ec)) continue;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(base, ec)) {
            if (!entry.is_regular_file()) continue;
            std::string ending = entry.path().extension().string();
            if (std::find(layout.endings.begin(), layout.endings.end(), ending) == layout.endings.end()) continue;
            std::filesystem::path rel = std::filesystem::relative(entry.path(), base);
            // Strips just the last ending, the reverse of what Find appends: "v1.2.png" gives
            // "v1.2".
            rel.replace_extension();
            // Forward slashes on every platform, since Find refuses a name with a backslash.
            names.push_back(rel.generic_string());
        }
    }
    // Directory order is unspecified, so sorting makes the result repeatable. A name present with
    // two endings appears twice.
    std::sort(names.begin(), names.end());
    return names;
}

std::optional<std::string> Resources::LoadText(const std::string& path) {
    auto file = Find(ResourceKind::Text, path);
    if (!file) return std::nullopt;
    return ReadFile(*file);
}

std::optional<std::string> Resources::ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    // An empty file sets the stream's fail bit here but still returns an empty string, not
    // nullopt.
    text << in.rdbuf();
    return std::move(text).str();
}

std::optional<nlohmann::json> Resources::ReadJson(const std::filesystem::path& file) {
    std::optional<std::string> text = ReadFile(file);
    if (!text) return std::nullopt;
    return JsonParser::Parse<nlohmann::json>(*text);
}

}  // namespace Engine
