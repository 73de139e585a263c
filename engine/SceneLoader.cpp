#include "engine/SceneLoader.h"

#include <fstream>
#include <functional>

#include "engine/GameObject.h"
#include "engine/LoadContext.h"
#include "engine/Prefab.h"
#include "engine/RectTransform.h"
#include "engine/Resources.h"
#include "engine/TypeInfo.h"
#include "engine/World.h"

namespace Engine {

namespace {

// One object read from the file, with what is needed to finish it once all exist.
struct Built {
    GameObject* object = nullptr;
    std::string path;
    std::vector<std::pair<Component*, const nlohmann::json*>> components;
};

class Builder {
public:
    Builder(LoadContext& ctx, bool stableIds, std::string idPrefix)
        : m_ctx(ctx), m_stableIds(stableIds), m_idPrefix(std::move(idPrefix)) {}

    GameObject* Build(const nlohmann::json& node, GameObject* parent, const std::string& parentPath) {
        std::string path = parentPath;
        if (!node.is_object()) {
            m_ctx.ErrorAt(parentPath, "an object must be a JSON object");
            return nullptr;
        }
        std::string name;
        auto nameIt = node.find("name");
        if (nameIt == node.end() || !nameIt->is_string() || nameIt->get<std::string>().empty()) {
            m_ctx.ErrorAt(parentPath.empty() ? "(root)" : parentPath, "an object needs a \"name\"");
            name = "?";
        } else {
            name = nameIt->get<std::string>();
        }
        path = parentPath.empty() ? name : parentPath + "/" + name;
        for (const auto& [key, value] : node.items()) {
            if (key != "name" && key != "active" && key != "components" && key != "children") {
                m_ctx.ErrorAt(path, "unknown object key \"" + key + "\"");
            }
        }

        GameObject* object = GameObject::Create(name, parent);
        m_built.push_back({object, path, {}});
        std::size_t index = m_built.size() - 1;
        if (m_stableIds) object->AssignStableID(m_idPrefix + path);

        if (auto active = node.find("active"); active != node.end()) {
            if (!active->is_boolean()) {
                m_ctx.ErrorAt(path, "\"active\" must be true or false");
            } else {
                object->SetActiveSilently(active->get<bool>());
            }
        }

        if (auto components = node.find("components"); components != node.end()) {
            if (!components->is_array()) {
                m_ctx.ErrorAt(path, "\"components\" must be an array");
            } else {
                int componentIndex = 0;
                for (const auto& entry : *components) {
                    AddComponent(index, entry, componentIndex++);
                }
            }
        }

        if (auto children = node.find("children"); children != node.end()) {
            if (!children->is_array()) {
                m_ctx.ErrorAt(path, "\"children\" must be an array");
            } else {
                for (const auto& child : *children) Build(child, object, path);
            }
        }
        return object;
    }

    void AddComponent(std::size_t index, const nlohmann::json& entry, int componentIndex) {
        const std::string& path = m_built[index].path;
        GameObject* object = m_built[index].object;
        if (!entry.is_object() || !entry.contains("type") || !entry["type"].is_string()) {
            m_ctx.ErrorAt(path, "a component needs a \"type\"");
            return;
        }
        std::string typeName = entry["type"].get<std::string>();
        const TypeInfo* type = TypeRegistry::Find(typeName);
        if (type == nullptr) {
            m_ctx.ErrorAt(path, "unknown component type \"" + typeName + "\"");
            return;
        }
        Component* component = nullptr;
        if (type == &RectTransform::StaticType()) {
            component = &object->GetTransform();
        } else if (!type->Create) {
            m_ctx.ErrorAt(path, "component type \"" + typeName + "\" cannot be placed (it is abstract)");
            return;
        } else {
            component = object->AddComponentSilently(*type);
            if (m_stableIds) component->AssignStableID(m_idPrefix + path + "#" + std::to_string(componentIndex));
        }
        m_built[index].components.emplace_back(component, &entry);
    }

    // Sets every field of every component, once every object exists.
    void ReadFields() {
        for (auto& built : m_built) {
            for (auto& [component, entry] : built.components) {
                const TypeInfo& type = component->GetType();
                for (const auto& [key, value] : entry->items()) {
                    if (key == "type") continue;
                    m_ctx.SetPlace(built.path + " > " + type.Name + "." + key);
                    if (key == "enabled") {
                        if (!value.is_boolean()) {
                            m_ctx.Error("\"enabled\" must be true or false");
                        } else {
                            component->SetEnabledSilently(value.get<bool>());
                        }
                        continue;
                    }
                    const FieldInfo* field = type.FindField(key);
                    if (field == nullptr) {
                        m_ctx.Error("unknown field \"" + key + "\" of " + type.Name);
                        continue;
                    }
                    field->Read(*component, value, m_ctx);
                }
            }
        }
        m_ctx.RunDeferred();
    }

