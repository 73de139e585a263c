// The talent tree, played through the driver from the title page: each card's level, cost, lock and effects,
// the confirmation panel, buying a level with the points of past runs, and the next run played with the skill.
#include "game/progression/TalentUIPage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/Manager.h"
#include "engine/Log.h"
#include "engine/Text.h"
#include "game/data/GameProperties.h"
#include "game/progression/SkillManager.h"
#include "game/progression/TalentObject.h"
#include "game/run/GameUtility.h"
#include "tests/game/ui/RunPageTest.h"

namespace {

using OstrelGameCore::Interface::Manager;
using Vexalo::UI::TalentObject;
using Vexalo::UI::TalentUIPage;

const std::string ROOT = "Canvas/SafeArea/TalentUIPage/Root";
const std::string PANEL = ROOT + "/ConfirmPanel/Panel";

// A root talent of three levels costing 5, 10 and 20, and a talent below its first level.
const char* const SKILLS = R"([
  {"SkillName": "起步", "EffectTo": "AddInitMoney", "Value": 0, "DisplayValue": "+0", "Description": "開局多帶點錢。"},
  {"SkillName": "起步Ⅰ", "EffectTo": "AddInitMoney", "Value": 1000, "DisplayValue": "+1,000",
   "Description": "開局資金增加 1,000 元。"},
  {"SkillName": "起步Ⅱ", "EffectTo": "AddInitMoney", "Value": 2000, "DisplayValue": "+2,000",
   "Description": "開局資金增加 2,000 元。"},
  {"SkillName": "起步Ⅲ", "EffectTo": "AddInitMoney", "Value": 3000, "DisplayValue": "+3,000",
   "Description": "開局資金增加 3,000 元。"},
  {"SkillName": "加班", "EffectTo": "AddFilmQuota", "Value": 0, "DisplayValue": "+0", "Description": "多拍一支。"},
  {"SkillName": "加班Ⅰ", "EffectTo": "AddFilmQuota", "Value": 1, "DisplayValue": "+1",
   "Description": "每日拍片次數 +1。"}])";
const char* const TALENTS = R"([
  {"ID": 2, "ParentSkillName": "起步Ⅰ", "DefaultSkillName": "加班", "TalentDatas": "21",
   "IconName": "UI/IconTalent", "LockConditionString": "學會「起步Ⅰ」後解鎖", "SortIndex": 2},
  {"ID": 1, "ParentSkillName": "", "DefaultSkillName": "起步", "TalentDatas": "11$12$13",
   "IconName": "UI/IconTalent", "LockConditionString": "", "SortIndex": 1}])";
const char* const LEVELS = R"([
  {"ID": 11, "SkillName": "起步Ⅰ", "Cost": 5}, {"ID": 12, "SkillName": "起步Ⅱ", "Cost": 10},
  {"ID": 13, "SkillName": "起步Ⅲ", "Cost": 20}, {"ID": 21, "SkillName": "加班Ⅰ", "Cost": 3}])";

class TalentUIPageTest : public VexaloTest::RunPageTest {
protected:
    static TalentUIPage& Page() { return *Manager::GetPage<TalentUIPage>(); }
    static std::vector<TalentObject*> Cards() { return Page().TalentObjects(); }
    static std::string PathOf(const TalentObject* card) { return card->GetGameObject().GetPath(); }
    static std::string TextAt(const std::string& path) { return At(path).GetComponent<Engine::Text>()->GetText(); }

    // Gives the profile points, as past runs would have, and opens the tree from the title page.
    void OpenWith(int points) {
        Player()->TalentPoint = points;
        Run("press StartGameUIPage.Button_ShowTalentPage");
    }
    // Presses a card's level-up button, which opens the confirmation panel.
    void Choose(const TalentObject* card) { Run("press " + PathOf(card) + "/LevelUpButton"); }
    void ConfirmPurchase() { Run("press TalentUIPage.Button_LevelUp"); }

