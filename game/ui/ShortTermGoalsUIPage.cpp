/*
 * Shows a goal and holds back the confirm button while a completion mark is due. EnablePage
 * numbers each opening and, if the mark is wanted, schedules ShowCompleteImage, which plays the
 * mark and then reveals the button. Both delayed steps carry that number and give up when a newer
 * opening has begun. Texts and the ShowComplete flag are set separately, and the flag must be set
 * before the opening it is meant for.
 */
#include "game/ui/ShortTermGoalsUIPage.h"

#include <utility>

#include "core/TimerManager.h"
#include "engine/Log.h"
#include "engine/StringFormat.h"
#include "engine/TypeBuilder.h"
#include "game/ui/SoundEffectPlayer.h"

namespace Vexalo::UI {

VEXALO_DEFINE_COMPONENT(ShortTermGoalsUIPage, type.Field("m_root", &ShortTermGoalsUIPage::m_root);
                        type.Field("m_animator", &ShortTermGoalsUIPage::m_animator);
                        type.Field("m_titleText", &ShortTermGoalsUIPage::m_titleText);
                        type.Field("m_mainText", &ShortTermGoalsUIPage::m_mainText);
                        type.Field("m_goalSubText", &ShortTermGoalsUIPage::m_goalSubText);
                        type.Field("m_currentSubText", &ShortTermGoalsUIPage::m_currentSubText);
                        type.Field("m_completeImage", &ShortTermGoalsUIPage::m_completeImage);
                        type.Field("m_confirmButton", &ShortTermGoalsUIPage::m_confirmButton);
                        type.Field("m_showCompleteImage", &ShortTermGoalsUIPage::m_showCompleteImage);
                        type.Handler("Button_Close", &ShortTermGoalsUIPage::Button_Close))

namespace {

// Shows or hides an object the page may lack.
void SetShown(Engine::GameObject* object, bool shown) {
    if (object != nullptr) object->SetActive(shown);
}

}  // namespace

bool ShortTermGoalsUIPage::IsEnabled() const { return m_root && m_root->ActiveInHierarchy(); }

void ShortTermGoalsUIPage::EnablePage(OstrelGameCore::Interface::Manager*, bool enable) {
    if (!m_root) {
        Engine::Log::Error("[ShortTermGoalsUIPage] " + Describe() + " has no root to show or hide");
        return;
    }
    m_root->SetActive(enable);
    if (!enable) return;
    // The number identifies this opening to its delayed steps. If opening 1 is closed and the page
    // reopened within the second, m_openings is 2 when the first timer fires, so that timer does
    // nothing.
    int opening = ++m_openings;
    if (m_animator) m_animator->Play(POP_STATE);
    Engine::GameObject* mark = m_completeImage ? &m_completeImage->GetGameObject() : nullptr;
    if (m_showCompleteImage) {
        // Both objects keep their state from the previous opening, so they are hidden again before
        // the wait starts.
        SetShown(m_confirmButton.Get(), false);
        SetShown(mark, false);
        // The timer holds a Ref instead of a bare pointer, because the page may be destroyed
        // before the delay is over; Get is then checked for null.
        Engine::Ref<ShortTermGoalsUIPage> self(this);
        OstrelGameCore::Static::TimerManager::Schedule(COMPLETE_IMAGE_DELAY, [self, opening] {
            if (ShortTermGoalsUIPage* page = self.Get()) page->ShowCompleteImage(opening);
        });
    } else {
        SetShown(mark, false);
        SetShown(m_confirmButton.Get(), true);
    }
}

void ShortTermGoalsUIPage::ShowCompleteImage(int opening) {
    // The number alone is not enough: closing the page does not change m_openings, so a page
    // closed and not reopened is caught by IsEnabled.
    if (opening != m_openings || !IsEnabled()) return;
    if (!m_completeImage) {
        // Without a mark to wait for, the player still needs the way out.
        SetShown(m_confirmButton.Get(), true);
        return;
    }
    m_completeImage->GetGameObject().SetActive(true);
    Engine::Ref<ShortTermGoalsUIPage> self(this);
    m_completeImage->Play([self, opening] {
        ShortTermGoalsUIPage* page = self.Get();
        // Checked again because the page may have been reopened while the mark was playing; the
        // new opening decides about its own button.
        if (page != nullptr && opening == page->m_openings) SetShown(page->m_confirmButton.Get(), true);
    });
}

void ShortTermGoalsUIPage::ShowComplete(bool show) { m_showCompleteImage = show; }

void ShortTermGoalsUIPage::SetTitleText(const std::string& title) {
    if (m_titleText) m_titleText->SetText(title);
}

void ShortTermGoalsUIPage::SetMainText(const std::string& content) {
    if (m_mainText) m_mainText->SetText(content);
}

void ShortTermGoalsUIPage::SetCurrentSubs(int subCount) {
    // The n0 format groups the digits without decimals, so 12345 is shown as 12,345.
    if (m_goalSubText) m_goalSubText->SetText("總訂閱 " + Engine::StringFormat::Format("{0:n0}", subCount));
}

void ShortTermGoalsUIPage::SetGoalSubs(int subCount) {
    if (m_currentSubText) m_currentSubText->SetText("目標 " + Engine::StringFormat::Format("{0:n0}", subCount));
}

void ShortTermGoalsUIPage::SetOnClosed(std::function<void()> action) { m_onClosed = std::move(action); }

void ShortTermGoalsUIPage::ClearOnClosedEvent() { m_onClosed = nullptr; }

void ShortTermGoalsUIPage::Button_Close() {
    if (SoundEffectPlayer* sounds = SoundEffectPlayer::Instance()) {
        sounds->Play(SoundEffectPlayer::DefaultSoundEffect::Cancel);
    }
    // The page is hidden before the callback runs, so a callback that opens it again for another
    // goal is not undone by this closing.
    EnablePage(nullptr, false);
    // A copy runs: the callback may set the page's next closing (the next stage's goal).
    std::function<void()> onClosed = m_onClosed;
    if (onClosed) onClosed();
}

}  // namespace Vexalo::UI
