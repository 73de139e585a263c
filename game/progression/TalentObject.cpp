/*
 * Works out how far one talent has come, draws that on its card and buys the next level. Init
 * turns the row's id list into m_datas; Refresh then reads the level and fills the card, and draws
 * nothing without that row. Level asks SkillManager which level's skill is held, and the current
 * skill, next skill and cost follow from that number. A click goes through the state to the page,
 * while LevelUp changes and saves the profile without redrawing, so Refresh has to run afterwards
 * for the card to show the new level.
 */
#include "game/progression/TalentObject.h"

#include <algorithm>
#include <charconv>

#include <fmt/format.h>

#include "core/GameDataManager.h"
#include "core/GameResourcesManager.h"
#include "engine/Log.h"
#include "engine/TypeBuilder.h"
#include "game/data/Const.h"
#include "game/data/PlayerManager.h"
#include "game/progression/ShowTalentUIState.h"
#include "game/progression/SkillManager.h"
#include "game/run/ConfirmWindowManager.h"
#include "game/run/GameUtility.h"
#include "game/ui/SoundEffectPlayer.h"

namespace Vexalo::UI {

// The lock cover's name and description, the second image and the top-level mark are not marked
// Required, so the code that draws the card tests them for null. Fields and the click handler are
// bound by these strings, which have to match the template.
VEXALO_DEFINE_COMPONENT(TalentObject, type.Field("m_lockObject", &TalentObject::m_lockObject).Required();
                        type.Field("m_button", &TalentObject::m_button).Required();
                        type.Field("m_skillNameText", &TalentObject::m_skillNameText).Required();
                        type.Field("m_levelText", &TalentObject::m_levelText).Required();
                        type.Field("m_lockConditionText", &TalentObject::m_lockConditionText).Required();
                        type.Field("m_skillDescribtionText", &TalentObject::m_skillDescribtionText).Required();
                        type.Field("m_skillEffect_now", &TalentObject::m_skillEffect_now).Required();
                        type.Field("m_skillEffect_next", &TalentObject::m_skillEffect_next).Required();
                        type.Field("m_button_costText", &TalentObject::m_button_costText).Required();
                        type.Field("m_parentArrow", &TalentObject::m_parentArrow).Required();
                        type.Field("m_lock_skillDescribtionText", &TalentObject::m_lock_skillDescribtionText);
                        type.Field("m_lock_skillNameText", &TalentObject::m_lock_skillNameText);
                        type.Field("m_skillImage1", &TalentObject::m_skillImage1).Required();
                        type.Field("m_skillImage2", &TalentObject::m_skillImage2);
                        type.Field("m_maxLevelMark", &TalentObject::m_maxLevelMark);
                        type.Handler("Button_Select", &TalentObject::Button_Select))

namespace {

using Manager::SkillManager;

void SetText(const Engine::Ref<Engine::Text>& text, const std::string& value) {
    if (text) text->SetText(value);
}

void Show(const Engine::Ref<Engine::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

// A list that was not yet created counts as empty.
bool Holds(const std::optional<std::vector<std::string>>& list, const std::string& name) {
    return list && std::find(list->begin(), list->end(), name) != list->end();
}

}  // namespace

// The range test lets callers pass Level() - 1 or Level() unchecked: at level 0 the current skill
// is index -1, and at the top the next one is past the end, and both give "".
std::string TalentObject::SkillAt(int index) const {
    if (index < 0 || index >= static_cast<int>(m_datas.size()) || !m_datas[index]) return "";
    return m_datas[index]->SkillName;
}

// The search runs from the lowest level up and stops at the first hit, so a lower skill still held
// hides a higher one. LevelUp removes the old skill for this reason. Has also looks at the run's
// and the character's skills, so a level can count as held through those.
int TalentObject::Level() const {
    const SkillManager& skills = SkillManager::Instance();
    for (int i = 0; i < static_cast<int>(m_datas.size()); ++i) {
        if (skills.Has(SkillAt(i))) return i + 1;
    }
    return 0;
}

bool TalentObject::IsMaxLevel() const {
    return !m_datas.empty() && SkillManager::Instance().Has(SkillAt(static_cast<int>(m_datas.size()) - 1));
}

std::string TalentObject::GetCurrentSkill() const { return SkillAt(Level() - 1); }

std::string TalentObject::GetNextSkill() const { return SkillAt(Level()); }

// Levels count from 1 and rows from 0, so the level held is also the index of the next row: with
// costs 5, 10 and 20, level 1 reads index 1 and gives 10.
int TalentObject::GetCost() const {
    const int level = Level();
    if (level >= static_cast<int>(m_datas.size()) || !m_datas[level]) return -1;
    return m_datas[level]->Cost;
}

// Reads back the label, so the answer is as old as the last RefreshSkillEffectText.
std::string TalentObject::GetCurrentEffect() const { return m_skillEffect_now ? m_skillEffect_now->GetText() : ""; }

std::string TalentObject::GetNextEffect() const { return m_skillEffect_next ? m_skillEffect_next->GetText() : ""; }

std::shared_ptr<Engine::Sprite> TalentObject::GetSkillSprite() const {
    if (m_skillImage1 && m_skillImage1->GetSprite()) return m_skillImage1->GetSprite();
    if (m_skillImage2 && m_skillImage2->GetSprite()) return m_skillImage2->GetSprite();
    return nullptr;
}

void TalentObject::Init(const std::shared_ptr<Data::TalentObjectData>& data) {
    m_this = data;
    // Clearing first keeps a reused card from adding the new levels to those of its previous
    // talent.
    m_datas.clear();
    if (!m_this) return;
    // The icon keeps the size the card gives it: the pictures are drawings with no pixel size of their own.
    auto sprite = OstrelGameCore::Static::GameResourcesManager::LoadResource<Engine::Sprite>(m_this->IconName);
    if (m_skillImage1) m_skillImage1->SetSprite(sprite);
    if (m_skillImage2) m_skillImage2->SetSprite(sprite);
    // The view points into the row's own string, which m_this keeps alive during the loop.
    // "101$102" gives ids 101 and 102; a trailing "$" adds nothing, but an empty piece between two
    // of them is logged and skipped.
    std::string_view rest = m_this->TalentDatas;
    while (!rest.empty()) {
        const std::size_t cut = rest.find('$');
        const std::string_view piece = rest.substr(0, cut);
        // The last piece needs its own case: npos + 1 wraps to 0, so substr would return the same
        // text again and the loop would not end.
        rest = cut == std::string_view::npos ? std::string_view() : rest.substr(cut + 1);
        int id = 0;
        // Parsing stops at the first character that is no digit, so "12a" yields 12 without an
        // error; comparing end with the end of the piece is what rejects it.
        auto [end, error] = std::from_chars(piece.data(), piece.data() + piece.size(), id);
        // A broken level list is the checker's to report; the talent keeps the levels that can be read.
        if (error != std::errc() || end != piece.data() + piece.size()) {
            Engine::Log::Error(fmt::format("[TalentObject] talent {0}: level id \"{1}\" is no number", m_this->ID,
                                           std::string(piece)));
            continue;
        }
        auto row = OstrelGameCore::Static::GameDataManager::LoadGameData<Data::TalentData>("TalentData", id);
        if (!row) {
            Engine::Log::Error(fmt::format("[TalentObject] talent {0}: no TalentData row {1}", m_this->ID, id));
            continue;
        }
        // Skipped ids leave no gap: if the second of three can't be read, the third becomes level
        // 2.
        m_datas.push_back(std::move(row));
    }
}

void TalentObject::Refresh(const std::shared_ptr<UIState::ShowTalentUIState>& state) {
    // Held weakly, so a card doesn't keep its state alive.
    m_state = state;
    if (!m_this) return;
    const int level = Level();
    const Data::PlayerData* player = Manager::PlayerManager::Instance().Player();

    if (m_this->ParentSkillName.empty()) {
        Show(m_lockObject, false);
        Show(m_parentArrow, false);
    } else {
        Show(m_parentArrow, true);
        SetText(m_lockConditionText, m_this->LockConditionString);
        // Asks the learned list, not the held one: LevelUp takes a skill out of TalentSkills when
        // its successor is bought, and a child would lock again as its parent rises. Without a
        // profile the lock stays on.
        Show(m_lockObject, player == nullptr || !Holds(player->LernedTalentSkills, m_this->ParentSkillName));
    }

    RefreshSkillEffectText();

    const SkillManager& skills = SkillManager::Instance();
    // GetCurrentSkill is "" at level 0, so the default skill's name fills the card until a level
    // is bought.
    const std::string shownSkill = level == 0 ? m_this->DefaultSkillName : GetCurrentSkill();
    const std::string description = skills.GetDescrition(shownSkill);
    SetText(m_skillNameText, shownSkill);
    SetText(m_lock_skillNameText, shownSkill);
    SetText(m_skillDescribtionText, description);
    SetText(m_lock_skillDescribtionText, description);
    if (m_levelText) {
        m_levelText->GetGameObject().SetActive(level != 0);
        m_levelText->SetText("Lv." + std::to_string(level));
    }

    const bool top = IsMaxLevel();
    if (m_button) m_button->GetGameObject().SetActive(!top);
    // Skipped at the top, where GetCost would put -1 on the label.
    if (!top) SetText(m_button_costText, std::to_string(GetCost()));
    Show(m_maxLevelMark, top);
}

void TalentObject::RefreshSkillEffectText() {
    const SkillManager& skills = SkillManager::Instance();
    const std::string first = SkillAt(0);
    // A skill whose type is empty matches no skill type the game asks for. Just the first level is
    // tested.
    if (!m_datas.empty() && skills.GetEffectTo(first).empty()) {
        Engine::Log::Warning(fmt::format("EffectTo of {0} is empty", first));
    }
    const int level = Level();
    const std::string now = skills.GetDisplayValue(level == 0 && m_this ? m_this->DefaultSkillName : GetCurrentSkill());
    SetText(m_skillEffect_now, now);
    SetText(m_skillEffect_next, IsMaxLevel() ? now : skills.GetDisplayValue(GetNextSkill()));
}

bool TalentObject::LevelUp() {
    if (IsMaxLevel()) return false;
    Data::PlayerData* player = Manager::PlayerManager::Instance().Player();
    if (player == nullptr) return false;
    // Level and cost are read before the lists change, because Level is worked out from those same
    // lists and would give another answer halfway through.
    const int level = Level();
    const int cost = GetCost();
    // Having exactly the cost is enough. With 12 points and a cost of 10, the purchase goes on and
    // leaves 2.
    if (player->TalentPoint < cost) {
        const Data::Const& texts = Data::Const::Instance();
        Manager::ConfirmWindowManager::Instance().ShowCommonMessage(
            texts.GetConstString("NOT_ENOUGH_TELENT"), texts.GetConstString("CONFIRM_TITLE_EVENT"), nullptr);
        return false;
    }
    player->TalentPoint -= cost;
    if (!player->TalentSkills) player->TalentSkills.emplace();
    if (!player->LernedTalentSkills) player->LernedTalentSkills.emplace();
    // The old skill leaves TalentSkills but stays in LernedTalentSkills: going from A to B leaves
    // B held, and A and B learned. The end test matters because Has may have found the skill in
    // another source, and erasing end() is undefined.
    if (level > 0) {
        auto& held = *player->TalentSkills;
        auto it = std::find(held.begin(), held.end(), SkillAt(level - 1));
        if (it != held.end()) held.erase(it);
    }
    const std::string next = SkillAt(level);
    player->LernedTalentSkills->push_back(next);
    player->TalentSkills->push_back(next);
    // Saving comes last, so the points paid and the skill gained go into the same save.
    GameUtility::SavePlayer();
    return true;
}

void TalentObject::Button_Select() {
    SoundEffectPlayer::PlayEffect(SoundEffectPlayer::DefaultSoundEffect::ButtonClick);
    // Once the state is gone, a click makes its sound and does nothing more.
    if (auto state = m_state.lock()) state->SelectTalentObject(this);
}

}  // namespace Vexalo::UI
