/*
 * Lets the player browse the profile's characters, unlock one and start a run with it. The index
 * is the only selection state: browsing moves it and redraws the page, while unlocking and
 * selecting act on the record it points at. CurrentCharacter checks the index against the list at
 * each call, so the other methods need only test for null. OnStart finds the page that ShowCurrent
 * draws on, so it has to run first. Selecting and going back both end the state through Stop.
 */
#include "game/progression/SelectCharacterState.h"

#include <fmt/format.h>

#include "engine/Analytics.h"
#include "engine/Log.h"
#include "game/data/CharacterData.h"
#include "game/data/Const.h"
#include "game/data/PlayerManager.h"
#include "game/progression/CharacterManager.h"
#include "game/run/ConfirmWindowManager.h"
#include "game/run/GameManager.h"
#include "game/run/GameUtility.h"
#include "game/ui/SelectCharacterUIPage.h"
#include "game/ui/StartGameUIPage.h"

namespace Vexalo::UI::UIState {

namespace {

// The profile's characters; null before the profile exists.
std::vector<Data::CharacterData>* Characters() {
    Data::PlayerData* player = Vexalo::Manager::PlayerManager::Instance().Player();
    // Points into the profile itself, so writes through it change the player's data. It is fetched
    // anew for each use, because a pointer kept across a change of the list could dangle.
    return player != nullptr && player->CharacterDatas.has_value() ? &*player->CharacterDatas : nullptr;
}

}  // namespace

Data::CharacterData* SelectCharacterState::CurrentCharacter() const {
    std::vector<Data::CharacterData>* characters = Characters();
    if (characters == nullptr || m_currentCharacterIndex < 0 ||
        static_cast<std::size_t>(m_currentCharacterIndex) >= characters->size()) {
        return nullptr;
    }
    return &(*characters)[static_cast<std::size_t>(m_currentCharacterIndex)];
}

void SelectCharacterState::OnStart() {
    m_selectCharacterUIPage = GetPage<SelectCharacterUIPage>();
    // A profile may still hold a character no longer offered, first in its list; the first one shown is the
    // first that is offered, as browsing would show.
    const Data::CharacterData* first = CurrentCharacter();
    // Move starts testing at the next index, so it is called only when the first character is
    // hidden; otherwise an offered first character would be passed over.
    if (first != nullptr && GameUtility::IsHide(*first)) {
        Move(1);
    }
    ShowCurrent();
    // Opened after ShowCurrent, so the page already has its character when it appears.
    if (SelectCharacterUIPage* page = m_selectCharacterUIPage.Get()) {
        page->EnablePage(this, true);
    }
}

void SelectCharacterState::OnStop() {
    if (SelectCharacterUIPage* page = m_selectCharacterUIPage.Get()) {
        page->EnablePage(this, false);
    }
}

void SelectCharacterState::GoNext() {
    Move(1);
    ShowCurrent();
}

void SelectCharacterState::GoPrevious() {
    Move(-1);
    ShowCurrent();
}

void SelectCharacterState::Move(int step) {
    const std::vector<Data::CharacterData>* characters = Characters();
    if (characters == nullptr || characters->empty()) {
        return;
    }
    const int count = static_cast<int>(characters->size());
    // At most once round the list, so a list with nothing offered leaves the index where it was.
    for (int moved = 0; moved < count; ++moved) {
        // The remainder of a negative number is negative in C++, so count is added before the
        // second remainder. With 4 characters, stepping back from 0 gives -1, then 3; stepping
        // forward from 3 gives 4, then 0.
        m_currentCharacterIndex = ((m_currentCharacterIndex + step) % count + count) % count;
        if (!GameUtility::IsHide((*characters)[static_cast<std::size_t>(m_currentCharacterIndex)])) {
            return;
        }
    }
}

void SelectCharacterState::ShowCurrent() {
    SelectCharacterUIPage* page = m_selectCharacterUIPage.Get();
    const Data::CharacterData* character = CurrentCharacter();
    if (page != nullptr && character != nullptr) {
        page->SetCharacterInfo(*character);
    }
}

void SelectCharacterState::UnlockCurrent() {
    Data::CharacterData* character = CurrentCharacter();
    Data::PlayerData* player = Vexalo::Manager::PlayerManager::Instance().Player();
    // Buying a character already held would only take the points.
    if (character == nullptr || player == nullptr || !character->Locked) {
        return;
    }
    const int cost = Vexalo::Manager::CharacterManager::Instance().GetUnlockCost(character->SourceID);
    // Having exactly the cost is enough: 50 points buy a character costing 50 and leave 0.
    if (player->TalentPoint < cost) {
        const Data::Const& texts = Data::Const::Instance();
        Vexalo::Manager::ConfirmWindowManager::Instance().ShowCommonMessage(
            texts.GetConstString("NOT_ENOUGH_TELENT"), texts.GetConstString("CONFIRM_TITLE_EVENT"), nullptr);
        return;
    }
    // The payment and the unlock are both made before the save, so the profile is never saved with
    // one and not the other.
    player->TalentPoint -= cost;
    character->Locked = false;
    GameUtility::SavePlayer();
    const std::string eventName = fmt::format("Unlock_Character_{0}", character->SourceID);
    Engine::Log::Info("LogEvent: " + eventName);
    Engine::Analytics::LogEvent(eventName);
    // The page was last given this record while it was still locked, so it is drawn again.
    ShowCurrent();
}

void SelectCharacterState::SelectCurrent() {
    const Data::CharacterData* character = CurrentCharacter();
    if (character == nullptr) {
        return;
    }
    if (character->Locked) {
        Engine::Log::Warning(fmt::format("[SelectCharacterState] Character {0} is locked", character->SourceID));
        return;
    }
    // Copied out first, so nothing after Stop has to read the profile's record.
    const int characterID = character->SourceID;
    // Stopping closes the page, which may let go of the last hold on this state.
    const std::shared_ptr<UIStateBase> keep = weak_from_this().lock();
    // The selection ends before the run starts, so its page is told to close before StartNewGame
    // does its work.
    Stop();
    Vexalo::Manager::GameManager::Instance().StartNewGame(characterID);
}

void SelectCharacterState::BackToStartUIPage() {
    // With no title page in the scene, the selection still stops.
    if (StartGameUIPage* title = GetPage<StartGameUIPage>()) {
        title->EnablePage(this, true);
    }
    // The named pointer holds this state until the method returns; an unnamed one would let go
    // before Stop ran.
    const std::shared_ptr<UIStateBase> keep = weak_from_this().lock();
    Stop();
}

}  // namespace Vexalo::UI::UIState
