#include "game/script/GameCommand_Set.h"

#include <string>
#include <utility>

#include "engine/Barrier.h"
#include "engine/Log.h"
#include "engine/TypeBuilder.h"
#include "game/run/RunJournal.h"
#include "game/script/ScriptContext.h"

namespace Vexalo::GameCommand {

VEXALO_DEFINE_COMPONENT(GameCommand_Set, type.Field("m_setTo", &GameCommand_Set::m_setTo);
                        type.Field("m_value", &GameCommand_Set::m_value).Required();
                        type.Field("m_addValueTip", &GameCommand_Set::m_addValueTip);
                        type.Field("m_valueIsZeroTip", &GameCommand_Set::m_valueIsZeroTip);
                        type.Field("m_minusValueTip", &GameCommand_Set::m_minusValueTip))

namespace {

using StatusType = Data::GameData::StatusType;

// Sets the status to `value`; false for a status content may not set (the day, the stage's end, the upload
// gap, the level).
bool Set(Data::GameData& game, StatusType status, int value) {
    switch (status) {
        case StatusType::Subs: game.SetSubs(value); return true;
        case StatusType::FilmQuota: game.SetFilmQuota(value); return true;
        case StatusType::Loyalty: game.Loyalty = value; return true;
        case StatusType::Money: game.SetMoney(value); return true;
        case StatusType::ContinuousUploadDays: game.ContinuousUploadDays = value; return true;
        case StatusType::Days:
        case StatusType::UploadDaysAgo:
        case StatusType::CharacterLevel:
        case StatusType::EndDays: return false;
    }
    throw Engine::NotImplementedError("[GameCommand_Set] no status " + std::to_string(static_cast<int>(status)));
}

}  // namespace

void GameCommand_Set::Process(std::function<void()> onCompleted) {
    Data::GameData& game = ScriptContext::CurrentRun(*this);
    const int value = ScriptContext::Ask(m_value, *this, "m_value");
    const int old = game.GetStatusValue(m_setTo);
    // The same line as the gain command's, so one search of the log finds both; the tip still compares the
    // value with the unchanged status.
    bool set = false;
    RunJournal::As(RunJournal::OfCommand(*this), [&] { set = Set(game, m_setTo, value); });
    if (!set) Engine::Log::Warning("[GameCommand_Gain] Invalid Action");
    ShowTip(static_cast<long long>(value) - old, m_addValueTip, m_valueIsZeroTip, m_minusValueTip,
            std::move(onCompleted));
}

}  // namespace Vexalo::GameCommand
