#pragma once
// One character's opening comic as the opening page holds it: the comic's object and its panels in reading
// order. Authored as {"name": "小雪", "root": "path/to/comic", "crs": ["path/to/panel", ...]}.

#include <string>
#include <vector>

#include "engine/FieldCodec.h"
#include "engine/Image.h"
#include "engine/Ref.h"

namespace Vexalo::UI {

// A comic: the object that holds it and its panels.
class OpeningComicObject {
public:
    // Whose comic it is, for the people who write the content; the page finds comics by position.
    std::string name;
    // The object holding the comic, shown while the comic is.
    Engine::Ref<Engine::GameObject> root;
    // The panels, in reading order.
    std::vector<Engine::Ref<Engine::Image>> crs;
};

}  // namespace Vexalo::UI

namespace Engine {

// Reads a comic of the opening page from its authored object.
template <>
struct FieldCodec<Vexalo::UI::OpeningComicObject> {
    // The field kind shown in reports.
    static std::string Name() { return "comic"; }
    // Reads "name", "root" and "crs"; any other key is a content fault.
    static void Read(const nlohmann::json& v, Vexalo::UI::OpeningComicObject& out, LoadContext& ctx) {
        if (!v.is_object()) return ctx.Error("a comic is an object with \"name\", \"root\" and \"crs\"");
        for (const auto& [key, value] : v.items()) {
            if (key != "name" && key != "root" && key != "crs") ctx.Error("unknown key \"" + key + "\" in a comic");
        }
        if (v.contains("name")) FieldCodec<std::string>::Read(v["name"], out.name, ctx);
        if (v.contains("root")) FieldCodec<Ref<GameObject>>::Read(v["root"], out.root, ctx);
        if (v.contains("crs")) FieldCodec<std::vector<Ref<Image>>>::Read(v["crs"], out.crs, ctx);
    }
    // The comic as authored.
    static nlohmann::json Write(const Vexalo::UI::OpeningComicObject& comic) {
        return {{"name", comic.name},
                {"root", FieldCodec<Ref<GameObject>>::Write(comic.root)},
                {"crs", FieldCodec<std::vector<Ref<Image>>>::Write(comic.crs)}};
    }
};

}  // namespace Engine
