#pragma once
// A built-in text resource (tables, keyed texts, tuning).

#include <memory>
#include <string>

#include "engine/Asset.h"

namespace Engine {

// The whole text of a text resource.
class TextAsset : public Asset {
public:
    TextAsset(std::string path, std::string text) : Asset(std::move(path)), m_text(std::move(text)) {}
    const std::string& GetText() const { return m_text; }
    // The text resource at `path`, or null.
    static std::shared_ptr<TextAsset> Load(const std::string& path);

private:
    std::string m_text;
};

}  // namespace Engine
