/*
 * Walks the run's films in production and adds a newly asked amount to the one value that
 * m_effectTo selects. A negative amount lowers it: 5 remaining days with -2 become 3.
 */
#include "game/script/GameCommand_Gain_AllFilm.h"

#include <string>

#include "engine/Barrier.h"
#include "engine/TypeBuilder.h"
#include "game/script/ScriptContext.h"

namespace Vexalo::GameCommand {

VEXALO_DEFINE_COMPONENT(GameCommand_Gain_AllFilm, type.Field("m_effectTo", &GameCommand_Gain_AllFilm::m_effectTo);
                        type.Field("m_value", &GameCommand_Gain_AllFilm::m_value).Required())

void GameCommand_Gain_AllFilm::Process(std::function<void()> onCompleted) {
    Data::GameData& game = ScriptContext::CurrentRun(*this);
    // An absent list and an empty one end the same way: no film changes and the command still
    // completes.
    if (game.WaitingFilmDatas.has_value()) {
        for (Data::WaitingFilmData& film : *game.WaitingFilmDatas) {
            const int amount = ScriptContext::Ask(m_value, *this, "m_value");
            switch (m_effectTo) {
                // `continue` moves on to the next film, so the throw is reached only by a value
                // without a case.
                case Data::GameData::FilmStatusType::RemainingFilmDay: film.RemainingDays += amount; continue;
                // The shown worth follows at the next news, which recomputes it from the base.
                case Data::GameData::FilmStatusType::SubCount: film.OriginalSubCount += amount; continue;
            }
            throw Engine::NotImplementedError("[GameCommand_Gain_AllFilm] no film value " +
                                              std::to_string(static_cast<int>(m_effectTo)));
        }
    }
    if (onCompleted) onCompleted();
}

}  // namespace Vexalo::GameCommand
