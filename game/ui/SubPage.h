#pragma once
// One film type's tab on the filming page with the description shown while it is chosen. Authored in the
// page's list as {"bookmark": "path/to/tab", "description": "..."}.

#include <string>

#include "engine/AuthoredStruct.h"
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

    // The authored fields.
    static const Engine::StructInfo<SubPage>& AuthoredFields();
};

}  // namespace Vexalo::UI
