/*
 * Shows the day's takings in a message and raises the day-ended event from the confirmation, so
 * the chain's callback travels through both.
 */
#include "game/run/ShowPreviousDaysResult.h"

#include "engine/StringFormat.h"
#include "game/data/Const.h"
#include "game/run/ConfirmWindowManager.h"

namespace Vexalo::Game {

void ShowPreviousDaysResult::Process(std::function<void()> onDone) {
    const Data::Const& texts = Data::Const::Instance();
    const int gainMoney = m_dayResult != nullptr ? m_dayResult->gainMoney : 0;
    // The lambda shares ownership of the event manager, so it outlives this step if need be.
    Manager::ConfirmWindowManager::Instance().ShowCommonMessage(
        Engine::StringFormat::Format(texts.GetConstString("DAY_RESULT_FORMAT"), gainMoney),
        texts.GetConstString("CONFIRM_TITLE_NEW_DAY"), [events = m_gameEventManager, onDone = std::move(onDone)] {
            events->RiseGameEvent(Manager::GameEventManager::TriggerType::OnDayEnded, {0}, onDone);
        });
}

}  // namespace Vexalo::Game
