/*
 * Plays the day-change sound, then writes the stage's remaining days before and after the change.
 * Refresh reads the run's day as the new one, so the count must already have moved on when it is
 * called.
 */
#include "game/ui/ChangeDayAnimation.h"

#include <string>

#include "engine/Log.h"
#include "engine/TypeBuilder.h"
#include "game/run/GameManager.h"
#include "game/ui/SoundEffectPlayer.h"

namespace Vexalo::UI {

VEXALO_DEFINE_COMPONENT(ChangeDayAnimation, type.Field("m_preDayText", &ChangeDayAnimation::m_preDayText);
                        type.Field("m_nowDayText", &ChangeDayAnimation::m_nowDayText))

void ChangeDayAnimation::Refresh() {
    if (SoundEffectPlayer* sounds = SoundEffectPlayer::Instance()) {
        sounds->Play(SoundEffectPlayer::DefaultSoundEffect::ChangeDay);
    }
    Manager::GameManager& game = Manager::GameManager::Instance();
    if (game.CurrentGame() == nullptr) {
        Engine::Log::Warning("[ChangeDayAnimation] no run to count the days of");
        return;
    }
    // With a stage ending on day 30 and the run on day 12, now is 18 and the earlier text shows
    // 19.
    int now = game.GetCurrentStageEndDay() - game.CurrentGame()->Days();
    if (m_nowDayText) m_nowDayText->SetText(std::to_string(now));
    if (m_preDayText) m_preDayText->SetText(std::to_string(now + 1));
}

}  // namespace Vexalo::UI
