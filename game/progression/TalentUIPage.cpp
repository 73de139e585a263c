/*
 * Builds one card per loaded talent row, then takes a purchase from a pressed card to a saved
 * player. SelectTalentObject remembers the card in m_selected and fills the confirmation panel
 * from it; Button_LevelUp acts on that remembered card, redraws the page and saves. Opening and
 * closing go through m_state, which can refuse the caller, and the cards receive the owning state
 * at each redraw. Object references are tested before use, so a missing label or panel is skipped.
 */
#include "game/progression/TalentUIPage.h"

#include <algorithm>
#include <memory>
#include <string>

#include "core/GameDataManager.h"
#include "core/GameObjectPoolManager.h"
#include "engine/GridLayoutGroup.h"
#include "engine/RectTransform.h"
#include "engine/TypeBuilder.h"
#include "game/data/PlayerManager.h"
#include "game/data/TalentObjectData.h"
#include "game/progression/ShowTalentUIState.h"
#include "game/progression/SkillManager.h"
#include "game/progression/TalentObject.h"
#include "game/run/GameUtility.h"
#include "game/ui/SoundEffectPlayer.h"

namespace Vexalo::UI {

VEXALO_DEFINE_COMPONENT(
    TalentUIPage, type.Field("m_root", &TalentUIPage::m_root).Required();
    type.Field("m_talentPointText", &TalentUIPage::m_talentPointText).Required();
    type.Field("m_talentObjectRoot", &TalentUIPage::m_talentObjectRoot).Required();
    type.Field("m_confirmPanel", &TalentUIPage::m_confirmPanel).Required();
    type.Field("m_confirmPanelLevelText", &TalentUIPage::m_confirmPanelLevelText).Required();
    type.Field("m_confirmPanelNameText", &TalentUIPage::m_confirmPanelNameText).Required();
    type.Field("m_confirmPanelContentText", &TalentUIPage::m_confirmPanelContentText).Required();
    type.Field("m_confirmPanelTalentPointText_now", &TalentUIPage::m_confirmPanelTalentPointText_now).Required();
    type.Field("m_confirmPanelTalentPointText_next", &TalentUIPage::m_confirmPanelTalentPointText_next).Required();
    type.Field("m_confirmPanelSkillEffectText_now", &TalentUIPage::m_confirmPanelSkillEffectText_now).Required();
    type.Field("m_confirmPanelSkillEffectText_next", &TalentUIPage::m_confirmPanelSkillEffectText_next).Required();
    type.Field("m_confrimPanelSkillImage", &TalentUIPage::m_confrimPanelSkillImage).Required();
    type.Handler("Button_LevelUp", &TalentUIPage::Button_LevelUp);
    type.Handler("Button_CloseConfirmPanel", &TalentUIPage::Button_CloseConfirmPanel);
    type.Handler("Button_Close", &TalentUIPage::Button_Close))

namespace {

using Sound = SoundEffectPlayer::DefaultSoundEffect;

void SetText(const Engine::Ref<Engine::Text>& text, const std::string& value) {
    if (text) text->SetText(value);
}

// Read from the player at each call and not cached, so a text set after a purchase shows the new
// count; 0 while there is no player.
int TalentPoint() {
    const Data::PlayerData* player = Manager::PlayerManager::Instance().Player();
    return player != nullptr ? player->TalentPoint : 0;
}

}  // namespace

TalentUIPage::TalentUIPage()
    : m_state(UIState::PageOwnership::ForClass<UIState::ShowTalentUIState>(UIState::PageOwnership::ClassTest::Always)) {
}

void TalentUIPage::Start() {
    auto rows = OstrelGameCore::Static::GameDataManager::LoadGameData<Data::TalentObjectData>("TalentObjectData");
    // The sort is stable, so rows that share a SortIndex keep the order they were loaded in.
    std::stable_sort(rows.begin(), rows.end(),
                     [](const auto& a, const auto& b) { return a->SortIndex < b->SortIndex; });
    for (const auto& row : rows) {
        auto* talent =
            OstrelGameCore::Static::GameObjectPoolManager::GetUseableObject<TalentObject>(TalentObject::TEMPLATE);
        // A talent the pool has no object for gets no card; the rest are still built.
        if (talent == nullptr) continue;
        Engine::RectTransform& transform = talent->GetTransform();
        transform.SetParent(m_talentObjectRoot ? &m_talentObjectRoot->GetTransform() : nullptr);
        transform.SetLocalScale({1.0f, 1.0f, 1.0f});
        talent->Init(row);
        m_talentObjects.emplace_back(talent);
    }
    // Placed at once, so that a card can be pressed before the next frame lays the grid out.
    if (m_talentObjectRoot) {
        if (auto* grid = m_talentObjectRoot->GetComponent<Engine::GridLayoutGroup>()) grid->Layout();
    }
    if (m_confirmPanel) m_confirmPanel->SetActive(false);
    // A state may have opened the page before it started: the cards it could not draw then are drawn now.
    if (IsEnabled()) RefreshAll();
}

bool TalentUIPage::IsEnabled() const { return m_root && m_root->ActiveInHierarchy(); }

// Cards whose object is gone are left out, so the list holds no nulls and may be shorter than
// m_talentObjects.
std::vector<TalentObject*> TalentUIPage::TalentObjects() const {
    std::vector<TalentObject*> live;
    for (const auto& ref : m_talentObjects) {
        if (TalentObject* talent = ref.Get()) live.push_back(talent);
    }
    return live;
}

void TalentUIPage::RefreshAll() {
    // With no owner, or an owner of another type, `state` stays null and the cards are refreshed
    // without one. Otherwise shared_from_this joins the ownership the state already has, which
    // needs the state to be held by a shared_ptr; the static cast is enough because the dynamic
    // one has proved the type.
    auto* owner = dynamic_cast<UIState::ShowTalentUIState*>(m_state.Get());
    std::shared_ptr<UIState::ShowTalentUIState> state;
    if (owner != nullptr) state = std::static_pointer_cast<UIState::ShowTalentUIState>(owner->shared_from_this());
    for (TalentObject* talent : TalentObjects()) talent->Refresh(state);
}

void TalentUIPage::EnablePage(OstrelGameCore::Interface::Manager* manager, bool enable) {
    // Taken before anything changes, so that only a real change from hidden to shown redraws the
    // points and cards. A second enable from an accepted caller skips that work.
    const bool shown = IsEnabled();
    // A refused caller changes nothing: neither the root nor the panel is touched.
    if (!m_state.Accept(manager, enable)) return;
    if (enable && !shown) {
        SetText(m_talentPointText, std::to_string(TalentPoint()));
        RefreshAll();
    }
    // The panel has its own active flag, so it is switched off with the page; otherwise it would
    // still be up at the next opening.
    if (!enable && m_confirmPanel) m_confirmPanel->SetActive(false);
    if (m_root) m_root->SetActive(enable);
}

void TalentUIPage::SelectTalentObject(TalentObject* talent) {
    if (talent == nullptr || talent->IsMaxLevel()) return;
    // The choice outlives the panel: closing the panel does not clear it, and the next chosen card
    // replaces it.
    m_selected = Engine::Ref<TalentObject>(talent);
    const int points = TalentPoint();
    SetText(m_confirmPanelNameText, talent->GetCurrentSkill());
    SetText(m_confirmPanelLevelText, "Lv." + std::to_string(talent->Level()));
    SetText(m_confirmPanelContentText, Manager::SkillManager::Instance().GetDescrition(talent->GetNextSkill()));
    SetText(m_confirmPanelTalentPointText_now, std::to_string(points));
    // Not held at 0: with 3 points and a cost of 5 this shows -2, and the panel opens all the
    // same.
    SetText(m_confirmPanelTalentPointText_next, std::to_string(points - talent->GetCost()));
    SetText(m_confirmPanelSkillEffectText_now, talent->GetCurrentEffect());
    SetText(m_confirmPanelSkillEffectText_next, talent->GetNextEffect());
    if (m_confrimPanelSkillImage) m_confrimPanelSkillImage->SetSprite(talent->GetSkillSprite());
    if (m_confirmPanel) m_confirmPanel->SetActive(true);
}

void TalentUIPage::Button_LevelUp() {
    SoundEffectPlayer::PlayEffect(Sound::Confirm);
    TalentObject* talent = m_selected.Get();
    // When the level is not gained, the panel stays open and nothing is redrawn or saved.
    if (talent == nullptr || !talent->LevelUp()) return;
    if (m_confirmPanel) m_confirmPanel->SetActive(false);
    // Redrawn only after LevelUp has succeeded, so the cards and the points text show the player
    // as changed; the save comes last and includes the new level.
    RefreshAll();
    SetText(m_talentPointText, std::to_string(TalentPoint()));
    GameUtility::SavePlayer();
}

void TalentUIPage::Button_CloseConfirmPanel() {
    SoundEffectPlayer::PlayEffect(Sound::Cancel);
    if (m_confirmPanel) m_confirmPanel->SetActive(false);
}

void TalentUIPage::Button_Close() {
    SoundEffectPlayer::PlayEffect(Sound::Cancel);
    // The page is not hidden here; the request goes to the state that owns it.
    m_state.StopOwner();
}

}  // namespace Vexalo::UI
