/*
 * Reads the keyed texts once, when the single instance is made, and answers look-ups by walking
 * the entries in table order. Neither a failed load nor an unknown key stops the game: both are
 * logged and the caller gets an empty text.
 */
#include "game/data/Const.h"

#include <fmt/format.h>

#include "core/GameResourcesManager.h"
#include "core/JsonSerializer.h"
#include "engine/Log.h"
#include "engine/ProcessState.h"
#include "engine/TextAsset.h"

namespace Vexalo::Data {

const OstrelGameCore::Static::RecordMembers<Const::ConstData>& Const::ConstData::Members() {
    static const auto members = OstrelGameCore::Static::RecordMembers<ConstData>()
                                    .Field("Key", &ConstData::Key)
                                    .Field("Value", &ConstData::Value);
    return members;
}

Const& Const::Instance() { return Engine::Singleton<Const>::Instance(); }

Const::Const() {
    const std::shared_ptr<Engine::TextAsset> text =
        OstrelGameCore::Static::GameResourcesManager::LoadResource<Engine::TextAsset>(RESOURCE_NAME);
    if (text == nullptr) {
        Engine::Log::Error("[Const] The keyed text table \"Const\" is missing; every text will be empty");
        return;
    }
    std::string error;
    if (!OstrelGameCore::Static::JsonSerializer::FromText(text->GetText(), m_datas, &error)) {
        Engine::Log::Error(fmt::format("[Const] Can't read the keyed text table: {0}", error));
        // Rows read before the failure are dropped too, so the table is either complete or empty.
        m_datas.clear();
    }
}

std::string Const::GetConstString(std::string_view key) const {
    // With a duplicate key the earlier entry wins. A miss costs a walk over the whole table and
    // logs on every call.
    for (const ConstData& data : m_datas) {
        if (data.Key == key) {
            return data.Value;
        }
    }
    Engine::Log::Error(fmt::format("[Const] Can't Find Text Key:{0}", key));
    return "";
}

}  // namespace Vexalo::Data
