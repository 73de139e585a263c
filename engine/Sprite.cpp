/*
 * Turns a resource path into pictures: a .sheet file yields one sprite per listed rectangle, and
 * another file yields a single sprite covering it whole. Load goes through LoadAll and keeps the
 * first, so it builds the whole list too.
 */
#include "engine/Sprite.h"

#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "engine/Resources.h"

namespace Engine {

std::shared_ptr<Sprite> Sprite::Load(const std::string& path) {
    auto all = LoadAll(path);
    return all.empty() ? nullptr : all.front();
}

std::vector<std::shared_ptr<Sprite>> Sprite::LoadAll(const std::string& path) {
    std::vector<std::shared_ptr<Sprite>> sprites;
    auto file = Resources::Find(ResourceKind::Sprite, path);
    if (!file) return sprites;
    if (file->extension() != ".sheet") {
        sprites.push_back(std::make_shared<Sprite>(path, file->string(), Rect{}, true));
        return sprites;
    }
    // An unreadable sheet becomes a null value, which fails the is_object test below and takes the
    // same error path as a malformed one.
    const nlohmann::json sheet = Resources::ReadJson(*file).value_or(nlohmann::json());
    if (!sheet.is_object() || !sheet.contains("image") || !sheet["image"].is_string() || !sheet.contains("parts") ||
        !sheet["parts"].is_array()) {
        Log::Error(file->string() + ": a picture sheet needs \"image\" and \"parts\"");
        return sprites;
    }
    // The image name is taken relative to the sheet's own folder.
    std::filesystem::path image = file->parent_path() / sheet["image"].get<std::string>();
    for (const auto& part : sheet["parts"]) {
        // An entry without exactly four items is skipped silently, so later parts move up one
        // index.
        if (!part.is_array() || part.size() != 4) continue;
        Rect r{part[0].get<float>(), part[1].get<float>(), part[2].get<float>(), part[3].get<float>()};
        sprites.push_back(std::make_shared<Sprite>(path, image.string(), r, false));
    }
    return sprites;
}

}  // namespace Engine
