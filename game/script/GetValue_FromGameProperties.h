#pragma once
// A figure of the game's tuning, such as how many film types there are.

#include <cstdint>

#include "engine/EnumNames.h"
#include "game/script/GetValueBase.h"

namespace Vexalo::Mathematics {

// Reads the tuning asset, so content keeps up when film types are added (a random film type is drawn from
// 0 to FilmType_Length - 1).
class GetValue_FromGameProperties : public GetValueBase {
    VEXALO_COMPONENT(GetValue_FromGameProperties, GetValueBase)

public:
    // The figures that can be read.
    enum class PropertyName : std::int32_t {
        FilmType_Length = 0,
    };

    // Reads the figure now; a name outside PropertyName throws Engine::NotImplementedError naming it.
    int GetValue() override;
    // Chooses the figure (content names it; code that builds a source sets it here).
    void SetPropertyName(PropertyName name) { m_propertyName = name; }

private:
    // Which figure is read.
    PropertyName m_propertyName = PropertyName::FilmType_Length;
};

VEXALO_ENUM_NAMES(GetValue_FromGameProperties::PropertyName, FilmType_Length)

}  // namespace Vexalo::Mathematics
