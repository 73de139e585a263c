/*
 * Builds live objects from scene and prefab JSON, in phases. Builder first creates the whole
 * object tree and queues each component's fields, then reads the queued fields, then checks ids,
 * required fields and each type's own rules. Errors gather in one LoadContext instead of stopping
 * at the first, and if there are any, everything built is dropped. Only after a clean pass do
 * components get their creation hooks. Scene loading, prefab instancing and content checking all
 * go through LoadDocument and differ in its flags.
 */
#include "engine/SceneLoader.h"

#include <map>
#include <memory>
#include <set>

#include "engine/GameObject.h"
#include "engine/LoadContext.h"
#include "engine/Prefab.h"
#include "engine/RectTransform.h"
#include "engine/Resources.h"
#include "engine/TypeInfo.h"
#include "engine/World.h"

namespace Engine {

namespace {

// One file's objects as that file names them: the loaded file itself, or one prefab instance inside it.
struct Scope {
    std::string file;
    // The file's root objects, each with the name the file gives it (an instance may rename its root).
    std::vector<std::pair<std::string, GameObject*>> roots;

    // Splits at the first slash: "Panel/Title/Icon" looks for a root "Panel" and asks it for
    // "Title/Icon". Without a slash the first root of that name wins; with one, a later root of
    // the same name is tried when the first lacks the rest. Null when nothing matches.
    GameObject* Find(const std::string& path) const {
        auto slash = path.find('/');
        std::string first = path.substr(0, slash);
        for (const auto& [name, root] : roots) {
            if (name != first) continue;
            if (slash == std::string::npos) return root;
            if (GameObject* found = root->Find(path.substr(slash + 1))) return found;
        }
        return nullptr;
    }
};

// Fields to set on one component: its own entry, or an override of a prefab instance.
struct FieldSet {
    Component* component = nullptr;
    // Points into a JSON document, so that document must outlive ReadFields: m_prefabs holds the
    // prefabs' documents and the caller of LoadDocument holds the main one.
    const nlohmann::json* fields = nullptr;
    std::size_t scope = 0;  // the file whose references the fields use
    std::string place;      // the object path in that file, for faults
    bool isOverride = false;
};

// One object read from a file.
struct Built {
    GameObject* object = nullptr;
};

constexpr const char* OBJECT_KEYS[] = {"name", "active", "components", "children"};
constexpr const char* INSTANCE_KEYS[] = {"name", "prefab", "active", "overrides"};

bool IsOneOf(const std::string& key, const auto& keys) {
    for (const char* k : keys) {
        if (key == k) return true;
    }
    return false;
}

// Call Build for every root and register the roots in their scope, then ReadFields, then the
// checks. The checks depend on m_authored, which is filled while fields are read.
class Builder {
public:
    explicit Builder(LoadContext& ctx) : m_ctx(ctx) {}

    // Starts the scope of the file being loaded.
    std::size_t OpenScope(const std::string& file) {
        m_scopes.push_back(std::make_unique<Scope>(Scope{file, {}}));
        return m_scopes.size() - 1;
    }

