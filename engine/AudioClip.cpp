/*
 * Finds a sound's file by resource path and wraps its location, reading no audio data here.
 */
#include "engine/AudioClip.h"

#include "engine/Resources.h"

namespace Engine {

std::shared_ptr<AudioClip> AudioClip::Load(const std::string& path) {
    auto file = Resources::Find(ResourceKind::Audio, path);
    if (!file) return nullptr;
    return std::make_shared<AudioClip>(path, file->string());
}

}  // namespace Engine
