#pragma once
// The tuning asset: a run's starting values, the stages, the film types and the constants of the formulas.

#include <memory>
#include <string>
#include <vector>

#include "core/RecordMembers.h"
#include "engine/Asset.h"
#include "game/data/FilmTypeData.h"

namespace Vexalo::Data {

// The game's tuning, the built-in text resource "GameProperties" read once through the resource cache
// (GameResourcesManager::LoadResource<GameProperties>(RESOURCE_NAME)) and read-only afterwards. Keys missing
// from the text keep the defaults below.
class GameProperties : public Engine::Asset {
public:
    // The name of the built-in resource the game's tuning is loaded from.
    static constexpr const char* RESOURCE_NAME = "GameProperties";

    // One stage of a run: a subscriber goal to meet by a day.
    class CheckGameStage {
    public:
        // The stage's end day: by this day the goal must be met.
        int day = 0;
        // The stage's subscriber goal.
        int needSubs = 0;
        // Title of the stage's goal on the goals page.
        std::string titleString;
        // Body text of the stage's goal on the goals page.
        std::string mainText;

        // The members read from the tuning asset.
        static const OstrelGameCore::Static::RecordMembers<CheckGameStage>& Members();
    };

    // A tuning with the defaults, known by the resource path it stands for.
    explicit GameProperties(std::string path) : Engine::Asset(std::move(path)) {}

    // Characters a profile holds unlocked from the start.
    std::vector<int> unlockedCharacterIDs;
    // Characters a profile holds locked until bought; a character in neither list is hidden.
    std::vector<int> lockedCharacterIDs;
    // Subscribers at the start of a run.
    int initSubCount = 351;
    // Money at the start of a run, before skills.
    int initMoney = 10000;
    // Film quota at the start of a run and the base of each new day's quota.
    int initFilmQuota = 3;
    // Fewest days a film takes.
    int minFilmingCostDays = 3;
    // Money per base subscriber in the film gain formula.
    int getSubscribePerMoney = 11;
    // The stages of a run, in order of their days.
    std::vector<CheckGameStage> gameStages;
    // Days one skip takes off a film's remaining days.
    int skipFilmDays = 3;
    // Film quota one skip costs and requires.
    int skipFilmDaysRequireFilmQuota = 1;
    // The loyalty check runs on days that are a multiple of this.
    int checkLoyaltyPerDyas = 5;
    // Loyalty the check compares with and resets to.
    int loyaltyBaseValue = 100;
    // The film types, in tab order.
    std::vector<FilmTypeData> filmTypeDatas;
    // Seconds the end page takes to count the talent points up.
    float talentNunberRunningTime = 1.0f;
    // Seconds the end page takes to count the favorability up.
    float favorabilityNunberRunningTime = 1.0f;
    // Height in layout units by which a chosen bookmark tab is raised.
    float bookmarkAddHeight = 20.0f;
    // The colour, an HTML colour text, of the icon of the chosen bookmark tab.
    std::string bookmarkEnableColor = "#FFFFFF";
    // The colour, an HTML colour text, of the icons of the other bookmark tabs.
    std::string bookmarkDisableColor = "#FFFFFF";

    // The film type number of `type`: its place, counted from 1, among filmTypeDatas; -1 for a name that is
    // no film type.
    int FilmTypeNumber(const std::string& type) const;

    // The tuning in the text resource at `path`; null after an error in the log when the text is not a
    // tuning, and null, silently, when there is no such text (the resource cache warns).
    static std::shared_ptr<GameProperties> Load(const std::string& path);

    // The members read from the tuning asset, in declaration order.
    static const OstrelGameCore::Static::RecordMembers<GameProperties>& Members();
};

}  // namespace Vexalo::Data
