#pragma once
// A figure of the newest uploaded film, for events that follow an upload.

#include <cstdint>

#include "engine/EnumNames.h"
#include "game/script/GetValueBase.h"

namespace Vexalo::Mathematics {

// The last entry of the run's uploaded films; -1 when nothing has been uploaded (authors compare against
// that). Needs a run in progress.
class GetValue_LastUploadedFilm : public GetValueBase {
    VEXALO_COMPONENT(GetValue_LastUploadedFilm, GetValueBase)

public:
    // The figures that can be read.
    enum class ValueType : std::int32_t {
        Type = 0,      // the film type's number, counted from 1 (-1 for a type the tuning lacks)
        SubCount = 1,  // the subscribers the upload gained
    };

    // Reads the figure now; a value outside ValueType throws Engine::NotImplementedError naming it.
    int GetValue() override;
    // Chooses the figure (content names it; code that builds a source sets it here).
    void SetValueType(ValueType type) { m_valueType = type; }

private:
    // Which figure is read.
    ValueType m_valueType = ValueType::SubCount;
};

VEXALO_ENUM_NAMES(GetValue_LastUploadedFilm::ValueType, Type, SubCount)

}  // namespace Vexalo::Mathematics
