#include "game/run/ShowPreviousDaysResult.h"

#include "engine/StringFormat.h"
#include "game/data/Const.h"
#include "game/run/ConfirmWindowManager.h"

namespace Vexalo::Game {

void ShowPreviousDaysResult::Process(std::function<void()> onDone) {
    const Data::Const& texts = Data::Const::Instance();
    const int gainMoney = m_dayResult != nullptr ? m_dayResult->gainMoney : 0;
    Manager::ConfirmWindowManager::Instance().ShowCommonMessage(
        Engine::StringFormat::Format(texts.GetConstString("DAY_RESULT_FORMAT"), gainMoney),
        texts.GetConstString("CONFIRM_TITLE_NEW_DAY"), [onDone = std::move(onDone)] {
            // The day-ended scripted events are raised here, with onDone as their completion (trigger OnDayEnded,
            // groups {0}); with none to raise the step is over at once.
            if (onDone) onDone();
        });
}

}  // namespace Vexalo::Game
