/*
 * Reads one figure of the film at the end of the current run's waiting list.
 */
#include "game/script/GetValue_LastMadeFilm.h"

#include <string>

#include "engine/Barrier.h"
#include "engine/TypeBuilder.h"
#include "game/film/FilmManager.h"
#include "game/script/ScriptContext.h"

namespace Vexalo::Mathematics {

VEXALO_DEFINE_COMPONENT(GetValue_LastMadeFilm, type.Field("m_valueType", &GetValue_LastMadeFilm::m_valueType))

int GetValue_LastMadeFilm::GetValue() {
    const auto& films = ScriptContext::CurrentRun(*this).WaitingFilmDatas;
    // An absent list is treated like an empty one. This comes before the switch, so an unknown
    // value type throws only once a film waits.
    if (!films || films->empty()) return -1;
    const Data::WaitingFilmData& film = films->back();
    switch (m_valueType) {
        case ValueType::Type: return Manager::FilmManager::ConvertFilmType(film.Type);
        case ValueType::OriginalSubCount: return film.OriginalSubCount;
        case ValueType::CurrentSubCount: return film.CurrentSubCount;
    }
    // Each named type returns above; only a number outside the enum gets here.
    throw Engine::NotImplementedError(Describe() + " has no value type " +
                                      std::to_string(static_cast<int>(m_valueType)));
}

}  // namespace Vexalo::Mathematics
