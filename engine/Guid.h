#pragma once
// Identifiers that are unique without coordination, such as a new profile's id.

#include <string>

namespace Engine {

// Makes random (version 4) GUIDs.
class Guid {
public:
    // A fresh GUID as 36 lower-case characters, "xxxxxxxx-xxxx-4xxx-yxxx-xxxxxxxxxxxx"; not drawn from the
    // game's seeded generator, so seeded runs still get distinct ids.
    static std::string NewGuid();
};

}  // namespace Engine