    GameObject* FindByPath(const std::string& path, const std::vector<GameObject*>& roots) const {
        auto slash = path.find('/');
        std::string first = path.substr(0, slash);
        for (auto* root : roots) {
            if (root->GetName() != first) continue;
            if (slash == std::string::npos) return root;
            if (GameObject* found = root->Find(path.substr(slash + 1))) return found;
        }
        return nullptr;
    }

    const std::vector<Built>& BuiltObjects() const { return m_built; }

private:
    LoadContext& m_ctx;
    bool m_stableIds;
    std::string m_idPrefix;
    std::vector<Built> m_built;
};

}  // namespace

LoadResult SceneLoader::Load(const std::vector<const nlohmann::json*>& objects, const std::string& name,
                             GameObject* parent, bool stableIds, bool runHooks) {
    LoadResult result;
    LoadContext ctx(name);
    Builder builder(ctx, stableIds, name + ":");
    for (const auto* node : objects) {
        if (GameObject* root = builder.Build(*node, parent, "")) result.Roots.push_back(root);
    }
    std::vector<GameObject*> roots = result.Roots;
    ctx.FindObject = [&builder, roots](const std::string& path) { return builder.FindByPath(path, roots); };
    builder.ReadFields();

    World& world = World::Instance();
    if (ctx.HasErrors() || !runHooks) {
        world.DropSilently(result.Roots);
        result.Roots.clear();
        result.Errors = ctx.Errors();
        return result;
    }
    // Creation hooks in file order; an object made inactive gets its enable hooks when it is shown.
    std::vector<Ref<Component>> order;
    for (const auto& built : builder.BuiltObjects()) {
        for (const auto& c : built.object->Components()) order.emplace_back(c.get());
    }
    for (auto& ref : order) {
        if (Component* c = ref.Get()) world.Awaken(*c);
    }
    return result;
}

LoadResult SceneLoader::LoadSceneDocument(const nlohmann::json& document, const std::string& name) {
    if (!document.is_object() || !document.contains("objects") || !document["objects"].is_array()) {
        return LoadResult{{}, {{name, "", "a scene file must be {\"objects\": [...]}"}}};
    }
    for (const auto& [key, value] : document.items()) {
        if (key != "objects") return LoadResult{{}, {{name, "", "unknown scene key \"" + key + "\""}}};
    }
    std::vector<const nlohmann::json*> objects;
    for (const auto& node : document["objects"]) objects.push_back(&node);
    return Load(objects, name, nullptr, true, true);
}

LoadResult SceneLoader::LoadSceneText(const std::string& text, const std::string& name) {
    nlohmann::json document = nlohmann::json::parse(text, nullptr, false);
    if (document.is_discarded()) return LoadResult{{}, {{name, "", "not valid JSON"}}};
    return LoadSceneDocument(document, name);
}

LoadResult SceneLoader::LoadScene(const std::string& path) {
    auto file = Resources::Find(ResourceKind::Scene, path);
    if (!file) return LoadResult{{}, {{path, "", "no scene named \"" + path + "\""}}};
    std::ifstream in(*file, std::ios::binary);
    nlohmann::json document = nlohmann::json::parse(in, nullptr, false);
    if (document.is_discarded()) return LoadResult{{}, {{file->string(), "", "not valid JSON"}}};
    World::Instance().UnloadScene();
    LoadResult result = LoadSceneDocument(document, path);
    for (auto& e : result.Errors) e.File = file->string();
    return result;
}

LoadResult SceneLoader::InstantiateDocument(const nlohmann::json& document, const std::string& name, GameObject* parent) {
    return Load({&document}, name, parent, false, true);
}

LoadResult SceneLoader::Instantiate(const Prefab& prefab, GameObject* parent) {
    return InstantiateDocument(prefab.GetDocument(), prefab.GetFile(), parent);
}

std::vector<ContentError> SceneLoader::Check(const nlohmann::json& document, const std::string& name, bool isPrefab) {
    if (isPrefab) return Load({&document}, name, nullptr, false, false).Errors;
    if (!document.is_object() || !document.contains("objects") || !document["objects"].is_array()) {
        return {{name, "", "a scene file must be {\"objects\": [...]}"}};
    }
    std::vector<const nlohmann::json*> objects;
    for (const auto& node : document["objects"]) objects.push_back(&node);
    return Load(objects, name, nullptr, false, false).Errors;
}

}  // namespace Engine
