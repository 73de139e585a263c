#pragma once
// The base of everything that lives in the scene tree: a name, an instance id and a liveness token.

#include <memory>
#include <string>

namespace Engine {

// A scene object or component: named, identified, and able to tell weak handles that it is gone.
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // The integer that identifies this object in the process (stable across launches for objects loaded from
    // a scene file, so saved runs can name them again).
    int GetInstanceID() const { return m_instanceID; }
    const std::string& GetName() const { return m_name; }
    virtual void SetName(std::string name) { m_name = std::move(name); }

    // Shared with weak handles; cleared when the object is destroyed.
    const std::shared_ptr<Object*>& LifeToken() const { return m_lifeToken; }

    // Gives a stable id to an object made from a scene file; `key` names the object in its file.
    void AssignStableID(const std::string& key);

protected:
    friend class World;
    // Marks the object dead for every handle; called once, at destruction.
    void ClearLifeToken() { *m_lifeToken = nullptr; }

private:
    std::string m_name;
    int m_instanceID = 0;
    std::shared_ptr<Object*> m_lifeToken;
};

}  // namespace Engine
