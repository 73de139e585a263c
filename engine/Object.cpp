#include "engine/Object.h"

#include <cstdint>
#include <unordered_set>

#include "engine/ProcessState.h"

namespace Engine {

namespace {

// Ids of objects made at run time start above every id a scene file can give.
constexpr int FIRST_RUNTIME_ID = 1'000'000'000;

struct IdState {
    std::unordered_set<int> live;
    int nextRuntime = FIRST_RUNTIME_ID;
};

IdState* g_ids = nullptr;

IdState& Ids() {
    if (g_ids == nullptr) {
        g_ids = new IdState();
        ProcessState::Register("Engine::Object ids", [] {
            delete g_ids;
            g_ids = nullptr;
        });
    }
    return *g_ids;
}

// FNV-1a: fixed across builds and platforms, unlike std::hash.
std::uint32_t StableHash(const std::string& text) {
    std::uint32_t hash = 2166136261u;
    for (unsigned char c : text) {
        hash ^= c;
        hash *= 16777619u;
    }
    return hash;
}

}  // namespace

Object::Object() : m_lifeToken(std::make_shared<Object*>(this)) {
    auto& ids = Ids();
    while (ids.live.count(ids.nextRuntime) != 0) ++ids.nextRuntime;
    m_instanceID = ids.nextRuntime++;
    if (ids.nextRuntime < FIRST_RUNTIME_ID) ids.nextRuntime = FIRST_RUNTIME_ID;  // wrapped: start over
    ids.live.insert(m_instanceID);
}

Object::~Object() {
    *m_lifeToken = nullptr;
    if (g_ids != nullptr) g_ids->live.erase(m_instanceID);
}

void Object::AssignStableID(const std::string& key) {
    auto& ids = Ids();
    ids.live.erase(m_instanceID);
    int id = static_cast<int>(StableHash(key) % static_cast<std::uint32_t>(FIRST_RUNTIME_ID - 1)) + 1;
    // A clash (two keys with one hash, or the same file loaded twice) moves on to the next free id, so the
    // ids stay unique and the same file loaded the same way gets the same ids.
    while (ids.live.count(id) != 0) id = id % (FIRST_RUNTIME_ID - 1) + 1;
    m_instanceID = id;
    ids.live.insert(id);
}

}  // namespace Engine
