#pragma once
// One page of the help book: its content and its dot in the row of page dots. Authored in the book's list as
// {"m_teachObj": "path/to/page", "m_pointObj": "path/to/dot"}.

#include "engine/AuthoredStruct.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Ref.h"

namespace Vexalo::UI {

// A help page and its dot.
class TeachGroup {
public:
    // The page's content, shown while the page is open.
    Engine::GameObject* GetTeachObj() const { return m_teachObj.Get(); }
    // The page's dot, tinted to tell which page is open.
    Engine::Image* GetPointObj() const { return m_pointObj.Get(); }

    // The authored fields.
    static const Engine::StructInfo<TeachGroup>& AuthoredFields();

private:
    Engine::Ref<Engine::GameObject> m_teachObj;
    Engine::Ref<Engine::Image> m_pointObj;
};

}  // namespace Vexalo::UI