    // A card as the player reads it: "name Lv.n | effect now → next | cost" with "locked: condition" when the
    // lock cover shows, "Lv." left out at level 0 and "已滿級" in place of the cost at the top.
    std::string Card(const TalentObject* card) {
        const std::string at = PathOf(card);
        std::string shown = TextAt(at + "/Name");
        if (Shown(at + "/Level")) shown += " " + TextAt(at + "/Level");
        shown += " | " + TextAt(at + "/Effect/Now") + " → " + TextAt(at + "/Effect/Next") + " | ";
        shown += Shown(at + "/LevelUpButton") ? TextAt(at + "/LevelUpButton/Cost") : "";
        if (Shown(at + "/MaxLevel")) shown += "已滿級";
        if (Shown(at + "/Lock")) shown += " | locked: " + TextAt(at + "/Lock/Condition");
        return shown;
    }
    // The confirmation panel: "name Lv.n | content | points now → after | effect now → next", or "hidden".
    std::string ConfirmPanel() {
        if (!Shown(ROOT + "/ConfirmPanel")) return "hidden";
        return TextAt(PANEL + "/Name") + " " + TextAt(PANEL + "/Level") + " | " + TextAt(PANEL + "/Content") + " | " +
               TextAt(PANEL + "/Points/Now") + " → " + TextAt(PANEL + "/Points/Next") + " | " +
               TextAt(PANEL + "/Effect/Now") + " → " + TextAt(PANEL + "/Effect/Next");
    }
    std::vector<std::string> Saved(const char* list) {
        const std::unique_ptr<Vexalo::Data::PlayerData> saved = Vexalo::GameUtility::LoadSavedPlayer();
        EXPECT_NE(saved, nullptr);
        const auto& names = std::string(list) == "TalentSkills" ? saved->TalentSkills : saved->LernedTalentSkills;
        return names.value_or(std::vector<std::string>{});
    }
};

// The small tree above, in place of the shipped one.
class FixtureTreeTest : public TalentUIPageTest {
protected:
    std::filesystem::path ContentDir() override {
        const std::filesystem::path content = ContentWithSkills(nlohmann::json::parse(SKILLS));
        Engine::Testing::TemporaryFolder::WriteFile(content / "tables/TalentObjectData.json", TALENTS);
        Engine::Testing::TemporaryFolder::WriteFile(content / "tables/TalentData.json", LEVELS);
        return content;
    }
};

TEST_F(FixtureTreeTest, TheCardsInSortOrderShowLevelCostLockAndBothEffects) {
    OpenWith(12);
    ASSERT_EQ(Cards().size(), 2u);
    EXPECT_EQ(TextAt(ROOT + "/Points/Value"), "12");
    EXPECT_EQ(Card(Cards()[0]), "起步 | +0 → +1,000 | 5");
    EXPECT_EQ(Card(Cards()[1]), "加班 | +0 → +1 | 3 | locked: 學會「起步Ⅰ」後解鎖");
    EXPECT_TRUE(Shown(PathOf(Cards()[1]) + "/ParentArrow"));
    EXPECT_FALSE(Shown(PathOf(Cards()[0]) + "/ParentArrow"));
    // The lock cover lies over a locked card: its button cannot be reached.
    EXPECT_FALSE(Run("press-if " + PathOf(Cards()[1]) + "/LevelUpButton").value("pressed", false));
    EXPECT_EQ(ConfirmPanel(), "hidden");
}

// 12 points, levels of 5, 10 and 20: the first is bought and leaves 7; the second is refused, and the panel
// shows what the points would come to.
TEST_F(FixtureTreeTest, BuyingTheFirstLevelLeavesSevenAndTheSecondIsRefusedWithNothingChanged) {
    OpenWith(12);
    TalentObject* root = Cards()[0];
    Choose(root);
    EXPECT_EQ(ConfirmPanel(), " Lv.0 | 開局資金增加 1,000 元。 | 12 → 7 | +0 → +1,000");
    ConfirmPurchase();
    EXPECT_EQ(ConfirmPanel(), "hidden");
    EXPECT_EQ(Player()->TalentPoint, 7);
    EXPECT_EQ(TextAt(ROOT + "/Points/Value"), "7");
    EXPECT_EQ(Card(root), "起步Ⅰ Lv.1 | +1,000 → +2,000 | 10");
    EXPECT_EQ(Card(Cards()[1]), "加班 | +0 → +1 | 3");
    EXPECT_EQ(Saved("TalentSkills"), std::vector<std::string>{"起步Ⅰ"});
    EXPECT_EQ(Saved("LernedTalentSkills"), std::vector<std::string>{"起步Ⅰ"});

    Choose(root);
    EXPECT_EQ(ConfirmPanel(), "起步Ⅰ Lv.1 | 開局資金增加 2,000 元。 | 7 → -3 | +1,000 → +2,000");
    ConfirmPurchase();
    EXPECT_EQ(Message(), "通知: 天賦點數不足。");
    Confirm();
    EXPECT_NE(ConfirmPanel(), "hidden");
    EXPECT_EQ(Player()->TalentPoint, 7);
    EXPECT_EQ(Saved("TalentSkills"), std::vector<std::string>{"起步Ⅰ"});
    Run("press TalentUIPage.Button_CloseConfirmPanel");
    EXPECT_EQ(ConfirmPanel(), "hidden");
    EXPECT_EQ(Card(root), "起步Ⅰ Lv.1 | +1,000 → +2,000 | 10");
}

