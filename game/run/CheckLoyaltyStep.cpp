#include "game/run/CheckLoyaltyStep.h"

#include <algorithm>
#include <limits>

#include "core/SavedValue.h"
#include "engine/Saturating.h"
#include "engine/StringFormat.h"
#include "game/data/Const.h"
#include "game/data/RecordLimits.h"
#include "game/run/ConfirmWindowManager.h"
#include "game/run/RunJournal.h"

namespace Vexalo::Game {

void CheckLoyaltyStep::Process(std::function<void()> onDone) {
    Manager::GameManager& manager = Manager::GameManager::Instance();
    Data::GameData* game = manager.CurrentGame();
    const Data::GameProperties* properties = manager.Properties();
    // A period of 0 or less would be no period at all; such a tuning never settles loyalty.
    if (game == nullptr || properties == nullptr || properties->checkLoyaltyPerDyas <= 0 ||
        game->Days() % properties->checkLoyaltyPerDyas != 0) {
        if (onDone) onDone();
        return;
    }
    const int gain = GetLoyaltyGain(game->Loyalty, properties->loyaltyBaseValue, game->Subs());
    game->Loyalty = properties->loyaltyBaseValue;
    RunJournal::As(RunJournal::Of("loyalty"), [&] { game->SetSubs(Engine::Saturating::Add(game->Subs(), gain)); });
    if (gain == 0) {
        if (onDone) onDone();
        return;
    }
    const Data::Const& texts = Data::Const::Instance();
    const std::string change = gain > 0
                                   ? Engine::StringFormat::Format(texts.GetConstString("TIP_GAIN_SUBS_ADD"), gain)
                                   : Engine::StringFormat::Format(texts.GetConstString("TIP_GAIN_SUBS_MINUS"), -gain);
    Manager::ConfirmWindowManager::Instance().ShowCommonMessage(
        texts.GetConstString("TIP_GAIN_REASON_LOYALTY") + change, texts.GetConstString("CONFIRM_TITLE_EVENT"),
        std::move(onDone));
}

int CheckLoyaltyStep::GetLoyaltyGain(int loyalty, int loyaltyBaseValue, int subs) {
    // The share is formed first, then applied to the subscribers, each product in single precision.
    const float share = static_cast<float>(loyalty - loyaltyBaseValue) * 0.01f;
    const float gain = share * static_cast<float>(subs);
    const double rounded = OstrelGameCore::Static::SavedValue::RoundHalfToEven(static_cast<double>(gain));
    // A subscriber count, kept within the counts' range so it can be added and negated.
    constexpr double LIMIT = Data::RecordLimits::AMOUNT;
    return static_cast<int>(std::clamp(rounded, -LIMIT, LIMIT));
}

}  // namespace Vexalo::Game
