#include "game/script/GameCommand_ShowAD.h"

#include <string>
#include <utility>

#include "engine/Analytics.h"
#include "engine/Barrier.h"
#include "engine/Log.h"
#include "engine/TypeBuilder.h"
#include "game/ads/AdvertisementManager.h"
#include "game/run/GameUtility.h"
#include "game/script/GameCommandRunner.h"

namespace Vexalo::GameCommand {

VEXALO_DEFINE_COMPONENT(GameCommand_ShowAD, type.Field("m_adType", &GameCommand_ShowAD::m_adType);
                        type.Field("m_onAdEnded", &GameCommand_ShowAD::m_onAdEnded))

void GameCommand_ShowAD::Process(std::function<void()> onCompleted) {
    const Engine::Ref<GameCommand_ShowAD> self(this);
    auto onShown = [self, onCompleted] {
        Engine::Log::Info("LogEvent: OnADShown_GameCommand_ShowAD");
        Engine::Analytics::LogEvent("OnADShown_GameCommand_ShowAD");
        // A command gone with its scene while the advert played has nothing more to run.
        std::vector<Engine::Ref<GameCommandBase>> followUp;
        if (self) followUp = self->m_onAdEnded;
        GameCommandRunner::Run(std::move(followUp), onCompleted);
    };
    // A failed advert completes the command without its follow-up. The facade also reports a rewarded advert
    // closed before its reward as failed, so no event queue waits on it for ever.
    Manager::AdvertisementManager& ads = Manager::AdvertisementManager::Instance();
    switch (m_adType) {
        case ADType::VideoAd: ads.ShowAD(std::move(onShown), std::move(onCompleted)); break;
        case ADType::InterstitialAd: ads.ShowInterstitialVideoAd(std::move(onShown), std::move(onCompleted)); break;
        default:
            throw Engine::NotImplementedError("[GameCommand_ShowAD] no advert kind " +
                                              std::to_string(static_cast<int>(m_adType)));
    }
    // Saved while the advert is asked for: a player who leaves the game during the advert keeps the run as it
    // stood.
    GameUtility::SaveAll();
}

}  // namespace Vexalo::GameCommand
