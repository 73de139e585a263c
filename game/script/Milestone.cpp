/*
 * Carries one milestone from test to reward. Process turns away a call without a run, one for
 * another character, one already recorded in the run, and one whose condition fails or does not
 * hold. A reached milestone is written to the profile, if one is loaded, and to the run. Then
 * ProcessGameCommands runs, either at once or from the window's callback. The caller's completion
 * waits in m_onDone between the two steps, and a test that ends early calls it directly.
 */
#include "game/script/Milestone.h"

#include <algorithm>
#include <utility>

#include <fmt/format.h>

#include "core/GameResourcesManager.h"
#include "engine/Analytics.h"
#include "engine/Barrier.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/TypeBuilder.h"
#include "game/data/PlayerManager.h"
#include "game/progression/CharacterManager.h"
#include "game/run/ConfirmWindowManager.h"
#include "game/run/GameManager.h"
#include "game/script/GameCommandRunner.h"

namespace Vexalo::Game {

VEXALO_DEFINE_COMPONENT(
    Milestone, type.Field("m_characterID", &Milestone::m_characterID);
    type.Field("m_sortIndex", &Milestone::m_sortIndex); type.Field("m_condition", &Milestone::m_condition);
    type.Field("m_unlockSprite", &Milestone::m_unlockSprite); type.Field("m_title", &Milestone::m_title);
    type.Field("m_shortTitle", &Milestone::m_shortTitle); type.Field("m_showPopup", &Milestone::m_showPopup);
    type.Field("m_unlockDescription", &Milestone::m_unlockDescription);
    type.Field("m_endingInfoString", &Milestone::m_endingInfoString);
    type.Field("m_onConfirmedCommands", &Milestone::m_onConfirmedCommands); type.Check(&Milestone::CheckAuthored))

void Milestone::CheckAuthored(Engine::LoadContext& ctx) const {
    if (!Manager::CharacterManager::IsInCharacterTable(m_characterID)) {
        ctx.Error(fmt::format("m_characterID {0} is no character of the character table", m_characterID));
    }
    // The search looks for an earlier namesake, so the fault is reported on the later milestone
    // and gives the path of the one that has the name.
    if (const Engine::Component* other = ctx.EarlierOfTheSameName(*this, StaticType())) {
        ctx.Error("the milestone name \"" + GetUID() + "\" is taken already by " + other->GetGameObject().GetPath());
    }
}

const std::string& Milestone::GetUID() const { return GetGameObject().GetName(); }

std::shared_ptr<Engine::Sprite> Milestone::GetUnlockSprite() const {
    // An unauthored picture ends here, so the resource manager is never asked for an empty path.
    if (m_unlockSprite.Empty()) return nullptr;
    return OstrelGameCore::Static::GameResourcesManager::LoadResource<Engine::Sprite>(m_unlockSprite.Path);
}

void Milestone::Process(std::function<void()> onDone) {
    Data::GameData* game = Manager::GameManager::Instance().CurrentGame();
    if (game == nullptr) {
        // Every early return still calls the completion, because a caller walking several
        // milestones waits for it before going on.
        if (onDone) onDone();
        return;
    }
    const std::string& uid = GetUID();
    // The run's list is created even when the tests below fail, so a run that has been tested may
    // hold an empty list.
    if (!game->Milestone.has_value()) game->Milestone.emplace();
    std::vector<Data::GameData::MilestoneRecordData>& records = *game->Milestone;
    const bool reachedInRun =
        std::any_of(records.begin(), records.end(), [&uid](const auto& record) { return record.milestoneUID == uid; });
    // These cheap tests come before the condition, so the condition is not asked for another
    // character's milestone or for one this run has already reached.
    if (reachedInRun || m_characterID != game->Character) {
        if (onDone) onDone();
        return;
    }
    if (OstrelGameCore::Common::ConditionBase* condition = m_condition.Get()) {
        // A condition that fails (a value outside its enumeration) keeps the milestone unreached; the other
        // milestones are still tested.
        bool holds = false;
        // Run gives false when the condition threw, and holds keeps false unless IsTrue returned
        // true, so both a failure and a plain no end here.
        if (!Engine::Barrier::Run(condition, "IsTrue", [&] { holds = condition->IsTrue(); }) || !holds) {
            if (onDone) onDone();
            return;
        }
    }
    // From here the milestone counts as reached, and only ProcessGameCommands takes the completion
    // out again.
    m_onDone = std::move(onDone);

    if (Data::PlayerData* player = Manager::PlayerManager::Instance().Player()) {
        std::vector<std::string>& achieved = player->AchievedMilestoneUIDs;
        // The profile outlasts the run, so the name is added and the event logged only the first
        // time. A milestone reached in run 1 and again in run 2 gets two run records but one
        // profile entry and one event.
        if (std::find(achieved.begin(), achieved.end(), uid) == achieved.end()) {
            const std::string eventName = fmt::format("Add_Milestone_{0}", uid);
            Engine::Log::Info("LogEvent: " + eventName);
            Engine::Analytics::LogEvent(eventName);
            achieved.push_back(uid);
        }
    }
    Data::GameData::MilestoneRecordData record;
    record.milestoneUID = uid;
    record.achivedDay = game->Days();
    record.visable = m_showPopup;
    // The record is stored before the window opens. A second Process while the window waits finds
    // it and returns early, so it neither rewards twice nor overwrites m_onDone.
    records.push_back(std::move(record));

    if (m_showPopup) {
        // The window may close after this object is gone, so its callback holds a Ref and checks
        // it instead of keeping the raw pointer.
        Engine::Ref<Milestone> self(this);
        Manager::ConfirmWindowManager::Instance().ShowMilestoneMessage(this, [self] {
            if (Milestone* milestone = self.Get()) milestone->ProcessGameCommands();
        });
    } else {
        ProcessGameCommands();
    }
}

void Milestone::ProcessGameCommands() {
    // Taken out before the commands start, so nothing they set off can find or call the old
    // completion. The explicit null is needed because a moved-from std::function has an
    // unspecified value.
    std::function<void()> onDone = std::move(m_onDone);
    m_onDone = nullptr;
    // Each reaching runs the list afresh, on a runner that logs a failing command and still completes.
    GameCommand::GameCommandRunner::Run(m_onConfirmedCommands, std::move(onDone));
}

}  // namespace Vexalo::Game
