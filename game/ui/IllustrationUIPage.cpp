/*
 * Fills the gallery from the character manager and the player's record, using pooled buttons. The
 * first opening builds the character row; each opening then lists the first character's
 * milestones. A press on a character's button leads back to SetMilestoneButton, which swaps the
 * milestone list and asks the gallery state to refill the stars. Calls to open or close pass
 * through the ownership object, which also knows the state that the close button stops.
 */
#include "game/ui/IllustrationUIPage.h"

#include <algorithm>

#include "core/GameObjectPoolManager.h"
#include "engine/GridLayoutGroup.h"
#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "engine/TypeBuilder.h"
#include "game/data/PlayerManager.h"
#include "game/progression/CharacterManager.h"
#include "game/run/ConfirmWindowManager.h"
#include "game/ui/IllustrationPage_EditableButton.h"
#include "game/ui/IllustrationStarImage.h"
#include "game/ui/SoundEffectPlayer.h"
#include "game/ui/state/ShowIllustrationState.h"

namespace Vexalo::UI {

VEXALO_DEFINE_COMPONENT(IllustrationUIPage, type.Field("m_root", &IllustrationUIPage::m_root).Required();
                        type.Field("m_characterScroll", &IllustrationUIPage::m_characterScroll).Required();
                        type.Field("m_milestoneScroll", &IllustrationUIPage::m_milestoneScroll).Required();
                        type.Field("m_starImages", &IllustrationUIPage::m_starImages);
                        type.Field("m_fullScreenSpriteRoot", &IllustrationUIPage::m_fullScreenSpriteRoot).Required();
                        type.Field("m_fullScreenImage", &IllustrationUIPage::m_fullScreenImage).Required();
                        type.Handler("Button_CloseFullScreenSprite", &IllustrationUIPage::Button_CloseFullScreenSprite);
                        type.Handler("Button_Close", &IllustrationUIPage::Button_Close))

namespace {

using OstrelGameCore::Static::GameObjectPoolManager;

// Takes a button from the pool and puts it at the end of a list, at its natural size; null after the pool's
// error when the template cannot be made.
IllustrationPage_EditableButton* TakeButton(const char* templatePath, Engine::GameObject* parent) {
    auto* button = GameObjectPoolManager::GetUseableObject<IllustrationPage_EditableButton>(templatePath);
    if (button == nullptr) return nullptr;
    Engine::RectTransform& transform = button->GetTransform();
    transform.SetParent(parent != nullptr ? &parent->GetTransform() : nullptr);
    transform.SetLocalScale({1.0f, 1.0f, 1.0f});
    return button;
}

// Places a list's buttons at once, so that they can be pressed before the next frame lays them out.
void LayOut(Engine::GameObject* list) {
    if (list == nullptr) return;
    // A list object without a grid is left as it is.
    if (auto* grid = list->GetComponent<Engine::GridLayoutGroup>()) grid->Layout();
}

// Resolves the references in order and drops those whose object is gone, so callers need no null
// checks. The result holds plain pointers: use it at once rather than keep it.
template <class T>
std::vector<T*> Live(const std::vector<Engine::Ref<T>>& refs) {
    std::vector<T*> live;
    for (const Engine::Ref<T>& ref : refs) {
        if (T* item = ref.Get()) live.push_back(item);
    }
    return live;
}

}  // namespace

IllustrationUIPage::IllustrationUIPage()
    : m_manager(
          UIState::PageOwnership::ForClass<UIState::ShowIllustrationState>(UIState::PageOwnership::ClassTest::Always)) {
}

void IllustrationUIPage::Start() {
    if (m_root) m_root->SetActive(false);
    if (m_fullScreenSpriteRoot) m_fullScreenSpriteRoot->SetActive(false);
}

bool IllustrationUIPage::IsEnabled() const { return m_root && m_root->ActiveInHierarchy(); }

void IllustrationUIPage::EnablePage(OstrelGameCore::Interface::Manager* manager, bool enable) {
    // A call that the ownership turns down changes nothing, neither the lists nor what is visible.
    if (!m_manager.Accept(manager, enable)) return;
    if (enable) {
        // The character row is built on the first accepted opening and then kept, while the
        // milestones below are listed afresh on every opening.
        if (!m_inited) {
            InitCharacterButonList();
            m_inited = true;
        }
        // Has to come after Accept, because SetMilestoneButton sends the star update to the owner
        // held in m_manager. Reopening goes back to the first character, whichever one was shown
        // last.
        SetMilestoneButton(FirstCharacterID());
    }
    if (m_root) m_root->SetActive(enable);
}

int IllustrationUIPage::FirstCharacterID() const {
    int first = -1;
    for (const auto& row : Manager::CharacterManager::Instance().GetAllCharacterData()) {
        // The value -1 stands for none found yet, so rows may come in any order: ids 7, 3, 5 give
        // 7, then 3, then stay at 3. With no rows the result is -1.
        if (first == -1 || row->ID < first) first = row->ID;
    }
    return first;
}

void IllustrationUIPage::InitCharacterButonList() {
    auto rows = Manager::CharacterManager::Instance().GetAllCharacterData();
    // Sorts a local copy, leaving the manager's own order alone. Sorting by id also puts the
    // character from FirstCharacterID, the one the page opens on, at the head of the row.
    std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a->ID < b->ID; });
    Data::PlayerData* player = Manager::PlayerManager::Instance().Player();
    for (const auto& row : rows) {
        IllustrationPage_EditableButton* button = TakeButton(CHARACTER_BUTTON_TEMPLATE, m_characterScroll.Get());
        if (button == nullptr) continue;
        button->EnableButton(true);
        // A locked character has a button like the others: what was reached with it before stays on show.
        Data::CharacterData* record = player != nullptr ? player->FindCharacter(row->ID) : nullptr;
        // Without a player or a record of the character there is no sprite to ask for, and the
        // button keeps the picture it came with.
        if (record != nullptr) button->SetCharacterSprite(Manager::CharacterManager::GetCharacterSprite(*record));
        button->SetText(row->Name);
        button->intValue = row->ID;
        // The action captures the id by value, so it does not depend on the row after the loop.
        const int id = row->ID;
        button->SetButtonAction([this, id] { SetMilestoneButton(id); });
        m_characterButtons.emplace_back(button);
    }
    LayOut(m_characterScroll.Get());
}

