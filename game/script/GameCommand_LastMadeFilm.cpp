/*
 * Takes the last entry of the run's waiting films and adds up to two independent amounts to it,
 * then completes whether or not there was a film.
 */
#include "game/script/GameCommand_LastMadeFilm.h"

#include "engine/TypeBuilder.h"
#include "game/script/ScriptContext.h"

namespace Vexalo::GameCommand {

VEXALO_DEFINE_COMPONENT(GameCommand_LastMadeFilm, type.Field("m_addSubCount", &GameCommand_LastMadeFilm::m_addSubCount);
                        type.Field("m_addDays", &GameCommand_LastMadeFilm::m_addDays))

void GameCommand_LastMadeFilm::Process(std::function<void()> onCompleted) {
    Data::GameData& game = ScriptContext::CurrentRun(*this);
    // The list may be absent or empty, and back() needs at least one entry.
    if (game.WaitingFilmDatas.has_value() && !game.WaitingFilmDatas->empty()) {
        Data::WaitingFilmData& film = game.WaitingFilmDatas->back();
        // Read through Get because an unset source is allowed here.
        if (Mathematics::GetValueBase* subs = m_addSubCount.Get()) film.OriginalSubCount += subs->GetValue();
        if (Mathematics::GetValueBase* days = m_addDays.Get()) film.RemainingDays += days->GetValue();
    }
    if (onCompleted) onCompleted();
}

}  // namespace Vexalo::GameCommand
