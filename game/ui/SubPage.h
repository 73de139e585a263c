#pragma once
// One film type's tab on the filming page with the description shown while it is chosen. Authored in the
// page's list as {"bookmark": "path/to/tab", "description": "..."}.

#include <string>

#include "engine/FieldCodec.h"
#include "engine/Ref.h"
#include "game/ui/Bookmark.h"

namespace Vexalo::UI {

// A tab and its description.
class SubPage {
public:
    // The tab.
    Engine::Ref<Bookmark> bookmark;
    // What the page says of the film type while its tab is chosen.
    std::string description;
};

}  // namespace Vexalo::UI

namespace Engine {

// Reads a tab of the filming page from its authored object.
template <>
struct FieldCodec<Vexalo::UI::SubPage> {
    // The field kind shown in reports.
    static std::string Name() { return "sub page"; }
    // Reads "bookmark" and "description"; any other key is a content fault.
    static void Read(const nlohmann::json& v, Vexalo::UI::SubPage& out, LoadContext& ctx);
    // The tab as authored.
    static nlohmann::json Write(const Vexalo::UI::SubPage& subPage);
};

}  // namespace Engine
