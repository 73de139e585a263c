/*
 * Reads one figure of the film at the end of the current run's uploaded list.
 */
#include "game/script/GetValue_LastUploadedFilm.h"

#include <string>

#include "engine/Barrier.h"
#include "engine/TypeBuilder.h"
#include "game/film/FilmManager.h"
#include "game/script/ScriptContext.h"

namespace Vexalo::Mathematics {

VEXALO_DEFINE_COMPONENT(GetValue_LastUploadedFilm, type.Field("m_valueType", &GetValue_LastUploadedFilm::m_valueType))

int GetValue_LastUploadedFilm::GetValue() {
    const auto& films = ScriptContext::CurrentRun(*this).UploadedFilmDatas;
    // Tested before back(), which is undefined on an empty list. With no upload even an unknown
    // value type gives -1 rather than throwing.
    if (!films || films->empty()) return -1;
    const Data::UploadedFilmData& film = films->back();
    switch (m_valueType) {
        case ValueType::Type: return Manager::FilmManager::ConvertFilmType(film.Type);
        case ValueType::SubCount: return film.SubCount;
    }
    // Reached only by a number that ValueType does not name.
    throw Engine::NotImplementedError(Describe() + " has no value type " +
                                      std::to_string(static_cast<int>(m_valueType)));
}

}  // namespace Vexalo::Mathematics
