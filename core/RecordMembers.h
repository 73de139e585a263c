#pragma once
// The saved members of a record, declared once and used both to write and to read it.
//
// A record is a plain class with a static Members() that lists its members in declaration order:
//
//     static const RecordMembers<CharacterRecord>& Members() {
//         static const auto members = RecordMembers<CharacterRecord>()
//             .Property("Favorability", &CharacterRecord::GetFavorability, &CharacterRecord::SetFavorability)
//             .Field("Name", &CharacterRecord::Name)
//             .Field("Level", &CharacterRecord::Level);
//         return members;
//     }
//
// A property is a getter and a setter (member functions or callables); reading goes through the setter, so
// its clamps and side effects apply while loading. A field is a pointer to a public data member. Members are
// written properties first, then fields, each group in the order listed, whatever the order of the calls;
// the key is the name given. Reading takes the keys in the file's order, so setters run in the order the
// file gives (for files this game wrote, the written order): keys are matched by exact, case-sensitive name,
// keys that name no member are skipped (and listed, when the read state asks for them), and a member whose key is
// missing keeps the value it had (the constructor's, for a freshly made record). Value types: see SavedValue.h.

#include <algorithm>
#include <concepts>
#include <functional>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/SavedValue.h"

namespace OstrelGameCore::Static {

// The ordered list of a record type's saved members.
template <class Record>
class RecordMembers {
public:
    // Adds a public data member saved under the name.
    template <class Value>
    RecordMembers& Field(std::string name, Value Record::*field) & {
        Add(
            m_fields, std::move(name), [field](const Record& record) { return SavedValue::ToJson(record.*field); },
            [field](std::string& out, const Record& record, int depth) {
                return SavedValue::AppendText(out, record.*field, depth);
            },
            [field](const nlohmann::ordered_json& node, Record& record, SavedValue::ReadState& state) {
                return SavedValue::FromJson(node, record.*field, state);
            });
        return *this;
    }

    // Adds a public data member; this form lets a declaration be chained on a temporary.
    template <class Value>
    RecordMembers&& Field(std::string name, Value Record::*field) && {
        return std::move(Field(std::move(name), field));
    }

    // Adds an integer data member read within [min, max]: a saved number beyond what the game computes with
    // (a damaged or edited file) is read as the nearest end of the range. It is written as it is.
    template <std::integral Value>
    RecordMembers& Field(std::string name, Value Record::*field, std::type_identity_t<Value> min,
                         std::type_identity_t<Value> max) & {
        Add(
            m_fields, std::move(name), [field](const Record& record) { return SavedValue::ToJson(record.*field); },
            [field](std::string& out, const Record& record, int depth) {
                return SavedValue::AppendText(out, record.*field, depth);
            },
            [field, min, max](const nlohmann::ordered_json& node, Record& record, SavedValue::ReadState& state) {
                Value value{};
                if (!SavedValue::FromJson(node, value, state)) {
                    return false;
                }
                record.*field = std::clamp(value, min, max);
                return true;
            });
        return *this;
    }

    // Adds an integer data member read within [min, max]; this form lets a declaration be chained on a temporary.
    template <std::integral Value>
    RecordMembers&& Field(std::string name, Value Record::*field, std::type_identity_t<Value> min,
                          std::type_identity_t<Value> max) && {
        return std::move(Field(std::move(name), field, min, max));
    }

    // Adds a property saved under the name: read through the getter, set through the setter.
    template <class Getter, class Setter>
    RecordMembers& Property(std::string name, Getter getter, Setter setter) & {
        using Value = std::remove_cvref_t<std::invoke_result_t<Getter, const Record&>>;
        static_assert(std::is_invocable_v<Setter, Record&, Value&&>, "the setter must take the getter's type");
        Add(
            m_properties, std::move(name),
            [getter](const Record& record) { return SavedValue::ToJson<Value>(std::invoke(getter, record)); },
            [getter](std::string& out, const Record& record, int depth) {
                return SavedValue::AppendText<Value>(out, std::invoke(getter, record), depth);
            },
            [getter, setter](const nlohmann::ordered_json& node, Record& record, SavedValue::ReadState& state) {
                Value value = std::invoke(getter, std::as_const(record));
                if (!SavedValue::FromJson(node, value, state)) {
                    return false;
                }
                std::invoke(setter, record, std::move(value));
                return true;
            });
        return *this;
    }

