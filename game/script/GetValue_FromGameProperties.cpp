/*
 * Looks up one figure of the tuning asset through the game manager, afresh on each call.
 */
#include "game/script/GetValue_FromGameProperties.h"

#include <string>

#include "engine/Barrier.h"
#include "engine/TypeBuilder.h"
#include "game/data/GameProperties.h"
#include "game/run/GameManager.h"

namespace Vexalo::Mathematics {

VEXALO_DEFINE_COMPONENT(GetValue_FromGameProperties,
                        type.Field("m_propertyName", &GetValue_FromGameProperties::m_propertyName))

int GetValue_FromGameProperties::GetValue() {
    switch (m_propertyName) {
        case PropertyName::FilmType_Length: {
            const Data::GameProperties* properties = Manager::GameManager::Instance().Properties();
            // Without a tuning asset the count is 0, so an upper bound of count - 1 comes to -1.
            return properties != nullptr ? static_cast<int>(properties->filmTypeDatas.size()) : 0;
        }
    }
    // The one named case returns, so only a number outside the enum gets here.
    throw Engine::NotImplementedError(Describe() + " has no property " +
                                      std::to_string(static_cast<int>(m_propertyName)));
}

}  // namespace Vexalo::Mathematics
