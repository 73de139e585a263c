#pragma once
// A sound resource.

#include <memory>
#include <string>

#include "engine/Asset.h"

namespace Engine {

// A sound: the file it plays from.
class AudioClip : public Asset {
public:
    AudioClip(std::string path, std::string file) : Asset(std::move(path)), m_file(std::move(file)) {}
    const std::string& GetFile() const { return m_file; }
    // The sound at `path`, or null.
    static std::shared_ptr<AudioClip> Load(const std::string& path);

private:
    std::string m_file;
};

}  // namespace Engine
