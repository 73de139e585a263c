/*
 * Adds the asked amount to the last entry of the run's uploaded films, then completes.
 */
#include "game/script/GameCommand_LastUploadedFilm.h"

#include "engine/TypeBuilder.h"
#include "game/script/ScriptContext.h"

namespace Vexalo::GameCommand {

VEXALO_DEFINE_COMPONENT(GameCommand_LastUploadedFilm,
                        type.Field("m_addSubCount", &GameCommand_LastUploadedFilm::m_addSubCount).Required())

void GameCommand_LastUploadedFilm::Process(std::function<void()> onCompleted) {
    Data::GameData& game = ScriptContext::CurrentRun(*this);
    // Both tests must precede back(); without an upload the value source is not asked at all.
    if (game.UploadedFilmDatas.has_value() && !game.UploadedFilmDatas->empty()) {
        game.UploadedFilmDatas->back().SubCount += ScriptContext::Ask(m_addSubCount, *this, "m_addSubCount");
    }
    if (onCompleted) onCompleted();
}

}  // namespace Vexalo::GameCommand
