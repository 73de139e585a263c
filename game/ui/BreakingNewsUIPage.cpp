/*
 * Shows the day's headlines on pooled boards and offers tomorrow's through a button that starts
 * each day locked. UpdateNews returns the old boards, takes new ones, then places the button and
 * sizes the card from the result, in that order. The button's path runs from Button_ShowAd through
 * the push-news command to OnAdShown, which unlocks it; later presses go straight to
 * ShowNextDayNews. SetNextDayNews supplies the list that window reads, and ResetAdButton locks the
 * button again. Opening and closing pass through m_manager, which decides whether the caller may
 * do so.
 */
#include "game/ui/BreakingNewsUIPage.h"

#include <string>
#include <vector>

#include "core/GameObjectPoolManager.h"
#include "engine/Analytics.h"
#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "engine/StringFormat.h"
#include "engine/TypeBuilder.h"
#include "game/data/Const.h"
#include "game/data/PlayerManager.h"
#include "game/film/BreakingNewsManager.h"
#include "game/run/ConfirmWindowManager.h"
#include "game/run/GameManager.h"
#include "game/script/GameCommand_PushNewNews.h"
#include "game/ui/BreakingNewsObject.h"
#include "game/ui/CardFit.h"
#include "game/ui/PageStack.h"
#include "game/ui/SoundEffectPlayer.h"

