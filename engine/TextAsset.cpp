/*
 * Wraps a loaded text resource in a shared asset; a failed load gives null.
 */
#include "engine/TextAsset.h"

#include "engine/Resources.h"

namespace Engine {

std::shared_ptr<TextAsset> TextAsset::Load(const std::string& path) {
    auto text = Resources::LoadText(path);
    if (!text) return nullptr;
    return std::make_shared<TextAsset>(path, std::move(*text));
}

}  // namespace Engine
