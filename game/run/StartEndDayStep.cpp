/*
 * Applies the day's result to the current run in order: money, then days, then a chance bonus of
 * subscribers from skills. The money and the bonus are each set inside a journal cause, so the
 * change is made under its own label. Every path hands onDone on, either directly or through the
 * bonus message.
 */
#include "game/run/StartEndDayStep.h"

#include <string>

#include "engine/Log.h"
#include "engine/Saturating.h"
#include "game/data/Const.h"
#include "game/progression/SkillManager.h"
#include "game/run/ConfirmWindowManager.h"
#include "game/run/RunJournal.h"

namespace Vexalo::Game {

void StartEndDayStep::Process(std::function<void()> onDone) {
    Data::GameData* game = Manager::GameManager::Instance().CurrentGame();
    if (game == nullptr || m_dayResult == nullptr) {
        // The run was left while the chain waited; the chain just goes on to its end.
        Engine::Log::Warning("[StartEndDayStep] no run to end the day of");
        if (onDone) onDone();
        return;
    }
    RunJournal::As(RunJournal::Of("dayPay"),
                   [&] { game->SetMoney(Engine::Saturating::Add(game->Money(), m_dayResult->gainMoney)); });
    game->SetDays(Engine::Saturating::Add(game->Days(), m_dayResult->totalSkipedDays));

    // Starts at 0 and is filled by the skill manager, so with no bonus granted the step ends
    // without a message.
    int bonus = 0;
    Manager::SkillManager::Instance().Active(Manager::SkillManager::GAIN_RANDOM_SUB_COUNT,
                                             Manager::SkillManager::CalculateType::Add, bonus, true);
    if (bonus <= 0) {
        if (onDone) onDone();
        return;
    }
    RunJournal::As(RunJournal::Of("randomBonus", Manager::SkillManager::GAIN_RANDOM_SUB_COUNT),
                   [&] { game->SetSubs(Engine::Saturating::Add(game->Subs(), bonus)); });
    // The subscribers are already added here; the message only delays onDone.
    Manager::ConfirmWindowManager::Instance().ShowCommonMessage(
        "因為某種原因額外獲得訂閱數:\n" + std::to_string(bonus),
        Data::Const::Instance().GetConstString("CONFIRM_TITLE_EVENT"), std::move(onDone));
}

}  // namespace Vexalo::Game
