#pragma once
// One talent of the talent tree: a ladder of skill levels, its card on the talent page and the buying of its
// next level.

#include <memory>
#include <string>
#include <vector>

#include "core/View.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Ref.h"
#include "engine/Sprite.h"
#include "engine/Text.h"
#include "game/data/TalentData.h"
#include "game/data/TalentObjectData.h"

namespace Vexalo::UI {

namespace UIState {
class ShowTalentUIState;
}

// A pooled card of the talent page, made once per row of "TalentObjectData". The level is never stored: it is
// read from the talent skills the player holds, so the profile alone says how far a talent has come.
class TalentObject : public OstrelGameCore::Interface::View {
    VEXALO_COMPONENT(TalentObject, OstrelGameCore::Interface::View)

public:
    // The pooled template the page makes its cards from.
    static constexpr const char* TEMPLATE = "TalentObject";

    // 0 with no level held, else one more than the first level whose skill the player holds.
    int Level() const;
    // Whether the player holds the skill of the last level.
    bool IsMaxLevel() const;
    // The skill of the level held; "" at level 0.
    std::string GetCurrentSkill() const;
    // The skill of the level after the one held; "" when there is none.
    std::string GetNextSkill() const;
    // The points the next level costs; -1 when there is none.
    int GetCost() const;
    // The effect text of the level held (of the default skill at level 0).
    std::string GetCurrentEffect() const;
    // The effect text of the next level (the held one again at the top).
    std::string GetNextEffect() const;
    // The card's picture: the first skill image's, else the second's, else none.
    std::shared_ptr<Engine::Sprite> GetSkillSprite() const;

    // Takes the talent's row: its icon into both skill images and its level rows, split at "$", in order.
    void Init(const std::shared_ptr<Data::TalentObjectData>& data);
    // Redraws the card for the state that shows it: the lock, the effects, the names and the buy button.
    void Refresh(const std::shared_ptr<UIState::ShowTalentUIState>& state);
    // Writes the effect now and after the next level.
    void RefreshSkillEffectText();
    // Buys the next level: pays its cost and puts its skill in place of the one held. False, with nothing
    // changed, at the top level or (after telling the player) without enough points.
    bool LevelUp();
    // The card's button: the click sound, and the talent goes to the page's confirmation panel.
    void Button_Select();

    // The talent's row; null before Init.
    const Data::TalentObjectData* Row() const { return m_this.get(); }
    // The level rows, level 1 first.
    const std::vector<std::shared_ptr<Data::TalentData>>& Levels() const { return m_datas; }

private:
    // The skill of level `index` counted from 0; "" outside the ladder or for a missing row.
    std::string SkillAt(int index) const;

    // The cover shown while the parent skill is not learned.
    Engine::Ref<Engine::GameObject> m_lockObject;
    // The level-up button.
    Engine::Ref<Engine::Button> m_button;
    // The name of the skill held (of the default skill at level 0).
    Engine::Ref<Engine::Text> m_skillNameText;
    // "Lv." and the level; hidden at level 0.
    Engine::Ref<Engine::Text> m_levelText;
    // What unlocks the talent, on the lock cover.
    Engine::Ref<Engine::Text> m_lockConditionText;
    // What the skill held does.
    Engine::Ref<Engine::Text> m_skillDescribtionText;
    // The effect of the level held.
    Engine::Ref<Engine::Text> m_skillEffect_now;
    // The effect after the next level.
    Engine::Ref<Engine::Text> m_skillEffect_next;
    // The next level's cost, on the level-up button.
    Engine::Ref<Engine::Text> m_button_costText;
    // The mark of a talent that hangs below another.
    Engine::Ref<Engine::GameObject> m_parentArrow;
    // The description again, on the lock cover.
    Engine::Ref<Engine::Text> m_lock_skillDescribtionText;
    // The name again, on the lock cover.
    Engine::Ref<Engine::Text> m_lock_skillNameText;
    // The talent's icon on the card.
    Engine::Ref<Engine::Image> m_skillImage1;
    // The talent's icon on the lock cover.
    Engine::Ref<Engine::Image> m_skillImage2;
    // Shown in place of the level-up button once the last level is held, so the card says why it cannot rise.
    Engine::Ref<Engine::GameObject> m_maxLevelMark;

    // The talent's row.
    std::shared_ptr<Data::TalentObjectData> m_this;
    // Its level rows in level order.
    std::vector<std::shared_ptr<Data::TalentData>> m_datas;
    // The state showing the card.
    std::weak_ptr<UIState::ShowTalentUIState> m_state;
};

}  // namespace Vexalo::UI