    // Makes `node` and its subtree under `parent`; `parentPath` is the parent's path inside the scope's file.
    GameObject* Build(const nlohmann::json& node, GameObject* parent, const std::string& parentPath,
                      std::size_t scope) {
        m_ctx.SetFile(m_scopes[scope]->file);
        if (!node.is_object()) {
            m_ctx.ErrorAt(parentPath, "an object must be a JSON object");
            return nullptr;
        }
        // An instance takes another path with its own key list: it cannot add components or
        // children, only change what the prefab has.
        if (node.contains("prefab")) return BuildInstance(node, parent, parentPath, scope);

        std::string name = NameOf(node, parentPath);
        // "Title" under "Canvas/Panel" becomes "Canvas/Panel/Title"; a root's path is its bare
        // name.
        std::string path = parentPath.empty() ? name : parentPath + "/" + name;
        for (const auto& [key, value] : node.items()) {
            if (!IsOneOf(key, OBJECT_KEYS)) m_ctx.ErrorAt(path, "unknown object key \"" + key + "\"");
        }

        GameObject* object = GameObject::Create(name, parent);
        // Added before its children, so m_built lists parents first. Stable ids and creation hooks
        // later follow this order.
        m_built.push_back({object});
        ReadActive(node, *object, path);

        if (auto components = node.find("components"); components != node.end()) {
            if (!components->is_array()) {
                m_ctx.ErrorAt(path, "\"components\" must be an array");
            } else {
                for (const auto& entry : *components) AddComponent(*object, entry, path, scope);
            }
        }

        if (auto children = node.find("children"); children != node.end()) {
            if (!children->is_array()) {
                m_ctx.ErrorAt(path, "\"children\" must be an array");
            } else {
                for (const auto& child : *children) {
                    Build(child, object, path, scope);
                    m_ctx.SetFile(m_scopes[scope]->file);
                }
            }
        }
        return object;
    }

    // Sets every field of every component, the prefabs' own first and then the overrides of their instances.
    void ReadFields() {
        // Runs once the whole tree exists, so a reference may name an object that comes later in
        // the file. Each pass keeps the queue order, and an inner instance queues its overrides
        // before the outer one. If prefab A sets a field to 1, prefab B overrides it to 2 and the
        // scene overrides it to 3, the reads run 1, 2, 3 and the scene wins.
        std::vector<const FieldSet*> order;
        for (const auto& set : m_fieldSets) {
            if (!set.isOverride) order.push_back(&set);
        }
        for (const auto& set : m_fieldSets) {
            if (set.isOverride) order.push_back(&set);
        }
        for (const FieldSet* set : order) ReadFieldSet(*set);
    }

    // Every component that declares an authored id must have one; no two of a kind may share it.
    void CheckIds(std::vector<AuthoredId>& ids) {
        std::map<std::pair<std::string, std::string>, std::string> seen;
        for (const auto& [component, where] : m_places) {
            const FieldInfo* field = nullptr;
            const TypeInfo* owner = component->GetType().IdOwner(&field);
            if (owner == nullptr) continue;
            // Tests whether content wrote the field, not what it holds, so a default value in the
            // component does not pass for an authored id.
            if (!m_authored.contains({component, field->Name})) {
                m_ctx.SetFile(where.first);
                m_ctx.ErrorAt(where.second, component->GetType().Name + " needs an authored \"" + field->Name + "\" (" +
                                                owner->Name + "s are found again by it)");
                continue;
            }
            const nlohmann::json value = field->Write(*component);
            if (value.is_string() && value.get<std::string>().empty()) {
                // An empty id cannot be told from "nothing stored" in a save.
                m_ctx.SetFile(where.first);
                m_ctx.ErrorAt(where.second, component->GetType().Name + " needs a non-empty \"" + field->Name + "\"");
                continue;
            }
            // The id is kept as JSON text, so the string "7" and the number 7 stay different. Its
            // kind is the type that owns the id field, so components of different types under one
            // owner share a single set of ids.
            AuthoredId id{owner->Name, value.dump(), where.first, where.second};
            // emplace leaves an existing entry alone, so a third use of an id is still reported
            // against the first holder.
            auto [it, fresh] = seen.emplace(std::make_pair(id.Kind, id.Value), where.first + ": " + where.second);
            if (!fresh) {
                m_ctx.SetFile(where.first);
                m_ctx.ErrorAt(where.second, owner->Name + " id " + id.Value + " is taken already by " + it->second);
            }
            ids.push_back(std::move(id));
        }
    }