// Level 2 takes level 1's place among the held skills while the bought list keeps both; the child below level 1
// stays open, and at the top the card can rise no more.
TEST_F(FixtureTreeTest, EachLevelReplacesTheLastAndTheTopLevelCannotBeChosen) {
    OpenWith(40);
    TalentObject* root = Cards()[0];
    for (int level = 1; level <= 3; ++level) {
        Choose(root);
        ConfirmPurchase();
    }
    EXPECT_EQ(Player()->TalentPoint, 5);
    EXPECT_EQ(Saved("TalentSkills"), std::vector<std::string>{"起步Ⅲ"});
    EXPECT_EQ(Saved("LernedTalentSkills"), (std::vector<std::string>{"起步Ⅰ", "起步Ⅱ", "起步Ⅲ"}));
    EXPECT_EQ(Card(root), "起步Ⅲ Lv.3 | +3,000 → +3,000 | 已滿級");
    EXPECT_EQ(Card(Cards()[1]), "加班 | +0 → +1 | 3");
    EXPECT_EQ(root->GetCost(), -1);
    root->Button_Select();
    EXPECT_EQ(ConfirmPanel(), "hidden");
    EXPECT_FALSE(root->LevelUp());
    EXPECT_EQ(Player()->TalentPoint, 5);

    Choose(Cards()[1]);
    ConfirmPurchase();
    EXPECT_EQ(Saved("TalentSkills"), (std::vector<std::string>{"起步Ⅲ", "加班Ⅰ"}));
    Run("press TalentUIPage.Button_Close");
    EXPECT_FALSE(PageShown<TalentUIPage>());
}

// The shipped tree: a root bought with the points of past runs, then a talent below it; the next run starts with
// the money the root's skill adds.
TEST_F(TalentUIPageTest, AShippedRootAndItsChildAreBoughtAndTheNextRunStartsWithTheirSkill) {
    OpenWith(1000);
    const auto& skills = Vexalo::Manager::SkillManager::Instance();
    TalentObject* root = nullptr;
    for (TalentObject* card : Cards()) {
        if (card->Row()->ParentSkillName.empty() && !card->Levels().empty() &&
            skills.GetEffectTo(card->Levels()[0]->SkillName) == Vexalo::Manager::SkillManager::ADD_INIT_MONEY) {
            root = card;
        }
    }
    ASSERT_NE(root, nullptr) << "the shipped tree has a root that adds start money";
    const std::string rootSkill = root->Levels()[0]->SkillName;
    TalentObject* child = nullptr;
    for (TalentObject* card : Cards()) {
        if (card->Row()->ParentSkillName == rootSkill) child = card;
    }
    ASSERT_NE(child, nullptr) << "some talent hangs below " << rootSkill;
    EXPECT_TRUE(Shown(PathOf(child) + "/Lock"));

    Choose(root);
    ConfirmPurchase();
    EXPECT_FALSE(Shown(PathOf(child) + "/Lock"));
    const std::string childSkill = child->Levels()[0]->SkillName;
    Choose(child);
    ConfirmPurchase();
    const int spent = root->Levels()[0]->Cost + child->Levels()[0]->Cost;
    EXPECT_EQ(Player()->TalentPoint, 1000 - spent);
    EXPECT_EQ(Saved("TalentSkills"), (std::vector<std::string>{rootSkill, childSkill}));
    Run("press TalentUIPage.Button_Close");

    StartRun();
    EXPECT_EQ(Current().Money(), Tuning().initMoney + skills.GetValue(rootSkill));
}

// A profile from a content that had a skill this one lacks: the name does nothing, is told once, and stays saved.
TEST_F(TalentUIPageTest, ATalentSkillNoRowHasIsToldOnceAndKeptInTheProfile) {
    Player()->TalentSkills->push_back("失傳的技能");
    Player()->LernedTalentSkills->push_back("失傳的技能");
    Vexalo::GameUtility::SavePlayer();
    Engine::LogCapture log;
    Restart();
    EXPECT_EQ(log.Count("失傳的技能", Engine::LogLevel::Warning), 1u);
    StartRun();
    EXPECT_EQ(Current().Money(), Tuning().initMoney);
    Vexalo::GameUtility::SavePlayer();
    EXPECT_EQ(Saved("TalentSkills"), std::vector<std::string>{"失傳的技能"});
}

}  // namespace
