#pragma once
// The content checker: loads every scene and prefab without starting them, resolves every reference and reports
// every fault (unknown types and fields, wrong values, broken references, missing resources, files that are
// not JSON, names two files answer to, pictures the tuning and the tables name, table rows about no film type
// of the tuning), each with its file and object path.

#include <filesystem>
#include <vector>

#include "engine/ContentError.h"

namespace App {

// Checks a content folder.
class ContentChecker {
public:
    // Every fault found under `contentDir`, all at once; empty when the content is sound.
    static std::vector<Engine::ContentError> CheckAll(const std::filesystem::path& contentDir);
};

}  // namespace App
