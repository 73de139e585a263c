/*
 * Shows the values it is handed as text on the top bar and opens other pages from its buttons.
 * Each setter formats its number and writes it through Show, which skips a text the bar lacks; the
 * bar keeps no copy of the numbers, so a changed value appears only when the setter is called
 * again. The buttons click first, then reach the profile state, the run manager or the chart page
 * directly.
 */
#include "game/ui/TopUIPage.h"

#include <string>
#include <utility>

#include "core/Manager.h"
#include "engine/Log.h"
#include "engine/StringFormat.h"
#include "engine/TypeBuilder.h"
#include "game/data/Const.h"
#include "game/run/GameManager.h"
#include "game/ui/ChannelChartUIPage.h"
#include "game/ui/SoundEffectPlayer.h"
#include "game/ui/state/ShowCharacterInfoState.h"

namespace Vexalo::UI {

VEXALO_DEFINE_COMPONENT(TopUIPage, type.Field("m_root", &TopUIPage::m_root);
                        type.Field("m_characterImage", &TopUIPage::m_characterImage);
                        type.Field("m_moneyText", &TopUIPage::m_moneyText);
                        type.Field("m_subCountText", &TopUIPage::m_subCountText);
                        type.Field("m_daysText", &TopUIPage::m_daysText);
                        type.Field("m_filmQuataText", &TopUIPage::m_filmQuataText);
                        type.Field("m_totalSubText", &TopUIPage::m_totalSubText);
                        type.Handler("Button_ShowInfo", &TopUIPage::Button_ShowInfo);
                        type.Handler("Button_ShowTeachUI", &TopUIPage::Button_ShowTeachUI);
                        type.Handler("Button_ShowChart", &TopUIPage::Button_ShowChart))

namespace {

// The click every button of the bar makes before it acts.
void PlayClick() {
    // A scene without the sound player costs only the click and a warning; the button's action
    // still follows.
    if (SoundEffectPlayer* sounds = SoundEffectPlayer::Instance()) {
        sounds->Play(SoundEffectPlayer::DefaultSoundEffect::ButtonClick);
    } else {
        Engine::Log::Warning("[TopUIPage] no SoundEffectPlayer in the scene for the click");
    }
}

// Writes a text when the page has it.
void Show(const Engine::Ref<Engine::Text>& text, std::string value) {
    if (text) text->SetText(std::move(value));
}

}  // namespace

// A bar without a root counts as hidden.
bool TopUIPage::IsEnabled() const { return m_root && m_root->ActiveInHierarchy(); }

// The manager argument is ignored, which is what lets any caller pass nullptr. A missing root is
// logged and nothing changes.
void TopUIPage::EnablePage(OstrelGameCore::Interface::Manager*, bool enable) {
    if (!m_root) {
        Engine::Log::Error("[TopUIPage] " + Describe() + " has no root to show or hide");
        return;
    }
    m_root->SetActive(enable);
}

void TopUIPage::SetCharacterImage(std::shared_ptr<Engine::Sprite> sprite) {
    if (m_characterImage) m_characterImage->SetSprite(std::move(sprite));
}

// 1234567 is written as <i>1,234,567</i>; the tags are part of the text handed to the component.
void TopUIPage::SetMoney(int value) { Show(m_moneyText, Engine::StringFormat::Format("<i>{0:N0}</i>", value)); }

void TopUIPage::SetTotalSubCount(int value) {
    // The wording comes from the constants table, so the keyed text has to hold the placeholder
    // for the number.
    Show(m_totalSubText, Engine::StringFormat::Format(Data::Const::Instance().GetConstString("TIP_TOTAL_SUBS"), value));
}

void TopUIPage::SetRemainingSubCount(int value) {
    Show(m_subCountText, Engine::StringFormat::Format("<i>{0:N0}</i>", value));
}

void TopUIPage::SetDays(int value) {
    Show(m_daysText, Engine::StringFormat::Format(Data::Const::Instance().GetConstString("DAY_STRING_FORMAT"), value));
}

// Plain digits, with neither separators nor italic tags.
void TopUIPage::SetFilmQuota(int value) { Show(m_filmQuataText, std::to_string(value)); }

void TopUIPage::Button_ShowInfo() {
    PlayClick();
    // The profile page keeps its state alive while it is open; nothing else holds a state started directly.
    std::make_shared<UIState::ShowCharacterInfoState>()->Start();
}

void TopUIPage::Button_ShowTeachUI() {
    PlayClick();
    Manager::GameManager::Instance().ShowTeach();
}

void TopUIPage::Button_ShowChart() {
    PlayClick();
    // The page is looked up at each press, and without one the button only clicks.
    if (auto* chart = OstrelGameCore::Interface::Manager::GetPage<ChannelChartUIPage>())
        chart->EnablePage(nullptr, true);
}

}  // namespace Vexalo::UI
