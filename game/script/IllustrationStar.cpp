#include "game/script/IllustrationStar.h"

#include <fmt/format.h>

#include "core/GameResourcesManager.h"
#include "engine/Barrier.h"
#include "engine/GameObject.h"
#include "engine/TypeBuilder.h"
#include "game/progression/CharacterManager.h"

namespace Vexalo::Game {

VEXALO_DEFINE_COMPONENT(IllustrationStar, type.Field("m_starSet", &IllustrationStar::m_starSet);
                        type.Field("m_condition", &IllustrationStar::m_condition);
                        type.Field("m_characterID", &IllustrationStar::m_characterID);
                        type.Field("m_fullScreenSprite", &IllustrationStar::m_fullScreenSprite).Required();
                        type.Field("m_unlockInfo", &IllustrationStar::m_unlockInfo);
                        type.Check(&IllustrationStar::CheckAuthored))

void IllustrationStar::CheckAuthored(Engine::LoadContext& ctx) const {
    if (!Manager::CharacterManager::IsInCharacterTable(m_characterID)) {
        ctx.Error(fmt::format("m_characterID {0} is no character of the character table", m_characterID));
    }
    if (ctx.Loaded == nullptr) return;
    const std::string& name = GetGameObject().GetName();
    bool nameTaken = false;
    bool placeTaken = false;
    for (const Engine::Component* other : *ctx.Loaded) {
        if (other == this) break;
        const auto* star = dynamic_cast<const IllustrationStar*>(other);
        if (star == nullptr) continue;
        if (!nameTaken && star->GetGameObject().GetName() == name) {
            nameTaken = true;
            ctx.Error("the star name \"" + name + "\" is taken already by " + star->GetGameObject().GetPath());
        }
        if (!placeTaken && star->m_characterID == m_characterID && star->m_starSet == m_starSet) {
            placeTaken = true;
            ctx.Error(fmt::format("character {0}'s star place {1} is taken already by {2}", m_characterID,
                                  *EnumNamesOf(m_starSet).NameOf(m_starSet), star->GetGameObject().GetPath()));
        }
    }
}

bool IllustrationStar::IsUnlocked() const {
    OstrelGameCore::Common::ConditionBase* condition = m_condition.Get();
    if (condition == nullptr) return true;
    bool holds = false;
    if (!Engine::Barrier::Run(condition, "IsTrue", [&] { holds = condition->IsTrue(); })) return false;
    return holds;
}

std::string IllustrationStar::GetUnlockInfo() const {
    if (!m_unlockInfo.empty()) return m_unlockInfo;
    return GetGameObject().GetName() + " has no unlock info";
}

std::shared_ptr<Engine::Sprite> IllustrationStar::GetFullScreenSprite() const {
    if (m_fullScreenSprite.Empty()) return nullptr;
    return OstrelGameCore::Static::GameResourcesManager::LoadResource<Engine::Sprite>(m_fullScreenSprite.Path);
}

}  // namespace Vexalo::Game
