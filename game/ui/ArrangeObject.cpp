/*
 * Keeps a decoration's card, the profile's room slots and the room's pictures in step. The profile
 * decides: Refresh compares the name with the slots to choose which button the card shows, and the
 * two button handlers change a slot, pass the picture to the state and then ask the state for a
 * refresh. The state given to the last Refresh is kept in m_manager and serves the later clicks.
 */
#include "game/ui/ArrangeObject.h"

#include "engine/Log.h"
#include "engine/TypeBuilder.h"
#include "game/data/PlayerManager.h"
#include "game/ui/SoundEffectPlayer.h"
#include "game/ui/state/EditArrageState.h"

namespace Vexalo::UI {

VEXALO_DEFINE_COMPONENT(ArrangeObject, type.Field("m_nameText", &ArrangeObject::m_nameText);
                        type.Field("m_showImage", &ArrangeObject::m_showImage);
                        type.Field("m_changeButtonRoot", &ArrangeObject::m_changeButtonRoot);
                        type.Field("m_releaseButtonRoot", &ArrangeObject::m_releaseButtonRoot);
                        type.Field("m_arrageType", &ArrangeObject::m_arrageType);
                        type.Id("m_objectName", &ArrangeObject::m_objectName);
                        type.Field("m_objectSpriteSource", &ArrangeObject::m_objectSpriteSource).Required();
                        type.Handler("Button_Change", &ArrangeObject::Button_Change);
                        type.Handler("Button_Release", &ArrangeObject::Button_Release))

namespace {

using Sound = SoundEffectPlayer::DefaultSoundEffect;
using Type = ArrangeObject::ArrageType;

// Where a wall decoration of this type hangs, as the room page counts: -1 left, 0 middle, 1 right.
int WallPosition(Type type) {
    switch (type) {
        case Type::WallArrage_Left: return -1;
        case Type::WallArrage_Right: return 1;
        // The middle place falls here, as do the types that are not wall places, so a caller must
        // ask only for a wall decoration.
        default: return 0;
    }
}

void Show(const Engine::Ref<Engine::GameObject>& object, bool shown) {
    // A button root left unset in the scene is skipped.
    if (object) object->SetActive(shown);
}

}  // namespace

std::shared_ptr<Engine::Sprite> ArrangeObject::GetSprite() const {
    // The flag, not the pointer, tells whether loading was tried. An empty path or a failed load
    // leaves m_sprite null, and that null is returned from then on without another attempt.
    if (!m_spriteLoaded) {
        m_spriteLoaded = true;
        if (!m_objectSpriteSource.Empty()) m_sprite = Engine::Sprite::Load(m_objectSpriteSource.Path);
    }
    return m_sprite;
}

std::shared_ptr<UIState::EditArrageState> ArrangeObject::State() {
    // The fresh state is kept, so later calls share it until a Refresh replaces it.
    if (m_manager == nullptr) m_manager = std::make_shared<UIState::EditArrageState>();
    return m_manager;
}

void ArrangeObject::Refresh(const std::shared_ptr<UIState::EditArrageState>& manager) {
    // Stored first because SetImage, called further down for a placed decoration, reaches the room
    // through State().
    m_manager = manager;
    if (m_nameText) m_nameText->SetText(m_objectName);
    if (m_showImage) m_showImage->SetSprite(GetSprite());
    // Both buttons go off first, so exactly one of the branches below turns one on and a button
    // left from the previous drawing cannot stay.
    Show(m_changeButtonRoot, false);
    Show(m_releaseButtonRoot, false);

    const Data::PlayerData* player = Vexalo::Manager::PlayerManager::Instance().Player();
    // An empty slot holds nothing; it never names a decoration.
    const bool placed = player != nullptr && !m_objectName.empty() &&
                        (player->ArrageA == m_objectName || player->ArrageB == m_objectName ||
                         player->WallArrage_Right == m_objectName || player->WallArrage_Main == m_objectName ||
                         player->WallArrage_Left == m_objectName || player->Wall == m_objectName);
    if (placed) {
        Show(m_releaseButtonRoot, true);
        // Writes the decoration's slot again and brings its picture into the room, which is how a
        // stored room reappears when the page is opened. SetImage asks for no refresh itself, so
        // drawing a card does not start another drawing.
        SetImage();
    } else {
        Show(m_changeButtonRoot, true);
    }
}

void ArrangeObject::SetImage() {
    Data::PlayerData* player = Vexalo::Manager::PlayerManager::Instance().Player();
    if (player == nullptr) {
        Engine::Log::Error("[ArrangeObject] " + Describe() + " cannot be placed before the profile is read");
        return;
    }
    // Fetched before the switch, as all types pass it on. It may be null, and the slot is still
    // written then.
    const std::shared_ptr<Engine::Sprite> sprite = GetSprite();
    switch (m_arrageType) {
        case Type::ArrageA:
            player->ArrageA = m_objectName;
            // The flag chooses the floor place: false for ArrageA, true for ArrageB.
            State()->SetArrage(false, sprite);
            break;
        case Type::ArrageB:
            player->ArrageB = m_objectName;
            State()->SetArrage(true, sprite);
            break;
        case Type::WallArrage_Right:
        case Type::WallArrage_Main:
        case Type::WallArrage_Left:
            // All three wall slots are emptied before one is written. If the main slot holds
            // "Clock" and a left decoration "Poster" is placed, main ends empty and left holds
            // "Poster", so the profile never names two wall decorations after this step.
            player->WallArrage_Left.clear();
            player->WallArrage_Main.clear();
            player->WallArrage_Right.clear();
            (m_arrageType == Type::WallArrage_Left    ? player->WallArrage_Left
             : m_arrageType == Type::WallArrage_Right ? player->WallArrage_Right
                                                      : player->WallArrage_Main) = m_objectName;
            // The position matches the slot just written: -1 for left, 0 for main and 1 for right.
            State()->SetWallArrage(sprite, WallPosition(m_arrageType));
            break;
        case Type::Wall:
            player->Wall = m_objectName;
            State()->SetWall(sprite);
            break;
    }
}

void ArrangeObject::Button_Change() {
    SoundEffectPlayer::PlayEffect(Sound::ButtonClick);
    // The slots must change before the refresh, because a card picks its button from what the
    // profile holds at that moment.
    SetImage();
    // The decoration that held the slot before now shows its place button.
    State()->Refresh();
}

void ArrangeObject::Button_Release() {
    SoundEffectPlayer::PlayEffect(Sound::ButtonClick);
    Data::PlayerData* player = Vexalo::Manager::PlayerManager::Instance().Player();
    // Without a profile there is no slot to empty, so the room is left as it is too and the two
    // cannot drift apart.
    if (player == nullptr) {
        Engine::Log::Error("[ArrangeObject] " + Describe() + " cannot be taken away before the profile is read");
        return;
    }
    // Only the slot of this decoration's own type is emptied. The null picture passed along tells
    // the room that the place now holds nothing.
    switch (m_arrageType) {
        case Type::ArrageA:
            player->ArrageA.clear();
            State()->SetArrage(false, nullptr);
            break;
        case Type::ArrageB:
            player->ArrageB.clear();
            State()->SetArrage(true, nullptr);
            break;
        case Type::WallArrage_Right:
            player->WallArrage_Right.clear();
            State()->SetWallArrage(nullptr, 1);
            break;
        case Type::WallArrage_Main:
            player->WallArrage_Main.clear();
            State()->SetWallArrage(nullptr, 0);
            break;
        case Type::WallArrage_Left:
            player->WallArrage_Left.clear();
            State()->SetWallArrage(nullptr, -1);
            break;
        case Type::Wall:
            // The room has no empty wall to show; the picture stays until the next start shows the default.
            player->Wall.clear();
            State()->SetWall(GetSprite());
            break;
    }
    // With its slot empty, this decoration is no longer found in the profile, so its card goes
    // back to the place button when it is redrawn.
    State()->Refresh();
}

}  // namespace Vexalo::UI