    // Every field a type says content must author is there, and a required reference or resource names one.
    void CheckRequired() {
        for (const auto& [component, where] : m_places) {
            for (const FieldInfo* field : component->GetType().AllFields()) {
                // Id fields are left to CheckIds, which would otherwise report the same gap twice.
                if (!field->Required || field->IsId) continue;
                bool authored = m_authored.contains({component, field->Name});
                if (authored) {
                    // Reads the value back from the component after overrides were applied. Null
                    // and an empty string count as missing; 0 and false count as authored.
                    const nlohmann::json value = field->Write(*component);
                    authored = !value.is_null() && !(value.is_string() && value.get<std::string>().empty());
                }
                if (authored) continue;
                m_ctx.SetFile(where.first);
                m_ctx.ErrorAt(where.second, component->GetType().Name + " needs \"" + field->Name + "\"");
            }
        }
    }

    // Each type's own check of what its components were authored with, the base's first.
    void CheckAuthored() {
        std::vector<Component*> loaded;
        loaded.reserve(m_places.size());
        for (const auto& [component, where] : m_places) loaded.push_back(component);
        // Lets a type's check see all the loaded components. It points at a local vector, so it
        // has to be cleared again before this method returns.
        m_ctx.Loaded = &loaded;
        for (const auto& [component, where] : m_places) {
            std::vector<const TypeInfo*> chain;
            // Collected from the concrete type up to its base, then walked backwards: a chain of
            // C, B, A is checked as A, B, C.
            for (const TypeInfo* t = &component->GetType(); t != nullptr; t = t->Base) chain.push_back(t);
            for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
                if (!(*it)->CheckAuthored) continue;
                m_ctx.SetFile(where.first);
                m_ctx.SetPlace(where.second);
                (*it)->CheckAuthored(*component, m_ctx);
            }
        }
        m_ctx.Loaded = nullptr;
    }

    const std::vector<Built>& BuiltObjects() const { return m_built; }
    Scope& GetScope(std::size_t index) { return *m_scopes[index]; }

private:
    // A missing, empty or non-string name is reported and replaced by "?", so building goes on and
    // later errors in the file are still found.
    std::string NameOf(const nlohmann::json& node, const std::string& parentPath) {
        auto nameIt = node.find("name");
        if (nameIt == node.end() || !nameIt->is_string() || nameIt->get<std::string>().empty()) {
            m_ctx.ErrorAt(parentPath.empty() ? "(root)" : parentPath, "an object needs a \"name\"");
            return "?";
        }
        return nameIt->get<std::string>();
    }

    void ReadActive(const nlohmann::json& node, GameObject& object, const std::string& path) {
        if (auto active = node.find("active"); active != node.end()) {
            if (!active->is_boolean()) {
                m_ctx.ErrorAt(path, "\"active\" must be true or false");
            } else {
                // Set during building, before LoadDocument awakens the components, so the hooks
                // already meet the authored state.
                object.SetActiveSilently(active->get<bool>());
            }
        }
    }