namespace Vexalo::UI {

VEXALO_DEFINE_COMPONENT(BreakingNewsUIPage, type.Field("m_root", &BreakingNewsUIPage::m_root);
                        type.Field("m_daysText", &BreakingNewsUIPage::m_daysText);
                        type.Field("m_breakingNewsObjectPath", &BreakingNewsUIPage::m_breakingNewsObjectPath);
                        type.Field("m_breakingNewsRoot", &BreakingNewsUIPage::m_breakingNewsRoot);
                        type.Field("m_noNewsImage", &BreakingNewsUIPage::m_noNewsImage);
                        type.Field("m_predictNewsButtonRoot", &BreakingNewsUIPage::m_predictNewsButtonRoot);
                        type.Field("m_predictButton", &BreakingNewsUIPage::m_predictButton);
                        type.Field("m_predictNewsButtonText", &BreakingNewsUIPage::m_predictNewsButtonText);
                        type.Field("m_predictNewsButtonImage", &BreakingNewsUIPage::m_predictNewsButtonImage);
                        type.Field("m_pushNews", &BreakingNewsUIPage::m_pushNews);
                        type.Field("m_lockedNewsAdString", &BreakingNewsUIPage::m_lockedNewsAdString);
                        type.Field("m_unlockedNewsAdString", &BreakingNewsUIPage::m_unlockedNewsAdString);
                        type.Field("m_predictNoNewsString", &BreakingNewsUIPage::m_predictNoNewsString);
                        type.Field("m_animator", &BreakingNewsUIPage::m_animator);
                        type.Field("m_moveStateName", &BreakingNewsUIPage::m_moveStateName);
                        type.Field("m_card", &BreakingNewsUIPage::m_card);
                        type.Handler("Button_DiaableUI", &BreakingNewsUIPage::Button_DiaableUI);
                        type.Handler("Button_ShowAd", &BreakingNewsUIPage::Button_ShowAd))

namespace {

using OstrelGameCore::Static::GameObjectPoolManager;

// A keyed text.
std::string Text(const char* key) { return Data::Const::Instance().GetConstString(key); }

// Shows or hides the object of a widget the page may lack.
template <class T>
void SetShown(const Engine::Ref<T>& widget, bool shown) {
    // The whole object is switched, so the widget's children go with it.
    if (widget) widget->GetGameObject().SetActive(shown);
}

}  // namespace

bool BreakingNewsUIPage::IsEnabled() const { return m_root && m_root->ActiveInHierarchy(); }

void BreakingNewsUIPage::EnablePage(OstrelGameCore::Interface::Manager* manager, bool enable) {
    // Ownership is settled before anything changes, so a refused caller leaves the text, the
    // animation and the root as they were.
    if (!m_manager.Accept(manager, enable)) return;
    if (enable) {
        PageStack::ShowOnTop(GetGameObject());
        if (m_daysText) {
            m_daysText->SetText(Engine::StringFormat::Format(
                Text("DAYS_TEXT"), Manager::GameManager::Instance().GetCurrentStageRemainingDays()));
        }
        if (m_animator) m_animator->Play(m_moveStateName);
        // Closed while the tutorial is still to come: its day's end forces news of its own, which a prediction
        // queued before it would push aside.
        const Data::PlayerData* player = Manager::PlayerManager::Instance().Player();
        // A null player also leaves the button unpressable.
        if (m_predictButton) m_predictButton->SetInteractable(player != nullptr && !player->ShowTutorial);
    }
    if (!m_root) {
        Engine::Log::Error("[BreakingNewsUIPage] " + Describe() + " has no root to show or hide");
        return;
    }
    m_root->SetActive(enable);
}

// The list may be empty or hold null entries. The no-news picture depends on the list itself being
// empty, while the button's place depends on how many boards were really made.
void BreakingNewsUIPage::UpdateNews(const TitleList& datas) {
    // Old boards go back first, so the pool can hand them out again below and
    // m_breakingNewsObjects counts just the new ones.
    ClearNewsObject();
    SetShown(m_noNewsImage, datas.empty());
    Engine::RectTransform* column = m_breakingNewsRoot ? &m_breakingNewsRoot->GetTransform() : nullptr;
    for (const std::shared_ptr<Data::BreakingNewsTitleData>& news : datas) {
        if (news == nullptr) continue;
        auto* board = GameObjectPoolManager::GetUseableObject<BreakingNewsObject>(m_breakingNewsObjectPath);
        if (board == nullptr) continue;  // the pool has logged why
        Engine::RectTransform& transform = board->GetTransform();
        transform.SetParent(column);
        // Pooled boards may carry a scale from earlier use or from the change of parent, so it is
        // set back to one.
        transform.SetLocalScale({1.0f, 1.0f, 1.0f});
        board->SetTitle(news->TitleText);
        board->SetContent(news->ContentText);
        board->SetColor(news->color);
        m_breakingNewsObjects.emplace_back(board);
    }
    float cellHeight = 0.0f;
    if (m_breakingNewsRoot) {
        // Laid out now rather than at the next frame, so the boards never show at the column's origin.
        m_breakingNewsRoot->Layout();
        cellHeight = m_breakingNewsRoot->GetCellSize().y;
    }
    if (m_predictNewsButtonRoot) {
        // With a cell height of 100 and two boards, y is 180 - (100 + 20) * 2 = -60; with no
        // boards it stays at 180. Skipped headlines take up no room, since the boards are counted
        // and not the headlines.
        const float y =
            PREDICT_BUTTON_TOP - (cellHeight + BOARD_GAP) * static_cast<float>(m_breakingNewsObjects.size());
        m_predictNewsButtonRoot->GetTransform().SetLocalPosition({0.0f, y, 0.0f});
    }
    // Runs after the button has been moved, because the card is measured from its new place. The
    // boards are not measured themselves: the button sits under them and so marks the lower end of
    // the column.
    if (m_card) {
        std::vector<const Engine::RectTransform*> shown;
        if (m_predictNewsButtonRoot) shown.push_back(&m_predictNewsButtonRoot->GetTransform());
        if (m_noNewsImage && datas.empty()) {
            // The picture's caption lines hang below it.
            shown.push_back(&m_noNewsImage->GetTransform());
            for (const Engine::RectTransform* line : m_noNewsImage->GetTransform().GetChildren()) shown.push_back(line);
        }
        CardFit::ToContents(*m_card, shown, CARD_BOTTOM_MARGIN);
    }
}

// Safe to call with no boards shown. References to boards that no longer exist are skipped, and
// the list is emptied either way.
void BreakingNewsUIPage::ClearNewsObject() {
    for (const Engine::Ref<BreakingNewsObject>& board : m_breakingNewsObjects) {
        if (!board) continue;
        // Taken out of the column before recycling, so a board waiting in the pool is not laid out
        // among the new ones.
        board->GetTransform().SetParent(nullptr);
        GameObjectPoolManager::Recycle(board.Get());
    }
    m_breakingNewsObjects.clear();
}

void BreakingNewsUIPage::Button_DiaableUI() {
    SoundEffectPlayer::PlayEffect(SoundEffectPlayer::DefaultSoundEffect::Cancel);
    // The close is made in the current owner's name, as m_manager would turn down a different
    // caller while the page is owned.
    EnablePage(m_manager.Get(), false);
}

// The branch depends on m_locked alone. While locked, a press changes nothing on the page by
// itself; the unlocking waits for the command to call back.
void BreakingNewsUIPage::Button_ShowAd() {
    SoundEffectPlayer::PlayEffect(SoundEffectPlayer::DefaultSoundEffect::ButtonClick);
    if (!m_locked) {
        ShowNextDayNews();
        return;
    }
    if (!m_pushNews) {
        Engine::Log::Error("[BreakingNewsUIPage] " + Describe() +
                           " has no push-news command to reveal tomorrow's news");
        return;
    }
    // The command may call back later, when the page could be gone. The captured reference is
    // tested first, which a plain this pointer would not allow.
    const Engine::Ref<BreakingNewsUIPage> self(this);
    m_pushNews->Process([self] {
        if (self) self->OnAdShown();
    });
}

// With nothing queued the button stays locked, so the next press runs the command again. Otherwise
// the flag, label and lock icon change together, the reverse of ResetAdButton.
void BreakingNewsUIPage::OnAdShown() {
    if (Manager::BreakingNewsManager::Instance().GetQueuedNewsCount() <= 0) return;
    m_locked = false;
    if (m_predictNewsButtonText) m_predictNewsButtonText->SetText(m_unlockedNewsAdString);
    SetShown(m_predictNewsButtonImage, false);
    Engine::Log::Info("LogEvent: OnADShown_PushNewNews");
    Engine::Analytics::LogEvent("OnADShown_PushNewNews");
}

// Reads the list last given to SetNextDayNews and leaves it in place, so the window can be opened
// repeatedly.
void BreakingNewsUIPage::ShowNextDayNews() {
    std::string list;
    for (std::size_t i = 0; i < m_nextDayNewsData.size(); ++i) {
        // The break goes before every entry but the first, so two titles give "A\nB" with no
        // trailing empty line. A null entry adds no title but keeps its line break.
        if (i > 0) list += "\n";
        if (m_nextDayNewsData[i] != nullptr) list += m_nextDayNewsData[i]->TitleText;
    }
    if (list.empty()) list = m_predictNoNewsString;
    Manager::ConfirmWindowManager::Instance().ShowCommonMessage(Text("TIP_PREDICT_NEWS") + "\n" + list,
                                                                Text("CONFIRM_TITLE_EVENT"), nullptr);
}

void BreakingNewsUIPage::SetNextDayNews(const TitleList& newsTitleDatas) { m_nextDayNewsData = newsTitleDatas; }

// Touches just the button's state; the stored headlines remain until SetNextDayNews replaces them.
void BreakingNewsUIPage::ResetAdButton() {
    m_locked = true;
    if (m_predictNewsButtonText) m_predictNewsButtonText->SetText(m_lockedNewsAdString);
    SetShown(m_predictNewsButtonImage, true);
}

}  // namespace Vexalo::UI
