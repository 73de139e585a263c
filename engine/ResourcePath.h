#pragma once
// Kinds of built-in resources and an authored field that names one.

#include <string>

namespace Engine {

// What a built-in resource is; each kind has its folder under content/ and its file endings.
enum class ResourceKind { Text, Prefab, Sprite, Audio, Scene };

// "text", "prefab", "sprite", "audio", "scene".
const char* ResourceKindName(ResourceKind kind);

// An authored reference to a built-in resource, checked when the content is loaded.
template <ResourceKind K>
struct ResourcePath {
    std::string Path;
    bool Empty() const { return Path.empty(); }
    bool operator==(const ResourcePath&) const = default;
};

using SpritePath = ResourcePath<ResourceKind::Sprite>;
using AudioPath = ResourcePath<ResourceKind::Audio>;
using PrefabPath = ResourcePath<ResourceKind::Prefab>;

}  // namespace Engine
