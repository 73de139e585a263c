#pragma once
// What reading authored fields needs: where we are (for error messages), how to find objects by path, and the
// list of references to resolve once every object of the file exists.

#include <functional>
#include <string>
#include <vector>

#include "engine/ContentError.h"

namespace Engine {

class GameObject;

// State of one scene or prefab load while its fields are read.
class LoadContext {
public:
    explicit LoadContext(std::string file) : m_file(std::move(file)) {}

    const std::string& File() const { return m_file; }

    // The place being read: "Canvas/Title/Start > Button.onClick".
    void SetPlace(std::string place) { m_place = std::move(place); }
    const std::string& Place() const { return m_place; }

    // Records a fault at the current place.
    void Error(const std::string& message) { m_errors.push_back({m_file, m_place, message}); }
    void ErrorAt(const std::string& place, const std::string& message) { m_errors.push_back({m_file, place, message}); }
    const std::vector<ContentError>& Errors() const { return m_errors; }
    bool HasErrors() const { return !m_errors.empty(); }

    // Queues work to do once every object exists (reference resolution); it runs with the place restored.
    void Defer(std::function<void(LoadContext&)> action) { m_deferred.push_back({m_place, std::move(action)}); }
    void RunDeferred();

    // Finds an object of this file by its path from the file's root ("Canvas/Title/Start").
    std::function<GameObject*(const std::string&)> FindObject;

private:
    struct Deferred {
        std::string place;
        std::function<void(LoadContext&)> action;
    };
    std::string m_file;
    std::string m_place;
    std::vector<ContentError> m_errors;
    std::vector<Deferred> m_deferred;
};

}  // namespace Engine
