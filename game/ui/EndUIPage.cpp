/*
 * Shows the result of a finished run: the channel's texts, a milestone timeline, and counts of
 * talent points and favorability that run on screen. EnablePage records the end manager that owns
 * the page, and the double, favorability and end buttons pass their presses back to it. Values are
 * stored first and animated later, so SetMilestoneInfo has to come before StartRunEndHistories,
 * SetAddTalentPoint before StartRunTalentPoint, and SetAddFavorability before
 * StartShowAddFavorability. Those start methods take a callback, which lets the caller chain the
 * stages. ResetPanel returns the panels and buttons to their opening state.
 */
#include "game/ui/EndUIPage.h"

#include <string>
#include <utility>
#include <vector>

#include "core/Manager.h"
#include "engine/Log.h"
#include "engine/StringFormat.h"
#include "engine/TextMarkup.h"
#include "engine/TypeBuilder.h"
#include "game/data/Const.h"
#include "game/progression/CharacterManager.h"
#include "game/run/EndGameManager.h"
#include "game/run/GameManager.h"
#include "game/run/GameUtility.h"
#include "game/ui/CardFit.h"
#include "game/ui/ChannelChartUIPage.h"
#include "game/ui/SoundEffectPlayer.h"

namespace Vexalo::UI {

VEXALO_DEFINE_COMPONENT(EndUIPage, type.Field("m_root", &EndUIPage::m_root);
                        type.Field("m_endInfoRoot", &EndUIPage::m_endInfoRoot);
                        type.Field("m_personalInfoText_0", &EndUIPage::m_personalInfoText_0);
                        type.Field("m_personalInfoText_1", &EndUIPage::m_personalInfoText_1);
                        type.Field("m_endInfoText", &EndUIPage::m_endInfoText);
                        type.Field("m_endHistroyObjects", &EndUIPage::m_endHistroyObjects);
                        type.Field("m_historyCard", &EndUIPage::m_historyCard);
                        type.Field("m_noMilestoneText", &EndUIPage::m_noMilestoneText);
                        type.Field("m_talentPointText", &EndUIPage::m_talentPointText);
                        type.Field("m_ad_doubleTalentPointButton", &EndUIPage::m_ad_doubleTalentPointButton);
                        type.Field("m_endInfoConfirmButtonGroup", &EndUIPage::m_endInfoConfirmButtonGroup);
                        type.Field("m_favorabilityInfoPanelRoot", &EndUIPage::m_favorabilityInfoPanelRoot);
                        type.Field("m_favorabilityValueImage", &EndUIPage::m_favorabilityValueImage);
                        type.Field("m_characterImage", &EndUIPage::m_characterImage);
                        type.Field("m_gainExpText", &EndUIPage::m_gainExpText);
                        type.Field("m_neededExpText", &EndUIPage::m_neededExpText);
                        type.Field("m_levelText", &EndUIPage::m_levelText);
                        type.Field("m_ad_doubleFavorabilityButton", &EndUIPage::m_ad_doubleFavorabilityButton);
                        type.Field("m_favPanelConfirmButton", &EndUIPage::m_favPanelConfirmButton);
                        type.Handler("Button_AD_DoubleTalentPoint", &EndUIPage::Button_AD_DoubleTalentPoint);
                        type.Handler("Button_ShowFavorabilityInfoPanel", &EndUIPage::Button_ShowFavorabilityInfoPanel);
                        type.Handler("Button_AD_DoubleFavorability", &EndUIPage::Button_AD_DoubleFavorability);
                        type.Handler("Button_EndGame", &EndUIPage::Button_EndGame);
                        type.Handler("Button_ShowChart", &EndUIPage::Button_ShowChart))

namespace {

using Sound = SoundEffectPlayer::DefaultSoundEffect;

// Seconds a count takes when there is no tuning asset to say.
constexpr float DEFAULT_RUNNING_TIME = 1.0f;
// Space left below the last line of the history card.
constexpr float HISTORY_CARD_BOTTOM_PADDING = 40.0f;

// The sound a button of the page makes before it acts.
void PlaySound(Sound sound) {
    // A missing player is logged and nothing more, so the button's action goes ahead in silence.
    if (SoundEffectPlayer* sounds = SoundEffectPlayer::Instance()) {
        sounds->Play(sound);
    } else {
        Engine::Log::Warning("[EndUIPage] no SoundEffectPlayer in the scene for the button");
    }
}

// Writes a text the page may lack.
void Show(const Engine::Ref<Engine::Text>& text, const std::string& value) {
    if (text) text->SetText(value);
}

// Shows or hides an object the page may lack.
void SetShown(Engine::GameObject* object, bool shown) {
    if (object != nullptr) object->SetActive(shown);
}

// Shows or hides a button the page may lack.
void SetShown(const Engine::Ref<Engine::Button>& button, bool shown) {
    if (button) button->GetGameObject().SetActive(shown);
}

// A keyed text used as a format with one value.
template <class T>
std::string Keyed(const char* key, const T& value) {
    // The constant's text is the pattern and the value fills its place, so the wording around a
    // number lives with the constants.
    return Engine::StringFormat::Format(Data::Const::Instance().GetConstString(key), value);
}

// The run's character, whose level and favorability the page shows.
const Data::CharacterData* RunCharacter() { return Manager::GameManager::Instance().CurrentCharacter(); }

}  // namespace

namespace {

// The rule of the end page: only an end of a run opens and closes it.
UIState::PageOwnership EndOwnership() {
    return UIState::PageOwnership::ForClass<Manager::EndGameManager>(UIState::PageOwnership::ClassTest::Always);
}

}  // namespace

EndUIPage::EndUIPage() : m_manager(EndOwnership()) {}

bool EndUIPage::IsEnabled() const { return m_root && m_root->ActiveInHierarchy(); }

// The owner is kept in two forms: m_manager decides who may open and close the page, and
// m_endManager is what the buttons call. A refused call returns before m_endManager or the root is
// changed.
void EndUIPage::EnablePage(OstrelGameCore::Interface::Manager* manager, bool enable) {
    // An owner that no longer exists cannot close the page, so the page is free for the next end.
    if (m_manager.Get() != nullptr && m_endManager.expired()) m_manager = EndOwnership();
    if (!m_manager.Accept(manager, enable)) return;
    // On closing, or for a manager of another class, this is null and the weak pointer below is
    // cleared. The buttons that need an owner then make their sound and do nothing else.
    auto* end = enable ? dynamic_cast<Manager::EndGameManager*>(manager) : nullptr;
    // The page holds the manager weakly, so an open page does not prolong the manager's life.
    // weak_from_this gives a usable pointer only when a shared_ptr already owns the manager.
    m_endManager = end != nullptr ? end->weak_from_this() : std::weak_ptr<Manager::EndGameManager>();
    if (!m_root) {
        Engine::Log::Error("[EndUIPage] " + Describe() + " has no root to show or hide");
        return;
    }
    m_root->SetActive(enable);
}

// The result is null once the page is closed or the manager is gone, so callers test it before
// use.
std::shared_ptr<Manager::EndGameManager> EndUIPage::Owner() const { return m_endManager.lock(); }

// Clears what an earlier run left on the page. The double buttons are hidden and also made
// interactable again, because these are separate settings: showing a button later does not by
// itself enable it.
void EndUIPage::ResetPanel() {
    const Data::CharacterData* character = RunCharacter();
    // Without a character the level, bar and picture keep what they last showed, while the rest of
    // the reset still takes place.
    if (character != nullptr) {
        ShowLevel(character->Level, character->Favorability());
        if (m_characterImage) m_characterImage->SetSprite(Manager::CharacterManager::GetCharacterSprite(*character));
    } else {
        Engine::Log::Warning("[EndUIPage] no run character to show");
    }
    ShowEndInfo(false);
    ShowEndInfoConfirmGroup(false);
    SetShown(m_ad_doubleTalentPointButton, false);
    SetShown(m_ad_doubleFavorabilityButton, false);
    ShowFavPanelConfirmButton(false);
    EnableDoubleTalentPointButton(true);
    EnableDoubleFavorabilityButton(true);
    // The page starts on the end info with the favorability panel hidden; SetAddFavorability later
    // swaps the two.
    SetShown(m_favorabilityInfoPanelRoot.Get(), false);
    SetShown(m_endInfoRoot.Get(), true);
}

void EndUIPage::ShowLevel(int level, int favorability) {
    int need = GetCurrentRequireFav(level);
    // A requirement of zero or less is read as no further level, so the bar is filled and the
    // figures are replaced. Returning here also keeps the division below from ever dividing by
    // zero.
    if (need <= 0) {
        if (m_favorabilityValueImage) m_favorabilityValueImage->SetFillAmount(1.0f);
        Show(m_neededExpText, "");
        Show(m_levelText, "Lv Max");
        return;
    }
    if (m_favorabilityValueImage) {
        // Both sides are cast because integer division would leave the bar empty until the level
        // is full: 30 of 120 gives 0.25 here, but 0 with integers.
        m_favorabilityValueImage->SetFillAmount(static_cast<float>(favorability) / static_cast<float>(need));
    }
    Show(m_neededExpText, std::to_string(favorability) + "/" + std::to_string(need));
    Show(m_levelText, "Lv" + std::to_string(level));
}

void EndUIPage::SetEndInfoString(const std::string& channelName, int subs) {
    // The name is the player's own text, put into a line that may hold markup: none of it is read as markup.
    Show(m_personalInfoText_0, Keyed("END_PERSONAL_INFO_0", Engine::TextMarkup::Escape(channelName)));
    Show(m_personalInfoText_1, Keyed("END_PERSONAL_INFO_1", subs));
    Show(m_endInfoText, GameUtility::GetEndInfo(subs));
}

// Gives the visable records to the slots in the order they arrive and prepares the list that the
// playback uses. The filled slots stay hidden, because EndHistroyObject::Process reveals each one
// at its turn.
void EndUIPage::SetMilestoneInfo(const std::vector<Data::GameData::MilestoneRecordData>& milestones) {
    // Every slot is hidden first, including those this run will not fill, or entries from an
    // earlier run could stay on screen.
    for (const auto& slot : m_endHistroyObjects) {
        if (slot) slot->GetGameObject().SetActive(false);
    }
    m_currentEndHistories.clear();
    std::shared_ptr<Manager::EndGameManager> owner = Owner();
    // Gives the text lookup below an object to call when the page has no live owner.
    Manager::EndGameManager nobody;
    std::size_t i = 0;
    for (const auto& record : milestones) {
        // A skipped record uses no slot, since the counter is not moved. If the second of three
        // records is not visable, the first and third go to slots 0 and 1.
        if (!record.visable) continue;
        if (i >= m_endHistroyObjects.size()) {
            Engine::Log::Info("[EndUIPage] more milestones than history slots; the later ones are not listed");
            break;
        }
        EndHistroyObject* slot = m_endHistroyObjects[i].Get();
        if (slot != nullptr) {
            if (i == 0) {
                slot->EnabelUpLine(false);
                slot->EnabelDownLine(true);
            } else if (i == m_endHistroyObjects.size() - 1) {
                slot->EnabelUpLine(true);
                slot->EnabelDownLine(false);
            } else {
                slot->EnabelUpLine(true);
                slot->EnabelDownLine(true);
            }
            std::string info = (owner != nullptr ? owner.get() : &nobody)->GetEndInfoString(record.milestoneUID);
            // The text found for the milestone is itself a pattern, filled with the day it was
            // achieved.
            slot->SetInfo(Engine::StringFormat::Format(info, record.achivedDay));
            // The order of this list is the order of playback, and the card's fit is measured from
            // the same entries.
            m_currentEndHistories.emplace_back(slot);
        }
        ++i;
    }
    FitHistoryCard();
}

// Runs after the list is complete, since an empty list is what switches the "no milestone" text
// on. That switch happens even when the page has no card to fit.
void EndUIPage::FitHistoryCard() {
    const bool none = m_currentEndHistories.empty();
    SetShown(m_noMilestoneText.Get(), none);
    if (!m_historyCard) return;
    // The slots are still hidden here (each appears when the history plays); the card fits where they will be.
    std::vector<const Engine::RectTransform*> lines;
    if (none && m_noMilestoneText) lines.push_back(&m_noMilestoneText->GetTransform());
    for (const auto& slot : m_currentEndHistories) {
        if (slot) lines.push_back(&slot->GetTransform());
    }
    CardFit::ToContents(*m_historyCard, lines, HISTORY_CARD_BOTTOM_PADDING);
}

void EndUIPage::StartRunEndHistories(std::function<void()> onDone) {
    // A new processer for every run; one still running from before is dropped with its late reports.
    m_historyProcesser = std::make_unique<Processer<EndHistroyObject>>(m_currentEndHistories);
    m_historyProcesser->Start(std::move(onDone));
}

void EndUIPage::ShowEndInfo(bool show) {
    if (m_endInfoText) m_endInfoText->GetGameObject().SetActive(show);
}

// Writes the starting figure at once and keeps both ends for the count. From 10 to 25, the text
// reads 10 until StartRunTalentPoint is called.
void EndUIPage::SetAddTalentPoint(int from, int to) {
    Show(m_talentPointText, Keyed("TIP_ADD_TALENT_POINT", from));
    m_fromTalentPoint = static_cast<float>(from);
    m_toTalentPoint = static_cast<float>(to);
}

// The double button becomes visible as the count begins, not when it ends; the confirm group is
// switched separately by the caller.
void EndUIPage::StartRunTalentPoint(std::function<void()> onDone) {
    SetShown(m_ad_doubleTalentPointButton, true);
    const Data::GameProperties* properties = Manager::GameManager::Instance().Properties();
    // The count goes on after this method returns, so its steps reach the page through a Ref and
    // skip the update when that yields null.
    Engine::Ref<EndUIPage> self(this);
    GameUtility::RunNunber(
        m_fromTalentPoint, m_toTalentPoint,
        properties != nullptr ? properties->talentNunberRunningTime : DEFAULT_RUNNING_TIME,
        [self](float current) {
            if (EndUIPage* page = self.Get()) page->OnTalentPointRunning(current);
        },
        std::move(onDone));
}

void EndUIPage::OnTalentPointRunning(float current) {
    // The cast drops the fraction, so a count standing at 12.9 still shows 12 and a positive
    // number appears once it has been reached.
    Show(m_talentPointText, Keyed("TIP_ADD_TALENT_POINT", static_cast<int>(current)));
}

void EndUIPage::ShowEndInfoConfirmGroup(bool show) { SetShown(m_endInfoConfirmButtonGroup.Get(), show); }

void EndUIPage::EnableDoubleTalentPointButton(bool enable) {
    if (m_ad_doubleTalentPointButton) m_ad_doubleTalentPointButton->SetInteractable(enable);
}

// Sets the starting figure and both ends of the count, then replaces the end info with the
// favorability panel, so the panel is in view before the count starts.
void EndUIPage::SetAddFavorability(int from, int to) {
    Show(m_gainExpText, std::to_string(from));
    m_fromFavPoint = static_cast<float>(from);
    m_toFavPoint = static_cast<float>(to);
    SetShown(m_favorabilityInfoPanelRoot.Get(), true);
    SetShown(m_endInfoRoot.Get(), false);
}

// Works as the talent point count does, with its own duration, but its steps also move the level
// and the bar.
void EndUIPage::StartShowAddFavorability(std::function<void()> onDone) {
    const Data::GameProperties* properties = Manager::GameManager::Instance().Properties();
    Engine::Ref<EndUIPage> self(this);
    GameUtility::RunNunber(
        m_fromFavPoint, m_toFavPoint,
        properties != nullptr ? properties->favorabilityNunberRunningTime : DEFAULT_RUNNING_TIME,
        [self](float current) {
            if (EndUIPage* page = self.Get()) page->OnFavorabilityPointRunning(current);
        },
        std::move(onDone));
}

// Works out the level afresh at each step from the character's stored favorability plus the gain
// so far, without changing the character. The stored value must therefore not yet include the
// gain, or it would be counted twice. With 80 stored at level 1, a gain of 50 and a need of 100,
// the total of 130 passes the level and leaves 30 towards level 2.
void EndUIPage::OnFavorabilityPointRunning(float current) {
    int gain = static_cast<int>(current);
    Show(m_gainExpText, std::to_string(gain));
    const Data::CharacterData* character = RunCharacter();
    if (character == nullptr) return;
    int favorability = character->Favorability() + gain;
    int level = character->Level;
    // One gain may pass several levels, so the need is read again after each. The test for a need
    // above 0 ends the loop at the last level; without it, a need of 0 would subtract nothing and
    // repeat without end.
    for (int need = GetCurrentRequireFav(level); need > 0 && favorability >= need; need = GetCurrentRequireFav(level)) {
        favorability -= need;
        ++level;
    }
    ShowLevel(level, favorability);
}

void EndUIPage::ShowFavPanelConfirmButton(bool show) { SetShown(m_favPanelConfirmButton.Get(), show); }

void EndUIPage::EnableDoubleFavorabilityButton(bool enable) {
    if (m_ad_doubleFavorabilityButton) m_ad_doubleFavorabilityButton->SetInteractable(enable);
}

void EndUIPage::ShowDoubleFavorabilityButton(bool show) { SetShown(m_ad_doubleFavorabilityButton, show); }

// Returns -1 without a character, which ShowLevel would draw as the maximum level. Its callers
// here check for a character first.
int EndUIPage::GetCurrentRequireFav(int level) const {
    const Data::CharacterData* character = RunCharacter();
    if (character == nullptr) return -1;
    return Manager::CharacterManager::Instance().GetRequireFavorability(character->SourceID, level);
}

void EndUIPage::Button_AD_DoubleTalentPoint() {
    PlaySound(Sound::DoubleOnEnded);
    // The page changes no points itself. The locked pointer keeps the manager alive until the call
    // returns, even if the call releases its other owners.
    if (std::shared_ptr<Manager::EndGameManager> owner = Owner()) owner->DoubleTalentPoint();
}

void EndUIPage::Button_ShowFavorabilityInfoPanel() {
    PlaySound(Sound::ButtonClick);
    if (std::shared_ptr<Manager::EndGameManager> owner = Owner()) owner->BeginAddFavorability();
}

void EndUIPage::Button_AD_DoubleFavorability() {
    PlaySound(Sound::DoubleOnEnded);
    if (std::shared_ptr<Manager::EndGameManager> owner = Owner()) owner->DoubleFavorability();
}

// The chart has no owner, so it is opened with a null manager, and this button works without the
// end manager that the others need.
void EndUIPage::Button_ShowChart() {
    SoundEffectPlayer::PlayEffect(SoundEffectPlayer::DefaultSoundEffect::ButtonClick);
    if (auto* chart = OstrelGameCore::Interface::Manager::GetPage<ChannelChartUIPage>())
        chart->EnablePage(nullptr, true);
}

void EndUIPage::Button_EndGame() {
    PlaySound(Sound::ButtonClick);
    // The local shared_ptr matters most here, as ending the end may drop the manager while its
    // method is still running.
    if (std::shared_ptr<Manager::EndGameManager> owner = Owner()) owner->EndEndGame();
}

}  // namespace Vexalo::UI