    GameObject* BuildInstance(const nlohmann::json& node, GameObject* parent, const std::string& parentPath,
                              std::size_t scope) {
        const std::string here = parentPath.empty() ? "(root)" : parentPath;
        for (const auto& [key, value] : node.items()) {
            if (!IsOneOf(key, INSTANCE_KEYS)) {
                m_ctx.ErrorAt(here,
                              "unknown key \"" + key + "\" of a prefab instance (it takes name, active and overrides)");
            }
        }
        if (!node["prefab"].is_string()) {
            m_ctx.ErrorAt(here, "\"prefab\" must name a prefab");
            return nullptr;
        }
        const std::string prefabPath = node["prefab"].get<std::string>();
        // Holds the prefabs being built at this moment, from the outermost inwards. With A holding
        // B and B holding A, the second A is found in the set and refused, which ends the
        // recursion. Each name is erased after its Build, so two sibling instances of one prefab
        // are fine.
        if (m_instancing.contains(prefabPath)) {
            m_ctx.ErrorAt(here, "prefab \"" + prefabPath + "\" includes itself");
            return nullptr;
        }
        std::shared_ptr<Prefab> prefab = Prefab::Load(prefabPath);
        if (prefab == nullptr) {
            m_ctx.ErrorAt(here, "no prefab named \"" + prefabPath + "\"");
            return nullptr;
        }
        // Left empty when the node gives no name, and the root then keeps the name from the prefab
        // file.
        std::string instanceName;
        if (node.contains("name")) instanceName = NameOf(node, parentPath);

        m_instancing.insert(prefabPath);
        std::size_t inner = OpenScope(prefab->GetFile());
        m_prefabs.push_back(prefab);  // keeps the document alive while its fields are read
        GameObject* root = Build(prefab->GetDocument(), parent, "", inner);
        m_instancing.erase(prefabPath);
        // Building the prefab moved the context to the prefab's file. Errors in this node's own
        // active flag and overrides belong to the outer file.
        m_ctx.SetFile(m_scopes[scope]->file);
        if (root == nullptr) return nullptr;
        // Must come before SetName: references written in the prefab file use the root's original
        // name. If the root "Button" is instanced as "Start", the prefab's scope still finds it as
        // "Button", while the outer file's paths use "Start".
        m_scopes[inner]->roots.emplace_back(root->GetName(), root);

        if (!instanceName.empty()) root->SetName(instanceName);
        const std::string path = parentPath.empty() ? root->GetName() : parentPath + "/" + root->GetName();
        ReadActive(node, *root, path);
        if (auto overrides = node.find("overrides"); overrides != node.end()) {
            if (!overrides->is_object()) {
                m_ctx.ErrorAt(path, "\"overrides\" must map components of the prefab to their fields");
            } else {
                for (const auto& [reference, fields] : overrides->items())
                    AddOverride(reference, fields, inner, scope, path);
            }
        }
        return root;
    }

    // Works with two scopes. The reference is resolved among the prefab's own objects, while the
    // queued fields carry the outer scope, so references inside their values name objects of the
    // file that wrote the override. The fields are not applied here but wait for ReadFields.
    void AddOverride(const std::string& reference, const nlohmann::json& fields, std::size_t inner, std::size_t outer,
                     const std::string& instancePath) {
        const std::string place = instancePath + " > overrides[\"" + reference + "\"]";
        m_ctx.SetPlace(place);
        Scope& prefabScope = *m_scopes[inner];
        m_ctx.FindObject = [&prefabScope](const std::string& path) { return prefabScope.Find(path); };
        Component* component = m_ctx.ResolveComponent(reference, Component::StaticType());
        m_ctx.FindObject = nullptr;
        if (component == nullptr) return;
        if (!fields.is_object()) {
            m_ctx.Error("an override is an object of fields");
            return;
        }
        m_fieldSets.push_back({component, &fields, outer, place, true});
    }

    void AddComponent(GameObject& object, const nlohmann::json& entry, const std::string& path, std::size_t scope) {
        // The order of the tests matters: indexing a const JSON object needs the key to be
        // present, so contains comes first.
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
        // The object already has its transform, so the entry only supplies fields for it and no
        // second one is added.
        if (type == &RectTransform::StaticType()) {
            component = &object.GetTransform();
        } else if (!type->Create) {
            m_ctx.ErrorAt(path, "component type \"" + typeName + "\" cannot be placed (it is abstract)");
            return;
        } else {
            component = object.AddComponentSilently(*type);
        }
        m_fieldSets.push_back({component, &entry, scope, path, false});
        // Recorded for a component's own entry but not for an override. The checks therefore visit
        // it by the file and path that placed it, even when an outer file changed its fields.
        m_places.emplace_back(component, std::make_pair(m_scopes[scope]->file, path));
    }