void IllustrationUIPage::SetMilestoneButton(int characterID) {
    for (IllustrationPage_EditableButton* button : Live(m_currentMilestonButton)) {
        // Detached before it is recycled, so that the old button is no longer a child of the list
        // when LayOut places the new ones.
        button->GetTransform().SetParent(nullptr);
        GameObjectPoolManager::Recycle(button);
    }
    m_currentMilestonButton.clear();
    m_shownCharacterID = characterID;

    std::vector<Game::Milestone*> milestones = Manager::CharacterManager::GetAllMilestone(characterID);
    // The sort is stable: milestones with equal indexes keep the order the manager gave them, so
    // indexes 2, 1, 2 become 1, then the first 2, then the second.
    std::stable_sort(milestones.begin(), milestones.end(), [](const Game::Milestone* a, const Game::Milestone* b) {
        return a->SortIndex() < b->SortIndex();
    });
    // Keeps the whole sorted list, including the milestones that get no button below;
    // ShowMilestonePanel looks up its uid here.
    m_allMilestones.assign(milestones.begin(), milestones.end());

    const Data::PlayerData* player = Manager::PlayerManager::Instance().Player();
    for (Game::Milestone* milestone : milestones) {
        // A milestone that never shows a window is a quiet reward, not a memory to look back on.
        if (!milestone->IsVisable()) continue;
        IllustrationPage_EditableButton* button = TakeButton(MILESTONE_BUTTON_TEMPLATE, m_milestoneScroll.Get());
        if (button == nullptr) continue;
        const std::string uid = milestone->GetUID();
        // Reached means that the uid is in the player's achieved list. Without a player nothing
        // counts as reached, and the listed buttons all show as locked.
        const bool reached =
            player != nullptr && std::find(player->AchievedMilestoneUIDs.begin(), player->AchievedMilestoneUIDs.end(),
                                           uid) != player->AchievedMilestoneUIDs.end();
        button->EnableButton(reached);
        button->SetText(milestone->GetShortTitle());
        button->intValue = characterID;
        button->stringValue = uid;
        // Captures the uid rather than the milestone, so a press looks the milestone up again and
        // finds nothing if it has gone since.
        button->SetButtonAction([this, uid] { ShowMilestonePanel(uid); });
        m_currentMilestonButton.emplace_back(button);
    }
    LayOut(m_milestoneScroll.Get());

    // The cast gives null when the page has no owner or the owner is of another type; the stars
    // then stay as they were.
    if (auto* state = dynamic_cast<UIState::ShowIllustrationState*>(m_manager.Get())) state->UpdateStars(characterID);
}

void IllustrationUIPage::ShowMilestonePanel(const std::string& uid) {
    // Searches just the milestones of the character listed now; a uid from another character's
    // list opens no window.
    for (Game::Milestone* milestone : Live(m_allMilestones)) {
        if (milestone->GetUID() == uid)
            Manager::ConfirmWindowManager::Instance().ShowMilestoneMessage(milestone, nullptr);
    }
}

IllustrationStarImage* IllustrationUIPage::GetStarImage(Game::IllustrationStar::Star starSet) const {
    for (IllustrationStarImage* image : Live(m_starImages)) {
        if (image->SatrSet() == starSet) return image;
    }
    return nullptr;
}

void IllustrationUIPage::DisableAllStar() {
    // Darkening also drops each star's link to the gallery state, cancels a running hold and hides
    // its tip.
    for (IllustrationStarImage* image : Live(m_starImages)) image->EnableSatr(nullptr, false);
}

void IllustrationUIPage::ShowFullScreenSprite(const std::shared_ptr<Engine::Sprite>& sprite) {
    // The picture is set before the view is switched on, so the view does not open on the one
    // shown last.
    if (m_fullScreenImage) m_fullScreenImage->SetSprite(sprite);
    if (m_fullScreenSpriteRoot) m_fullScreenSpriteRoot->SetActive(true);
}

void IllustrationUIPage::Button_CloseFullScreenSprite() {
    if (m_fullScreenSpriteRoot) m_fullScreenSpriteRoot->SetActive(false);
}

void IllustrationUIPage::Button_Close() {
    SoundEffectPlayer::PlayEffect(SoundEffectPlayer::DefaultSoundEffect::Cancel);
    // The page does not hide itself here: after Start, m_root is switched only in EnablePage.
    m_manager.StopOwner();
}

std::vector<IllustrationPage_EditableButton*> IllustrationUIPage::CharacterButtons() const {
    return Live(m_characterButtons);
}

std::vector<IllustrationPage_EditableButton*> IllustrationUIPage::MilestoneButtons() const {
    return Live(m_currentMilestonButton);
}

}  // namespace Vexalo::UI
