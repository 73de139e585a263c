/*
 * Asks the value source once for an amount, adds it to the run status the content names, and shows
 * the tip that fits the amount's sign. The change runs inside a journal scope opened for this
 * command; the tip comes afterwards and takes over the completion callback.
 */
#include "game/script/GameCommand_Gain.h"

#include <string>
#include <utility>

#include "engine/Barrier.h"
#include "engine/Log.h"
#include "engine/Saturating.h"
#include "engine/TypeBuilder.h"
#include "game/run/RunJournal.h"
#include "game/script/ScriptContext.h"

namespace Vexalo::GameCommand {

VEXALO_DEFINE_COMPONENT(GameCommand_Gain, type.Field("m_gainTo", &GameCommand_Gain::m_gainTo);
                        type.Field("m_value", &GameCommand_Gain::m_value).Required();
                        type.Field("m_addValueTip", &GameCommand_Gain::m_addValueTip);
                        type.Field("m_valueIsZeroTip", &GameCommand_Gain::m_valueIsZeroTip);
                        type.Field("m_minusValueTip", &GameCommand_Gain::m_minusValueTip))

namespace {

using StatusType = Data::GameData::StatusType;

// Adds `amount` to the status; false for a status that is only read (the upload counters, the level).
bool Add(Data::GameData& game, StatusType status, int amount) {
    // There is no default: a number outside these cases falls out of the switch to the throw,
    // while the read-only statuses return false.
    switch (status) {
        // The saturating sum stops at the limit of int instead of overflowing: 2147483647 plus 1
        // stays 2147483647.
        case StatusType::Subs: game.SetSubs(Engine::Saturating::Add(game.Subs(), amount)); return true;
        case StatusType::FilmQuota: game.SetFilmQuota(Engine::Saturating::Add(game.FilmQuota(), amount)); return true;
        case StatusType::Loyalty: game.Loyalty = Engine::Saturating::Add(game.Loyalty, amount); return true;
        case StatusType::Money: game.SetMoney(Engine::Saturating::Add(game.Money(), amount)); return true;
        case StatusType::Days: game.SetDays(Engine::Saturating::Add(game.Days(), amount)); return true;
        case StatusType::EndDays:
            game.SetTempAddCurrentStageEndDay(Engine::Saturating::Add(game.TempAddCurrentStageEndDay(), amount));
            return true;
        case StatusType::UploadDaysAgo:
        case StatusType::ContinuousUploadDays:
        case StatusType::CharacterLevel: return false;
    }
    throw Engine::NotImplementedError("[GameCommand_Gain] no status " + std::to_string(static_cast<int>(status)));
}

}  // namespace

void GameCommand_Gain::Process(std::function<void()> onCompleted) {
    Data::GameData& game = ScriptContext::CurrentRun(*this);
    // Kept in one local, so the amount added and the amount in the tip agree even when the source
    // is random.
    const int amount = ScriptContext::Ask(m_value, *this, "m_value");
    // Content that names a read-only status still gets its tip: the line tells the author, the player reads on.
    bool added = false;
    // The lambda sets `added` by reference and the next line reads it, so As has to run it before
    // returning.
    RunJournal::As(RunJournal::OfCommand(*this), [&] { added = Add(game, m_gainTo, amount); });
    if (!added) Engine::Log::Warning("[GameCommand_Gain] Invalid Action");
    // The tip gets the amount asked for, not the difference the status made.
    ShowTip(amount, m_addValueTip, m_valueIsZeroTip, m_minusValueTip, std::move(onCompleted));
}

}  // namespace Vexalo::GameCommand