    void ReadFieldSet(const FieldSet& set) {
        Scope& scope = *m_scopes[set.scope];
        m_ctx.SetFile(scope.file);
        m_ctx.FindObject = [&scope](const std::string& path) { return scope.Find(path); };
        const TypeInfo& type = set.component->GetType();
        for (const auto& [key, value] : set.fields->items()) {
            // In a component's own entry "type" was used up by AddComponent. In an override it
            // gets no special treatment and is looked up like any other field.
            if (key == "type" && !set.isOverride) continue;
            // An "enabled" key on the transform of Panel/Title is reported at "Panel/Title >
            // RectTransform.enabled".
            m_ctx.SetPlace(set.place + " > " + type.Name + "." + key);
            // Belongs to every component and not to a type's field list, so it is handled before
            // FindField and is not noted in m_authored.
            if (key == "enabled") {
                if (!value.is_boolean()) {
                    m_ctx.Error("\"enabled\" must be true or false");
                } else {
                    set.component->SetEnabledSilently(value.get<bool>());
                }
                continue;
            }
            const FieldInfo* field = type.FindField(key);
            if (field == nullptr) {
                m_ctx.Error("unknown field \"" + key + "\" of " + type.Name);
                continue;
            }
            field->Read(*set.component, value, m_ctx);
            // Noted whatever Read reported about the value. CheckRequired then judges the field by
            // the value it reads back.
            m_authored.insert({set.component, key});
        }
        // The lookup captured a reference to this scope, so it is cleared before another file's
        // fields are read.
        m_ctx.FindObject = nullptr;
    }

    LoadContext& m_ctx;
    // Held by pointer so that a Scope& stays valid when opening another scope makes the vector
    // grow.
    std::vector<std::unique_ptr<Scope>> m_scopes;
    std::vector<Built> m_built;
    std::vector<FieldSet> m_fieldSets;
    std::vector<std::shared_ptr<Prefab>> m_prefabs;
    std::set<std::string> m_instancing;
    // Every component made, with the file and object path that place it.
    std::vector<std::pair<Component*, std::pair<std::string, std::string>>> m_places;
    // Which fields of which component content set.
    std::set<std::pair<Component*, std::string>> m_authored;
};

// Gives every object and component of a scene an id made from its path, so the same content gets the same
// ids from one start to the next.
void AssignStableIds(const std::vector<Built>& built, const std::string& prefix) {
    for (const auto& b : built) {
        std::string path = b.object->GetPath();
        b.object->AssignStableID(prefix + path);
        const auto& components = b.object->Components();
        for (std::size_t i = 0; i < components.size(); ++i) {
            // The transform gets no id here but still uses up its index. With the transform at 0,
            // the next component's id ends in "#1". An id changes whenever the component's index
            // does.
            if (components[i].get() == &b.object->GetTransform()) continue;
            components[i]->AssignStableID(prefix + path + "#" + std::to_string(i));
        }
    }
}

}  // namespace

