#pragma once
// The content checker: loads every scene and prefab without starting them, resolves every reference, reads
// every table and the tuning as the game does, and reports every fault (unknown types, fields and keys, wrong
// values and enumeration names, broken or ambiguous references, missing or repeated authored ids, missing
// resources, files that are not JSON, names two files answer to, pictures the tuning and the tables name,
// table rows about no film type of the tuning, skills of no known type, a talent tree that does not hold together,
// a character without a part-time job), each with its file and object path or row.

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
