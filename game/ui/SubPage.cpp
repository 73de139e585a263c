#include "game/ui/SubPage.h"

namespace Engine {

void FieldCodec<Vexalo::UI::SubPage>::Read(const nlohmann::json& v, Vexalo::UI::SubPage& out, LoadContext& ctx) {
    if (!v.is_object()) return ctx.Error("a sub page is an object with \"bookmark\" and \"description\"");
    for (const auto& [key, value] : v.items()) {
        if (key != "bookmark" && key != "description") ctx.Error("unknown key \"" + key + "\" in a sub page");
    }
    if (v.contains("bookmark")) FieldCodec<Ref<Vexalo::UI::Bookmark>>::Read(v["bookmark"], out.bookmark, ctx);
    if (v.contains("description")) FieldCodec<std::string>::Read(v["description"], out.description, ctx);
}

nlohmann::json FieldCodec<Vexalo::UI::SubPage>::Write(const Vexalo::UI::SubPage& subPage) {
    return {{"bookmark", FieldCodec<Ref<Vexalo::UI::Bookmark>>::Write(subPage.bookmark)},
            {"description", subPage.description}};
}

}  // namespace Engine
