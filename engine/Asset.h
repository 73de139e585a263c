#pragma once
// The base of every loaded built-in resource.

#include <string>

namespace Engine {

// A loaded resource, known by the path it was loaded from.
class Asset {
public:
    virtual ~Asset() = default;
    const std::string& GetPath() const { return m_path; }

protected:
    explicit Asset(std::string path) : m_path(std::move(path)) {}

private:
    std::string m_path;
};

}  // namespace Engine