LoadResult SceneLoader::LoadDocument(const nlohmann::json& document, const std::string& name, bool isPrefab,
                                     GameObject* parent, bool stableIds, bool runHooks) {
    LoadResult result;
    // Borrowed pointers into the document, which must stay unchanged for the whole call. A
    // prefab's document is one object; a scene's is a list of them.
    std::vector<const nlohmann::json*> objects;
    if (isPrefab) {
        objects.push_back(&document);
    } else {
        if (!document.is_object() || !document.contains("objects") || !document["objects"].is_array()) {
            result.Errors.push_back({name, "", "a scene file must be {\"objects\": [...]}"});
            return result;
        }
        for (const auto& [key, value] : document.items()) {
            if (key != "objects") result.Errors.push_back({name, "", "unknown scene key \"" + key + "\""});
        }
        // Stops before any object is made. It also keeps these errors from being lost, since a
        // later failure replaces result.Errors with the context's list.
        if (!result.Errors.empty()) return result;
        for (const auto& node : document["objects"]) objects.push_back(&node);
    }

    LoadContext ctx(name);
    Builder builder(ctx);
    std::size_t scope = builder.OpenScope(name);
    for (const auto* node : objects) {
        if (GameObject* root = builder.Build(*node, parent, "", scope)) {
            result.Roots.push_back(root);
            // A root made from an instance is named in this file by the instance's name.
            builder.GetScope(scope).roots.emplace_back(root->GetName(), root);
        }
    }
    builder.ReadFields();
    builder.CheckIds(result.Ids);
    builder.CheckRequired();
    builder.CheckAuthored();

    World& world = World::Instance();
    // A failed load and a check-only run leave by the same door: the roots are dropped before any
    // Awaken call. Ids stay in the result, so a checker can compare them across files. For a
    // check, an empty Errors list means success, although Roots is empty too.
    if (ctx.HasErrors() || !runHooks) {
        world.DropSilently(result.Roots);
        result.Roots.clear();
        result.Errors = ctx.Errors();
        return result;
    }
    // Done before the hooks, so they run with the final ids in place.
    if (stableIds) AssignStableIds(builder.BuiltObjects(), name + ":");
    // Creation hooks in file order; an object made inactive gets its enable hooks when it is shown.
    std::vector<Ref<Component>> order;
    for (const auto& built : builder.BuiltObjects()) {
        for (const auto& c : built.object->Components()) order.emplace_back(c.get());
    }
    // A hook may destroy objects that are still waiting in the list. The list was therefore filled
    // with weak Refs before the first hook ran, and a component that is gone by its turn gives
    // null and is passed over.
    for (auto& ref : order) {
        if (Component* c = ref.Get()) world.Awaken(*c);
    }
    return result;
}

LoadResult SceneLoader::LoadSceneDocument(const nlohmann::json& document, const std::string& name) {
    return LoadDocument(document, name, false, nullptr, true, true);
}

LoadResult SceneLoader::LoadSceneText(const std::string& text, const std::string& name) {
    // The false argument turns exceptions off, so malformed text gives a discarded value to test
    // for.
    nlohmann::json document = nlohmann::json::parse(text, nullptr, false);
    if (document.is_discarded()) return LoadResult{{}, {{name, "", "not valid JSON"}}, {}};
    return LoadSceneDocument(document, name);
}

LoadResult SceneLoader::LoadScene(const std::string& path) {
    auto file = Resources::Find(ResourceKind::Scene, path);
    if (!file) return LoadResult{{}, {{path, "", "no scene named \"" + path + "\""}}, {}};
    std::optional<nlohmann::json> document = Resources::ReadJson(*file);
    if (!document) return LoadResult{{}, {{file->string(), "", "not valid JSON"}}, {}};
    // Placed after the file was found and parsed, so a wrong name or malformed JSON leaves the
    // current scene running. Errors in the content itself show up only later, when the old scene
    // is already unloaded.
    World::Instance().UnloadScene();
    // Loaded under the resource path, not the file name, so the stable ids do not depend on where
    // the content folder lies.
    LoadResult result = LoadSceneDocument(*document, path);
    for (auto& e : result.Errors) {
        // Swaps the resource path for the real file in the messages. Errors from prefabs name
        // their own files and stay as they are.
        if (e.File == path) e.File = file->string();
    }
    return result;
}

LoadResult SceneLoader::InstantiateDocument(const nlohmann::json& document, const std::string& name,
                                            GameObject* parent) {
    // No stable ids here: two instances of one document under the same parent could have equal
    // paths, and so equal ids.
    return LoadDocument(document, name, true, parent, false, true);
}

LoadResult SceneLoader::Instantiate(const Prefab& prefab, GameObject* parent) {
    return InstantiateDocument(prefab.GetDocument(), prefab.GetFile(), parent);
}

LoadResult SceneLoader::Check(const nlohmann::json& document, const std::string& name, bool isPrefab) {
    // Builds real objects and runs every check that a load would, but with hooks off they are
    // dropped again and only errors and ids come back.
    return LoadDocument(document, name, isPrefab, nullptr, false, false);
}

}  // namespace Engine
