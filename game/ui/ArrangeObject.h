#pragma once
// One decoration of the streamer's room: its card in the room page's list and its place in the room.

#include <cstdint>
#include <memory>
#include <string>

#include "core/View.h"
#include "engine/EnumNames.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Ref.h"
#include "engine/ResourcePath.h"
#include "engine/Sprite.h"
#include "engine/Text.h"

namespace Vexalo::UI {

namespace UIState {
class EditArrageState;
}

// A decoration, authored once per decoration on the room page. Its name is its identity: the profile's room
// slots store it, so it is an authored id.
class ArrangeObject : public OstrelGameCore::Interface::View {
    VEXALO_COMPONENT(ArrangeObject, OstrelGameCore::Interface::View)

public:
    // Where a decoration goes: a floor place, one of the three wall places, or the wall itself.
    enum class ArrageType : std::int32_t {
        ArrageA = 0,
        ArrageB = 1,
        WallArrage_Right = 2,
        WallArrage_Main = 3,
        WallArrage_Left = 4,
        Wall = 5,
    };

    // Redraws the card for `manager`'s visit: its name and picture, and the take-away button when any room slot
    // names it (it is then put in the room), else the place button.
    void Refresh(const std::shared_ptr<UIState::EditArrageState>& manager);
    // Puts the decoration in its slot of the profile and in the room. A wall decoration empties the other two
    // wall places first: only one hangs at a time.
    void SetImage();

    // The place button.
    void Button_Change();
    // The take-away button. Taking the wall away leaves the room's wall picture as it is until the next start.
    void Button_Release();

    // The decoration's identity, as the profile stores it.
    const std::string& GetObjectName() const { return m_objectName; }
    // Where it goes.
    ArrageType GetArrageType() const { return m_arrageType; }
    // Its picture, in the list and in the room; null when none is authored or it cannot be loaded.
    std::shared_ptr<Engine::Sprite> GetSprite() const;

private:
    // The state of the last refresh, through which the decoration reaches the room; a fresh one when the
    // decoration was never refreshed (the state's operations keep nothing of their own).
    std::shared_ptr<UIState::EditArrageState> State();

    // The decoration's name on its card.
    Engine::Ref<Engine::Text> m_nameText;
    // Its picture on its card.
    Engine::Ref<Engine::Image> m_showImage;
    // The place button's object.
    Engine::Ref<Engine::GameObject> m_changeButtonRoot;
    // The take-away button's object.
    Engine::Ref<Engine::GameObject> m_releaseButtonRoot;
    // Where it goes.
    ArrageType m_arrageType = ArrageType::ArrageA;
    // Its identity, stored in the profile; also the name shown on its card.
    std::string m_objectName;
    // Its picture in the room (and, scaled to fit, on its card).
    Engine::SpritePath m_objectSpriteSource;
    // The picture, loaded on first use.
    mutable std::shared_ptr<Engine::Sprite> m_sprite;
    // Whether m_sprite has been looked for.
    mutable bool m_spriteLoaded = false;
    // The state of the last refresh.
    std::shared_ptr<UIState::EditArrageState> m_manager;
};

VEXALO_ENUM_NAMES(ArrangeObject::ArrageType, ArrageA, ArrageB, WallArrage_Right, WallArrage_Main, WallArrage_Left, Wall)

}  // namespace Vexalo::UI
