/*
 * Fills the filming page from the run and the film manager, and turns its buttons into a film.
 * EnablePage passes the ownership check first, then has the support group choose its item before
 * any budget figure is read, since days and subscribers are worked out from the film manager's
 * current budget. The chosen tab index ties together the highlighted tab, its icon and the type
 * name given to Film. Button_EnableConfirmUI tests quota and money before it goes on to
 * Button_Film.
 */
#include "game/ui/FilmingUIPage.h"

#include <fmt/format.h>

#include "engine/Log.h"
#include "engine/StringFormat.h"
#include "engine/TypeBuilder.h"
#include "game/data/Const.h"
#include "game/data/GameProperties.h"
#include "game/film/FilmManager.h"
#include "game/progression/CharacterManager.h"
#include "game/run/ConfirmWindowManager.h"
#include "game/run/GameManager.h"
#include "game/run/GameUtility.h"
#include "game/ui/PageStack.h"
#include "game/ui/SoundEffectPlayer.h"
#include "game/ui/state/FilmingState.h"

namespace Vexalo::UI {

VEXALO_DEFINE_COMPONENT(FilmingUIPage, type.Field("m_root", &FilmingUIPage::m_root);
                        type.Field("m_subPages", &FilmingUIPage::m_subPages);
                        type.Field("m_costDaysText", &FilmingUIPage::m_costDaysText);
                        type.Field("m_addSubCountText", &FilmingUIPage::m_addSubCountText);
                        type.Field("m_filmingSupportItemGroup", &FilmingUIPage::m_filmingSupportItemGroup);
                        type.Field("m_numberSlider", &FilmingUIPage::m_numberSlider);
                        type.Field("m_bannerCharacter", &FilmingUIPage::m_bannerCharacter);
                        type.Field("m_filmingTypeIcon", &FilmingUIPage::m_filmingTypeIcon);
                        type.Field("m_filmDescriptionText", &FilmingUIPage::m_filmDescriptionText);
                        type.Field("m_filmButton", &FilmingUIPage::m_filmButton);
                        type.Field("m_noMoneyTip", &FilmingUIPage::m_noMoneyTip);
                        type.Field("m_animator", &FilmingUIPage::m_animator);
                        type.Field("m_moveStateName", &FilmingUIPage::m_moveStateName);
                        type.Handler("SwitchSubPage", &FilmingUIPage::SwitchSubPage);
                        type.Handler("Button_EnableConfirmUI", &FilmingUIPage::Button_EnableConfirmUI);
                        type.Handler("Button_Film", &FilmingUIPage::Button_Film))

namespace {

using Sound = SoundEffectPlayer::DefaultSoundEffect;

// A keyed text.
std::string Text(const char* key) { return Data::Const::Instance().GetConstString(key); }

// The subscribers a film of the current budget starts with.
int StartingSubscribers() {
    // Reads the budget at the moment of the call, so a text written before a budget change must be
    // written again after it.
    return GameUtility::GetFilmOriginalSubscribe(Manager::FilmManager::Instance().GetFilmingBudget());
}

// Writes a value into a text the page may lack, through the text's format.
template <class T>
void Show(const Engine::Ref<Engine::Text>& text, const char* format, const T& value) {
    if (text) text->SetText(Engine::StringFormat::Format(format, value));
}

}  // namespace

FilmingUIPage::FilmingUIPage()
    : m_state(UIState::PageOwnership::ForClass<UIState::FilmingState>(UIState::PageOwnership::ClassTest::Always)) {}

bool FilmingUIPage::IsEnabled() const { return m_root && m_root->ActiveInHierarchy(); }

std::string FilmingUIPage::CurrentFilmType() const {
    const Data::GameProperties* properties = Manager::GameManager::Instance().Properties();
    // The index starts at 0 before any tab has been checked, so an empty type list has to be
    // caught here too.
    if (properties == nullptr || m_currentSubPage < 0 ||
        m_currentSubPage >= static_cast<int>(properties->filmTypeDatas.size())) {
        return {};
    }
    return properties->filmTypeDatas[static_cast<std::size_t>(m_currentSubPage)].Type();
}

void FilmingUIPage::EnablePage(OstrelGameCore::Interface::Manager* manager, bool enable) {
    if (!m_state.Accept(manager, enable)) return;
    Manager::GameManager& games = Manager::GameManager::Instance();
    Manager::FilmManager& films = Manager::FilmManager::Instance();
    const Data::GameData* game = games.CurrentGame();
    if (enable) {
        PageStack::ShowOnTop(GetGameObject());
        if (const Data::CharacterData* character = games.CurrentCharacter()) {
            if (m_bannerCharacter)
                m_bannerCharacter->SetSprite(Manager::CharacterManager::GetCharacterSprite(*character));
        } else {
            Engine::Log::Warning("[FilmingUIPage] no run character to show");
        }
        // Comes before the cost days because SelectItem hands the chosen item to the film manager,
        // and the next line reads the budget from there.
        RefreshFilmingGroup();
        SetFilmCostDays(GameUtility::GetFilmingCostDays(films.GetFilmingBudget()));
        ShowSubPage(m_currentSubPage);
        if (m_animator) m_animator->Play(m_moveStateName);
        // Quota is looked at once per opening; having no run counts as having no quota, which
        // locks the button and shows the tip.
        const bool hasQuota = game != nullptr && game->FilmQuota() > 0;
        if (m_filmButton) m_filmButton->SetInteractable(hasQuota);
        if (m_noMoneyTip) m_noMoneyTip->SetActive(!hasQuota);
    }
    if (NumberSlider* slider = m_numberSlider.Get()) {
        // AddNumber takes a change, not a target, so the difference is passed: with the slider at
        // 500 and a basic cost of 200 it gets -300. This runs on closing as well as on opening.
        slider->AddNumber(films.GetCurrentBasicCost() - slider->CurrentNumber());
        slider->UpdateThumbPosByCurrentNumber();
    }
    if (!m_root) {
        Engine::Log::Error("[FilmingUIPage] " + Describe() + " has no root to show or hide");
    } else {
        m_root->SetActive(enable);
    }
    if (NumberSlider* slider = m_numberSlider.Get()) slider->Enable(enable);
}

void FilmingUIPage::SwitchSubPage(int subPageIndex) {
    SoundEffectPlayer::PlayEffect(Sound::ButtonClick);
    ShowSubPage(subPageIndex);
}

void FilmingUIPage::ShowSubPage(int subPageIndex) {
    const Data::GameProperties* properties = Manager::GameManager::Instance().Properties();
    // A tab needs both an entry in m_subPages and a film type: with four tabs and three types,
    // index 3 is refused. The refusal comes before any change, so the earlier tab stays chosen.
    if (subPageIndex < 0 || subPageIndex >= static_cast<int>(m_subPages.size()) || properties == nullptr ||
        subPageIndex >= static_cast<int>(properties->filmTypeDatas.size())) {
        Engine::Log::Error(fmt::format("[FilmingUIPage] No film type tab {0}", subPageIndex));
        return;
    }
    for (int i = 0; i < static_cast<int>(m_subPages.size()); ++i) {
        if (i == subPageIndex) continue;
        if (Bookmark* tab = m_subPages[static_cast<std::size_t>(i)].bookmark.Get()) tab->EnableBookMark(false);
    }
    const SubPage& chosen = m_subPages[static_cast<std::size_t>(subPageIndex)];
    if (Bookmark* tab = chosen.bookmark.Get()) tab->EnableBookMark(true);
    m_currentSubPage = subPageIndex;
    if (m_filmingTypeIcon) {
        m_filmingTypeIcon->SetSprite(properties->filmTypeDatas[static_cast<std::size_t>(subPageIndex)].Icon());
    }
    if (m_filmDescriptionText) m_filmDescriptionText->SetText(chosen.description);
    // Without a running character the subscriber text keeps what it last showed, while tab, icon
    // and description still change.
    if (Manager::GameManager::Instance().CurrentCharacter() != nullptr) {
        Show(m_addSubCountText, "<i>{0:N0}</i>", StartingSubscribers());
    }
}

void FilmingUIPage::SetFilmCostDays(int value) {
    Show(m_costDaysText, "<i>{0}</i>", value);
    // The days come from the caller, but the subscribers are worked out from the film manager's
    // budget, so that budget must already be the new one.
    Show(m_addSubCountText, "<i>+{0:N0}</i>", StartingSubscribers());
}

void FilmingUIPage::RefreshFilmingGroup() {
    if (FilmingSupportItemGroup* group = m_filmingSupportItemGroup.Get()) group->Refresh();
}

void FilmingUIPage::Button_EnableConfirmUI() {
    SoundEffectPlayer::PlayEffect(Sound::ButtonClick);
    const Data::GameData* game = Manager::GameManager::Instance().CurrentGame();
    if (game == nullptr) {
        Engine::Log::Warning("[FilmingUIPage] no run to make a film in");
        return;
    }
    Manager::ConfirmWindowManager& windows = Manager::ConfirmWindowManager::Instance();
    // Quota is tested first, so a run short of both is told only about quota. It is tested again
    // here because the page sets the button's state only when it opens.
    if (game->FilmQuota() <= 0) {
        windows.ShowCommonMessage(Text("NOT_ENOUGH_FILM_QUOTA"), Text("CONFIRM_TITLE_EVENT"), nullptr);
    } else if (game->Money() >= Manager::FilmManager::Instance().GetTotalBudget()) {
        // Money equal to the total budget is enough: 1000 against 1000 gets here.
        Button_Film();
    } else {
        windows.ShowCommonMessage("金錢不足", Text("CONFIRM_TITLE_EVENT"), nullptr);
    }
}

void FilmingUIPage::Button_Film() {
    SoundEffectPlayer::PlayEffect(Sound::Film);
    // The type is looked up from the current tab at the press, and is an empty string when no film
    // type matches. Quota and money are not tested here; Button_EnableConfirmUI does that before
    // calling.
    Manager::FilmManager::Instance().Film(CurrentFilmType());
}

}  // namespace Vexalo::UI
