#pragma once
// A figure of the newest film in production, for events that follow a film being made.

#include <cstdint>

#include "engine/EnumNames.h"
#include "game/script/GetValueBase.h"

namespace Vexalo::Mathematics {

// The last film of the run's waiting films; -1 when none waits (authors compare against that). Needs a run in
// progress.
class GetValue_LastMadeFilm : public GetValueBase {
    VEXALO_COMPONENT(GetValue_LastMadeFilm, GetValueBase)

public:
    // The figures that can be read.
    enum class ValueType : std::int32_t {
        Type = 0,              // the film type's number, counted from 1 (-1 for a type the tuning lacks)
        OriginalSubCount = 1,  // the base subscriber gain fixed when it was made
        CurrentSubCount = 2,   // the gain under today's news
    };

    // Reads the figure now; a value outside ValueType throws Engine::NotImplementedError naming it.
    int GetValue() override;
    // Chooses the figure (content names it; code that builds a source sets it here).
    void SetValueType(ValueType type) { m_valueType = type; }

private:
    // Which figure is read.
    ValueType m_valueType = ValueType::OriginalSubCount;
};

VEXALO_ENUM_NAMES(GetValue_LastMadeFilm::ValueType, Type, OriginalSubCount, CurrentSubCount)

}  // namespace Vexalo::Mathematics
