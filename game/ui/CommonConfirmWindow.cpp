/*
 * Shows a message with a title and runs a callback when the player confirms it. SetMessage fills
 * the window without showing it, and EnablePage shows or hides it once the ownership check has
 * accepted the caller.
 */
#include "game/ui/CommonConfirmWindow.h"

#include <utility>

#include "engine/Log.h"
#include "engine/TypeBuilder.h"
#include "game/data/Extensions.h"
#include "game/ui/SoundEffectPlayer.h"

namespace Vexalo::UI {

VEXALO_DEFINE_COMPONENT(CommonConfirmWindow, type.Field("m_root", &CommonConfirmWindow::m_root);
                        type.Field("m_text", &CommonConfirmWindow::m_text);
                        type.Field("m_title", &CommonConfirmWindow::m_title);
                        type.Handler("Confirm", &CommonConfirmWindow::Confirm))

bool CommonConfirmWindow::IsEnabled() const { return m_root && m_root->ActiveInHierarchy(); }

void CommonConfirmWindow::EnablePage(OstrelGameCore::Interface::Manager* manager, bool enable) {
    // A refused call ends here, so the window stays as it was.
    if (!m_manager.Accept(manager, enable)) return;
    if (!m_root) {
        Engine::Log::Error("[CommonConfirmWindow] " + Describe() + " has no root to show or hide");
        return;
    }
    m_root->SetActive(enable);
}

void CommonConfirmWindow::SetMessage(const std::string& content, const std::string& title,
                                     std::function<void()> onConfirmed) {
    // The content goes through ReplaceSynonym, while the title is written unchanged.
    if (m_text) m_text->SetText(Extensions::ReplaceSynonym(content));
    if (m_title) m_title->SetText(title);
    m_onConfirmed = std::move(onConfirmed);
}

void CommonConfirmWindow::Confirm() {
    if (SoundEffectPlayer* sounds = SoundEffectPlayer::Instance()) {
        sounds->Play(SoundEffectPlayer::DefaultSoundEffect::Confirm);
    } else {
        Engine::Log::Warning("[CommonConfirmWindow] no SoundEffectPlayer in the scene for the confirmation");
    }
    // A copy runs: the queue's part of the callback puts the next message, and its callback, into this window.
    std::function<void()> onConfirmed = m_onConfirmed;
    // An empty callback is allowed for a plain notice, and calling an empty std::function would
    // throw, hence the test.
    if (onConfirmed) onConfirmed();
}

}  // namespace Vexalo::UI
