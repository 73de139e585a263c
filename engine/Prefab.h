#pragma once
// A built-in template of scene objects, copied into the scene by the loader.

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/Asset.h"

namespace Engine {

// A parsed prefab file: one root object in the scene file format.
class Prefab : public Asset {
public:
    Prefab(std::string path, std::string file, nlohmann::json document)
        : Asset(std::move(path)), m_file(std::move(file)), m_document(std::move(document)) {}
    // The file it came from, for error messages.
    const std::string& GetFile() const { return m_file; }
    const nlohmann::json& GetDocument() const { return m_document; }
    // The prefab at `path`, or null (a file that is not JSON is logged and gives null).
    static std::shared_ptr<Prefab> Load(const std::string& path);

private:
    std::string m_file;
    nlohmann::json m_document;
};

}  // namespace Engine