    // Adds a property; this form lets a declaration be chained on a temporary.
    template <class Getter, class Setter>
    RecordMembers&& Property(std::string name, Getter getter, Setter setter) && {
        return std::move(Property(std::move(name), std::move(getter), std::move(setter)));
    }

    // The record as a JSON object: properties, then fields.
    nlohmann::ordered_json ToJson(const Record& record) const {
        nlohmann::ordered_json object = nlohmann::ordered_json::object();
        for (const std::vector<Member>* group : {&m_properties, &m_fields}) {
            for (const Member& member : *group) {
                object[member.Name] = member.Write(record);
            }
        }
        return object;
    }

    // Appends the record as ToJson's object would be written, straight from its members; false when it cannot
    // be written (see SavedValue::AppendText). `depth` is that of the container around it (0 at the top).
    bool AppendText(std::string& out, const Record& record, int depth) const {
        if (depth + 1 > JsonWriter::MAX_DEPTH) {
            return false;
        }
        out += '{';
        bool first = true;
        for (const std::vector<Member>* group : {&m_properties, &m_fields}) {
            for (const Member& member : *group) {
                if (!first) {
                    out += ',';
                }
                first = false;
                out += member.Key;
                if (!member.Append(out, record, depth + 1)) {
                    return false;
                }
            }
        }
        out += '}';
        return true;
    }

    // Only the named members, in the order named, each as ToJson writes it; false, with the first name that
    // is no member in `unknown`, when a name matches none.
    bool ToJson(const Record& record, const std::vector<std::string>& names, nlohmann::ordered_json& object,
                std::string& unknown) const {
        object = nlohmann::ordered_json::object();
        for (const std::string& name : names) {
            const Member* member = Find(name);
            if (member == nullptr) {
                unknown = name;
                return false;
            }
            object[name] = member->Write(record);
        }
        return true;
    }
    // Reads the members present in a JSON object into the record, in the object's key order; false, with
    // state.Error set, on a value of the wrong type (the record may then be partly read).
    bool FromJson(const nlohmann::ordered_json& object, Record& record, SavedValue::ReadState& state) const {
        for (const auto& [key, node] : object.items()) {
            const Member* member = Find(key);
            if (member == nullptr) {
                if (state.UnknownKeys != nullptr) {
                    state.UnknownKeys->push_back(state.Path.empty() ? std::string(key) : state.Path + "." + key);
                }
                continue;
            }
            const std::size_t mark = SavedValue::PushKey(state, key);
            if (!member->Read(node, record, state)) {
                return false;
            }
            state.Path.resize(mark);
        }
        return true;
    }

    // The keys in written order.
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const std::vector<Member>* group : {&m_properties, &m_fields}) {
            for (const Member& member : *group) {
                names.push_back(member.Name);
            }
        }
        return names;
    }

private:
    // One saved member: its key and how to write and read it.
    struct Member {
        std::string Name;
        // The name as written before the value: quoted, escaped, and the colon.
        std::string Key;
        std::function<nlohmann::ordered_json(const Record&)> Write;
        std::function<bool(std::string&, const Record&, int)> Append;
        std::function<bool(const nlohmann::ordered_json&, Record&, SavedValue::ReadState&)> Read;
    };

    // The member saved under the key, or null; records have a few dozen members at most, so a scan will do.
    const Member* Find(std::string_view key) const {
        for (const std::vector<Member>* group : {&m_properties, &m_fields}) {
            for (const Member& member : *group) {
                if (member.Name == key) {
                    return &member;
                }
            }
        }
        return nullptr;
    }

    // Appends a member to its group; a name used twice is a mistake in the declaration.
    template <class Writer, class Appender, class Reader>
    void Add(std::vector<Member>& group, std::string name, Writer writer, Appender appender, Reader reader) {
        if (Find(name) != nullptr) {
            throw std::logic_error("saved member declared twice: " + name);
        }
        std::string key;
        JsonWriter::AppendString(key, name);
        key += ':';
        group.push_back(
            Member{std::move(name), std::move(key), std::move(writer), std::move(appender), std::move(reader)});
    }

    std::vector<Member> m_properties;
    std::vector<Member> m_fields;
};

}  // namespace OstrelGameCore::Static
