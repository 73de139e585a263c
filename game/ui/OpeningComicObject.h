#pragma once
// One character's opening comic as the opening page holds it: the comic's object and its panels in reading
// order. Authored as {"name": "小雪", "root": "path/to/comic", "crs": ["path/to/panel", ...]}.

#include <string>
#include <vector>

#include "engine/AuthoredStruct.h"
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

    // The authored fields.
    static const Engine::StructInfo<OpeningComicObject>& AuthoredFields();
};

}  // namespace Vexalo::UI
