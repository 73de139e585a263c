/*
 * Turns a press on a chart dot into a click sound and a ShowJump call with the mark's stored
 * index, doing nothing more when GetPage returns no chart page.
 */
#include "game/ui/ChartMark.h"

#include "core/Manager.h"
#include "engine/TypeBuilder.h"
#include "game/ui/ChannelChartUIPage.h"
#include "game/ui/SoundEffectPlayer.h"

namespace Vexalo::UI {

VEXALO_DEFINE_COMPONENT(ChartMark, type.Field("m_index", &ChartMark::m_index);
                        type.Handler("Button_Show", &ChartMark::Button_Show))

void ChartMark::Button_Show() {
    SoundEffectPlayer::PlayEffect(SoundEffectPlayer::DefaultSoundEffect::ButtonClick);
    if (auto* page = OstrelGameCore::Interface::Manager::GetPage<ChannelChartUIPage>()) page->ShowJump(m_index);
}

}  // namespace Vexalo::UI
