#pragma once
// The command that shows an advert and, once it has been watched, runs what the advert pays for.

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/EnumNames.h"
#include "engine/Ref.h"
#include "game/script/GameCommandBase.h"

namespace Vexalo::GameCommand {

// Asks for an advert of its kind; its follow-up commands run only when the advert has been shown through.
class GameCommand_ShowAD : public GameCommandBase {
    VEXALO_COMPONENT(GameCommand_ShowAD, GameCommandBase)

public:
    // The kind of advert asked for.
    enum class ADType : std::int32_t {
        VideoAd = 0,         // a rewarded video: shown through once the reward is earned
        InterstitialAd = 1,  // shown through once it closes
    };

    // Asks for the advert and saves the run and profile meanwhile. Completes after the follow-up commands, or,
    // without them, when the advert fails, cannot be had, is given up or is closed before its reward.
    void Process(std::function<void()> onCompleted) override;

private:
    // The kind of advert.
    ADType m_adType = ADType::VideoAd;
    // Run in order once the advert has been shown through.
    std::vector<Engine::Ref<GameCommandBase>> m_onAdEnded;
};

VEXALO_ENUM_NAMES(GameCommand_ShowAD::ADType, VideoAd, InterstitialAd)

}  // namespace Vexalo::GameCommand
