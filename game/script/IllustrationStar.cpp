/*
 * Ties an authored star to a character, a place in its star set, an unlock condition and a
 * full-screen picture. The load check keeps names and places from clashing; the getters work from
 * the authored fields on each call and keep no state.
 */
#include "game/script/IllustrationStar.h"

#include <fmt/format.h>

#include "core/GameResourcesManager.h"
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
    if (const Engine::Component* other = ctx.EarlierOfTheSameName(*this, StaticType())) {
        ctx.Error("the star name \"" + GetGameObject().GetName() + "\" is taken already by " +
                  other->GetGameObject().GetPath());
    }
    // The place check needs the list of loaded components; without it only the character and the
    // name are checked.
    if (ctx.Loaded == nullptr) return;
    for (const Engine::Component* other : *ctx.Loaded) {
        // Only stars earlier in the list are compared, so the later one of a clashing pair reports
        // it and the first stays without an error.
        if (other == this) break;
        const auto* star = dynamic_cast<const IllustrationStar*>(other);
        if (star != nullptr && star->m_characterID == m_characterID && star->m_starSet == m_starSet) {
            ctx.Error(fmt::format("character {0}'s star place {1} is taken already by {2}", m_characterID,
                                  *EnumNamesOf(m_starSet).NameOf(m_starSet), star->GetGameObject().GetPath()));
            // One report per star is enough: with three stars on one place, the second and the
            // third each name the first.
            return;
        }
    }
}

bool IllustrationStar::IsUnlocked() const { return OstrelGameCore::Common::ConditionBase::Holds(m_condition.Get()); }

std::string IllustrationStar::GetUnlockInfo() const {
    // Authored text wins; otherwise the fallback names the object, so the gap can be traced.
    if (!m_unlockInfo.empty()) return m_unlockInfo;
    return GetGameObject().GetName() + " has no unlock info";
}

std::shared_ptr<Engine::Sprite> IllustrationStar::GetFullScreenSprite() const {
    // An empty path gives null without asking the resource manager.
    if (m_fullScreenSprite.Empty()) return nullptr;
    return OstrelGameCore::Static::GameResourcesManager::LoadResource<Engine::Sprite>(m_fullScreenSprite.Path);
}

}  // namespace Vexalo::Game
