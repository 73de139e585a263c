/*
 * Turns the names of held skills into changes of numbers and into game events, looking both up in
 * the table the constructor reads. The first path starts in Active: GetSkillsByType collects the
 * matching names, ApplyValue looks up each value and Calculate folds it in. The second starts in
 * the ActiveOn methods, which gather names the same way but pass them to GetEventNames, where the
 * value becomes an event name instead of an amount. CurrentHeldSkills is asked anew on each query,
 * so no held skill is cached here.
 */
#include "game/progression/SkillManager.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include <fmt/format.h>

#include "core/GameResourcesManager.h"
#include "core/JsonSerializer.h"
#include "core/SavedValue.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/TextAsset.h"
#include "game/data/CharacterData.h"
#include "game/data/GameData.h"
#include "game/data/PlayerData.h"
#include "game/data/PlayerManager.h"
#include "game/run/DailyChallenge.h"
#include "game/run/GameManager.h"
#include "game/script/GameEventManager.h"

namespace Vexalo::Manager {

namespace {

// Where the held skills are read from at the moment of a call; a source that is not there holds nothing.
struct HeldSkills {
    // The run in progress, or null.
    Data::GameData* Game = nullptr;
    // The run's character, or null.
    const Data::CharacterData* Character = nullptr;
    // The profile, or null.
    const Data::PlayerData* Player = nullptr;
    // Whether the profile's talent skills count.
    bool Talents = true;
    // Whether the character plays at its first level, whatever the profile's favorability says.
    bool FirstLevel = false;
};

// Owns nothing: the pointers lead to the live run, character and profile, so a result is for use
// within one call and not for keeping. Character stays null without a run, and callers test each
// pointer before use.
HeldSkills CurrentHeldSkills() {
    HeldSkills held;
    held.Player = PlayerManager::Instance().Player();
    // The daily challenge is played alike by everyone: the profile's talents sit it out.
    held.Talents = !DailyChallenge::InRun();
    // Both flags flip together: in a daily challenge GetSkillsByType leaves out the talents and
    // takes the first entry of the character's list instead of the current one.
    held.FirstLevel = !held.Talents;
    // Asking the run manager for its run must not make one outside a run: it looks pages up when it is made.
    if (const GameManager* gameManager = GameManager::Existing()) {
        held.Game = gameManager->CurrentGame();
        if (held.Game != nullptr) {
            held.Character = gameManager->CurrentCharacter();
        }
    }
    return held;
}

bool Contains(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

// A 32-bit sum that wraps on overflow instead of being undefined.
int WrappingAdd(int a, int b) {
    // The unsigned sum carries the wrap: 2147483647 plus 1 becomes -2147483648.
    return static_cast<int>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

}  // namespace

const OstrelGameCore::Static::RecordMembers<SkillManager::SkillData>& SkillManager::SkillData::Members() {
    // Built on the first call and shared after that. The strings have to match the keys in the
    // content, so a renamed key needs its row data changed with it.
    static const auto members = OstrelGameCore::Static::RecordMembers<SkillData>()
                                    .Field("SkillName", &SkillData::SkillName)
                                    .Field("EffectTo", &SkillData::EffectTo)
                                    .Field("Value", &SkillData::Value)
                                    .Field("DisplayValue", &SkillData::DisplayValue)
                                    .Field("Description", &SkillData::Description);
    return members;
}

SkillManager& SkillManager::Instance() { return Engine::Singleton<SkillManager>::Instance(); }

SkillManager::SkillManager() {
    const std::shared_ptr<Engine::TextAsset> text =
        OstrelGameCore::Static::GameResourcesManager::LoadResource<Engine::TextAsset>(RESOURCE_NAME);
    if (text == nullptr) {
        Engine::Log::Error("[SkillManager] The skill table \"SkillData\" is missing; no skill applies");
        return;
    }
    std::string error;
    if (!OstrelGameCore::Static::JsonSerializer::LoadContent(text->GetText(), m_datas, RESOURCE_NAME, &error)) {
        Engine::Log::Error(fmt::format("[SkillManager] Can't read the skill table: {0}", error));
        // A failed read may have filled some rows already; clearing them keeps lookups from
        // working on half a table.
        m_datas.clear();
    }
    m_gameEventManager = std::make_shared<GameEventManager>();
}

// A linear, case-sensitive search in which the first of two equal names wins. The pointer leads
// into m_datas, so it holds as long as that vector is left unchanged, as it is once the
// constructor has run.
const SkillManager::SkillData* SkillManager::Find(const std::string& skillName) const {
    for (const SkillData& data : m_datas) {
        if (data.SkillName == skillName) {
            return &data;
        }
    }
    return nullptr;
}

// Looks through the character's whole list, while GetSkillsByType takes one skill from it, so a
// true answer here doesn't mean that Active would fold the skill in. In a daily challenge a skill
// held solely as a talent gives false.
bool SkillManager::Has(const std::string& skillName) const {
    const HeldSkills held = CurrentHeldSkills();
    if (held.Game != nullptr && Contains(held.Game->TempSkills, skillName)) {
        return true;
    }
    if (held.Character != nullptr && Contains(held.Character->Skills, skillName)) {
        return true;
    }
    return held.Talents && held.Player != nullptr && held.Player->TalentSkills.has_value() &&
           Contains(*held.Player->TalentSkills, skillName);
}

void SkillManager::AddTempSkill(const std::string& skillName) {
    const HeldSkills held = CurrentHeldSkills();
    if (held.Game == nullptr) {
        Engine::Log::Error(fmt::format("[SkillManager] No run in progress to grant {0} to", skillName));
        return;
    }
    // The name isn't looked up in the table: an unknown one is stored and Has then reports it, but
    // SearchSkill passes over it because no row gives it a type.
    held.Game->TempSkills.push_back(skillName);
}

// A row with an empty type gives the same "" as a missing row, so the result alone can't tell the
// two apart.
std::string SkillManager::GetEffectTo(const std::string& skillName) const {
    const SkillData* data = Find(skillName);
    return data != nullptr ? data->EffectTo : "";
}

std::string SkillManager::GetDescrition(const std::string& skillName) const {
    const SkillData* data = Find(skillName);
    return data != nullptr ? data->Description : "";
}

std::string SkillManager::GetDisplayValue(const std::string& skillName) const {
    const SkillData* data = Find(skillName);
    return data != nullptr ? data->DisplayValue : "";
}

// The 0 for an unknown name leaves a sum unchanged in Calculate, but GetEventNames turns it into
// the event name "0".
int SkillManager::GetValue(const std::string& skillName) const {
    const SkillData* data = Find(skillName);
    return data != nullptr ? data->Value : 0;
}

std::vector<std::string> SkillManager::GetSkillsByType(const std::string& skillType) const {
    std::vector<std::string> result;
    const HeldSkills held = CurrentHeldSkills();
    if (held.Game != nullptr) {
        SearchSkill(held.Game->TempSkills, skillType, result);
    }
    if (held.Character != nullptr) {
        // Calling front() on an empty list is undefined, so a character without skills goes to
        // GetCurrentCharacterSkill even in a daily challenge.
        const bool firstLevel = held.FirstLevel && !held.Character->Skills.empty();
        SearchSkill({firstLevel ? held.Character->Skills.front() : held.Character->GetCurrentCharacterSkill()},
                    skillType, result);
    }
    if (held.Talents && held.Player != nullptr && held.Player->TalentSkills.has_value()) {
        SearchSkill(*held.Player->TalentSkills, skillType, result);
    }
    return result;
}

// Appends without clearing, which lets GetSkillsByType collect its three sources into one list.
// Duplicates stay, so a name granted twice is folded in twice.
void SkillManager::SearchSkill(const std::vector<std::string>& skillSource, const std::string& matchSkillType,
                               std::vector<std::string>& result) const {
    for (const std::string& name : skillSource) {
        // A name no row carries has an empty type and so never matches.
        const SkillData* data = Find(name);
        if (data != nullptr && data->EffectTo == matchSkillType) {
            result.push_back(name);
        }
    }
}

// Each fold starts from the rounded result of the one before: two MutMultiply skills of value 10
// turn 100 into 110 and then 121, not 120.
void SkillManager::Active(const std::string& skillType, CalculateType calculateType, int& activeOn, bool random) const {
    for (const std::string& name : GetSkillsByType(skillType)) {
        if (GetEffectTo(name) == skillType) {
            ApplyValue(name, calculateType, activeOn, random);
        }
    }
}

void SkillManager::ApplyValue(const std::string& skillName, CalculateType calculateType, int& activeOn,
                              bool random) const {
    int value = GetValue(skillName);
    // The upper bound of Range is excluded, hence the added 1: a value of 5 calls Range(1, 6) and
    // draws from 1 to 5.
    if (random) {
        // 1 to the value, both possible.
        value = Engine::Random::Range(1, WrappingAdd(value, 1));
    }
    activeOn = Calculate(calculateType, activeOn, value);
}

// MutMultiply adds v percent of n and Division takes v percent off, so a v of 25 turns 200 into
// 250 or 150. Ties go to the even neighbour: 10 raised by 25 percent is 12.5 and gives 12, while
// 35 percent makes 13.5 and gives 14. A float holds whole numbers exactly up to 16777216, so in
// these two ways a larger n can shift even when v is 0: 16777217 comes back as 16777216.
int SkillManager::Calculate(CalculateType calculateType, int n, int v) {
    float percent = 0.0f;
    switch (calculateType) {
        case CalculateType::Add: return WrappingAdd(n, v);
        case CalculateType::Decrease:
            return static_cast<int>(static_cast<std::uint32_t>(n) - static_cast<std::uint32_t>(v));
        case CalculateType::MutMultiply: percent = 0.01f; break;
        case CalculateType::Division: percent = -0.01f; break;
        default: return n;
    }
    // Every step in single precision: the product is a float before it is added.
    const float f = static_cast<float>(n);
    const float p = f * percent;
    const float change = p * static_cast<float>(v);
    const float r = f + change;
    // The rounding and the clamp run in double, where both int limits are exact. As a float,
    // 2147483647 would become 2147483648, which no longer fits the cast.
    const double rounded = OstrelGameCore::Static::SavedValue::RoundHalfToEven(static_cast<double>(r));
    // A result beyond the 32-bit range stops at its end rather than being undefined.
    return static_cast<int>(std::clamp(rounded, static_cast<double>(std::numeric_limits<int>::min()),
                                       static_cast<double>(std::numeric_limits<int>::max())));
}

// The names are gathered before any event is raised, so a skill granted by one of these events
// isn't part of the same batch. The three methods below work the same way.
void SkillManager::ActiveOnDayStartedEventSkill(std::function<void()> onEventEnded) {
    RiseGameEvent(GetSkillsByType(TRIGGER_ON_DAY_STARTED), std::move(onEventEnded));
}

void SkillManager::ActiveOnDayEndedEventSkill(std::function<void()> onEventEnded) {
    RiseGameEvent(GetSkillsByType(TRIGGER_ON_DAY_ENDED), std::move(onEventEnded));
}

void SkillManager::ActiveOnFilmMadeEventSkill(std::function<void()> onEventEnded) {
    RiseGameEvent(GetSkillsByType(TRIGGER_ON_FILM_MADE), std::move(onEventEnded));
}

void SkillManager::ActiveOnFilmUploadedEventSkill(std::function<void()> onEventEnded) {
    RiseGameEvent(GetSkillsByType(TRIGGER_ON_FILM_UPLOADED), std::move(onEventEnded));
}

// Keeps order and duplicates, one event name per skill: a value of 42 becomes "42".
std::vector<std::string> SkillManager::GetEventNames(const std::vector<std::string>& skillNames) const {
    std::vector<std::string> eventNames;
    eventNames.reserve(skillNames.size());
    for (const std::string& name : skillNames) {
        eventNames.push_back(std::to_string(GetValue(name)));
    }
    return eventNames;
}

// The callback is moved on to the event manager, so this object keeps no copy of it.
void SkillManager::RiseGameEvent(const std::vector<std::string>& skillNames, std::function<void()> onEventEnded) {
    const std::vector<std::string> eventNames = GetEventNames(skillNames);
    m_gameEventManager->RiseGameEventBySkill(eventNames, std::move(onEventEnded));
}

}  // namespace Vexalo::Manager
