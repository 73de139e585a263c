/*
 * Keeps the state of one reusable story button and passes its clicks to a callback. The page fills
 * the button through the setters, and a click plays the sound and hands this button to whatever
 * callback is set at that moment. The in-use flag and the position are only loosely tied: freeing
 * the button moves it, while taking it into use leaves placing it to the caller.
 */
#include "game/ui/StoryBlock.h"

#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "engine/TypeBuilder.h"
#include "game/ui/SoundEffectPlayer.h"

namespace Vexalo::UI {

VEXALO_DEFINE_COMPONENT(StoryBlock, type.Field("m_root", &StoryBlock::m_root);
                        type.Field("m_buttonText", &StoryBlock::m_buttonText);
                        type.Field("m_selectedImage", &StoryBlock::m_selectedImage);
                        type.Handler("Button_OnClicked", &StoryBlock::Button_OnClicked))

void StoryBlock::Enable(bool enable) {
    m_isEnablded = enable;
    if (!enable && m_root) m_root->GetTransform().SetLocalPosition({HIDDEN_X, 0.0f, 0.0f});
}

std::string StoryBlock::GetButtonText() const { return m_buttonText ? m_buttonText->GetText() : std::string(); }

void StoryBlock::SetButtonText(const std::string& text) {
    if (m_buttonText) m_buttonText->SetText(text);
}

void StoryBlock::SetSelected(bool selected) {
    if (m_selectedImage) m_selectedImage->SetActive(selected);
}

// The image's own active flag is the only record of the choice, so a button without the image
// never reads as selected.
bool StoryBlock::IsSelected() const { return m_selectedImage && m_selectedImage->ActiveSelf(); }

void StoryBlock::Button_OnClicked() {
    if (SoundEffectPlayer* sounds = SoundEffectPlayer::Instance()) {
        sounds->Play(SoundEffectPlayer::DefaultSoundEffect::ButtonClick);
    } else {
        Engine::Log::Warning("[StoryBlock] no SoundEffectPlayer in the scene for the click");
    }
    // A copy runs: the callback may give this button a new one (the next character's stories).
    std::function<void(StoryBlock*)> onClicked = m_onClicked;
    if (onClicked) onClicked(this);
}

}  // namespace Vexalo::UI
