// The tests of scripted content, built from authored scenes: comparisons with both ends inclusive, the
// combinators' unset operands and short cuts, dice, and the run's character, skills and tags in a run on the
// real content.

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/ConditionBase.h"
#include "engine/Barrier.h"
#include "engine/Log.h"
#include "engine/ProcessState.h"
#include "engine/Random.h"
#include "engine/SceneLoader.h"
#include "engine/TypeBuilder.h"
#include "game/progression/SkillManager.h"
#include "game/script/Condition_Compare.h"
#include "tests/game/run/RunSceneTest.h"

namespace {

using OstrelGameCore::Common::ConditionBase;
using Json = nlohmann::json;

// Names of the probes in the order they were asked. It sits at file scope because the scene loader
// creates the probes, so a test holds no pointer to them. It keeps growing until cleared, so
// whoever compares it must clear it first.
std::vector<std::string> g_asked;

// Gives its authored answer and notes that it was asked, so a test sees which operands a combinator asks.
class ProbeCondition : public ConditionBase {
    VEXALO_COMPONENT(ProbeCondition, ConditionBase)

public:
    // The name is noted before the answer is given, so a probe that answers false leaves its trace
    // too. The name is the object's, which is why the cases below can list "A" and "B".
    bool IsTrue() override {
        g_asked.push_back(GetGameObject().GetName());
        return m_answer;
    }

private:
    bool m_answer = false;
};

// Binds the private member to the key "m_answer", the way a scene's text sets a probe's answer.
VEXALO_DEFINE_COMPONENT(ProbeCondition, type.Field("m_answer", &ProbeCondition::m_answer))

Json Component(const std::string& name, const std::string& type, Json fields = Json::object()) {
    // `fields` is the function's own copy, so adding the type leaves the caller's object as it
    // was. A probe comes out as {"name": "A", "components": [{"m_answer": true, "type":
    // "ProbeCondition"}]}.
    fields["type"] = type;
    return {{"name", name}, {"components", Json::array({fields})}};
}
// Other objects refer to the constant by `name`, so it must be unique within one scene.
Json Const(const std::string& name, int value) { return Component(name, "GetValue_ConstValue", {{"m_value", value}}); }

// Loads the objects as a scene (the test fails on any fault) and gives the condition of the first.
ConditionBase& Load(const Json& objects) {
    const auto result = Engine::SceneLoader::LoadSceneText(Json{{"objects", objects}}.dump(), "ConditionsTest");
    // An EXPECT, since gtest's ASSERT macros return without a value and cannot stand in a function
    // that returns a reference. A faulty scene therefore runs on to the null check below.
    EXPECT_TRUE(result.Ok()) << Engine::FormatContentErrors(result.Errors);
    ConditionBase* condition = result.Roots.empty() ? nullptr : result.Roots.front()->GetComponent<ConditionBase>();
    // There is nothing to refer to here, so the test is ended by an exception, which gtest reports
    // as a failure.
    if (condition == nullptr) throw std::logic_error("the scene holds no condition");
    return *condition;
}

// A condition of `type` with `fields` alone in its scene.
bool Ask(const std::string& type, const Json& fields) {
    // Each call loads a new scene holding this one object, so it suits conditions whose fields are
    // plain values, not names of other objects.
    return Load(Json::array({Component("C", type, fields)})).IsTrue();
}

class ConditionsTest : public ::testing::Test {
protected:
    // The list outlives a test, so names left by the previous one would show up in this one.
    void SetUp() override { g_asked.clear(); }
    void TearDown() override { Engine::ProcessState::TearDown(); }
};

TEST_F(ConditionsTest, ComparisonsIncludeBothEnds) {
    struct Case {
        int base;
        // Json rather than a string, so that null can stand for a field that is not written.
        Json compareType;  // null: left to its default, Less
        int compareTo;
        bool expected;
    };
    // Equal numbers pass under every type. The three null rows pin the default: 4 against 5 passes
    // only as Less, since More and Is would both refuse it.
    const std::vector<Case> cases = {
        {5, "More", 5, true},  {6, "More", 5, true},  {4, "More", 5, false},  {5, "Less", 5, true},
        {4, "Less", 5, true},  {6, "Less", 5, false}, {5, "Is", 5, true},     {-5, "Is", 5, false},
        {5, nullptr, 5, true}, {4, nullptr, 5, true}, {6, nullptr, 5, false},
    };
    for (const Case& c : cases) {
        Json fields = {{"m_base", "Base"}, {"m_compareTo", "To"}};
        // The key is omitted rather than written as null, so the component keeps its own default.
        if (!c.compareType.is_null()) fields["m_compareType"] = c.compareType;
        // The comparison comes first because Load returns the condition of the first object; the
        // constants it names may follow it.
        ConditionBase& compare = Load(Json::array(
            {Component("Compare", "Condition_Compare", fields), Const("Base", c.base), Const("To", c.compareTo)}));
        EXPECT_EQ(compare.IsTrue(), c.expected) << c.base << " " << c.compareType << " " << c.compareTo;
    }
}

TEST_F(ConditionsTest, CombinatorsPassWhenHalfWiredAndAskTheSecondOnlyWhenItMatters) {
    struct Case {
        std::string type;
        Json a, b;  // a probe's answer, or null for an unset operand
        bool expected;
        std::vector<std::string> asked;
    };
    // An unset operand decides the result before either probe is asked: false with null gives true
    // and an empty list, for And as for Or. With both set, A alone settles And when false and Or
    // when true.
    const std::vector<Case> cases = {
        {"AndCondition", true, true, true, {"A", "B"}},
        {"AndCondition", true, false, false, {"A", "B"}},
        {"AndCondition", false, true, false, {"A"}},
        {"AndCondition", false, nullptr, true, {}},  // one unset: true without asking the other
        {"AndCondition", nullptr, false, true, {}},
        {"OrCondition", false, false, false, {"A", "B"}},
        {"OrCondition", false, true, true, {"A", "B"}},
        {"OrCondition", true, false, true, {"A"}},
        {"OrCondition", false, nullptr, true, {}},
        {"OrCondition", nullptr, nullptr, true, {}},
    };
    for (const Case& c : cases) {
        // SetUp runs once per test, not per case, so the names of the case before must be dropped
        // here.
        g_asked.clear();
        Json fields = Json::object();
        Json probes = Json::array();
        if (!c.a.is_null()) {
            fields["m_conditionA"] = "A";
            probes.push_back(Component("A", "ProbeCondition", {{"m_answer", c.a}}));
        }
        if (!c.b.is_null()) {
            fields["m_conditionB"] = "B";
            probes.push_back(Component("B", "ProbeCondition", {{"m_answer", c.b}}));
        }
        Json objects = Json::array({Component("Both", c.type, fields)});
        // Inserted one by one; pushing `probes` back would nest the whole array as a single object
        // of the scene.
        objects.insert(objects.end(), probes.begin(), probes.end());
        // Asking is what fills g_asked, so this must come before the comparison of the list.
        EXPECT_EQ(Load(objects).IsTrue(), c.expected) << c.type << " " << c.a << " " << c.b;
        EXPECT_EQ(g_asked, c.asked) << c.type << " " << c.a << " " << c.b;
    }
}

// Random between 3 and 3 can only give 3, so Low compares 3 with 3 under the default Less and
// passes. Sum compares 7 + 1 with 8. "Three" is named by three fields, so one object may serve
// several operands.
TEST_F(ConditionsTest, ComparisonsAskTheBaseFirstAndNestInsideCombinators) {
    // (3 <= 3) and (7 + 1 is 8): written inside out, asked in the fields' order.
    ConditionBase& tree = Load(Json::array({
        Component("Both", "AndCondition", {{"m_conditionA", "Low"}, {"m_conditionB", "Sum"}}),
        Component("Low", "Condition_Compare", {{"m_compareTo", "Three"}, {"m_base", "Random"}}),
        Component("Random", "GetValue_Random", {{"m_min", "Three"}, {"m_max", "Three"}}),
        Const("Three", 3),
        Component("Sum", "Condition_Compare", {{"m_base", "Add"}, {"m_compareType", "Is"}, {"m_compareTo", "Eight"}}),
        Component("Add", "GetValue_Add", {{"m_valueA", "Seven"}, {"m_valueB", "One"}}),
        Const("Seven", 7),
        Const("One", 1),
        Const("Eight", 8),
    }));
    EXPECT_TRUE(tree.IsTrue());
}

TEST_F(ConditionsTest, DiceFollowTheirChance) {
    // A fixed seed makes the counts the same on each run, so the bounds below cannot fail by
    // chance now and then.
    Engine::Random::InitState(11);
    struct Case {
        float chance;
        int leastPasses, mostPasses;  // of 2000 rolls
    };
    // Chances beyond 0 to 100 act like the nearest end. For the others the bounds surround the
    // expected count: 50 percent of 2000 is 1000, give or take 100, and 10 percent is 200, give or
    // take 60.
    for (const Case& c : std::vector<Case>{
             {100.0f, 2000, 2000}, {150.0f, 2000, 2000}, {-0.01f, 0, 0}, {50.0f, 900, 1100}, {10.0f, 140, 260}}) {
        // Loaded once per chance and rolled 2000 times, so the rolls follow one another in the
        // same random sequence.
        ConditionBase& roll = Load(Json::array({Component("Roll", "Condition_Roll", {{"m_chance", c.chance}})}));
        int passes = 0;
        for (int i = 0; i < 2000; ++i) passes += roll.IsTrue() ? 1 : 0;
        EXPECT_GE(passes, c.leastPasses) << c.chance;
        EXPECT_LE(passes, c.mostPasses) << c.chance;
    }
}

TEST_F(ConditionsTest, FaultsStopTheChainNamingWhatIsWrong) {
    // Both operands name the same constant, and 1 against 1 passes under each valid type, so the
    // numbers play no part in the refusal. The cast is needed because Load gives only the base
    // class, which has no SetCompareType.
    auto& outside = dynamic_cast<Vexalo::Condition::Condition_Compare&>(Load(Json::array(
        {Component("Odd", "Condition_Compare", {{"m_base", "Base"}, {"m_compareTo", "Base"}}), Const("Base", 1)})));
    // Set after loading, because the loader refuses a type it does not know, as the last check of
    // this test shows.
    outside.SetCompareType(static_cast<Vexalo::Condition::Condition_Compare::CompareType>(3));

    EXPECT_THROW(outside.IsTrue(), Engine::NotImplementedError);
    // EXPECT_THROW discards the exception, so the condition is asked again to read its text. If
    // nothing were thrown here the block would pass silently; the line above covers that.
    try {
        outside.IsTrue();
    } catch (const Engine::NotImplementedError& e) {
        EXPECT_NE(std::string(e.what()).find("no compare type 3"), std::string::npos) << e.what();
    }

    // An operand left unset is refused with the content, before anything asks it.
    const auto unset = Engine::SceneLoader::LoadSceneText(
        Json{{"objects", Json::array({Component("Half", "Condition_Compare", {{"m_base", "Base"}}), Const("Base", 1)})}}
            .dump(),
        "ConditionsTest");
    // Compared whole, so this must be the only fault reported, naming the scene, the object, the
    // component and the field.
    EXPECT_EQ(Engine::FormatContentErrors(unset.Errors),
              "ConditionsTest: Half: Condition_Compare needs \"m_compareTo\"");

    const auto misnamed = Engine::SceneLoader::LoadSceneText(
        Json{{"objects", Json::array({Component("C", "Condition_Compare", {{"m_compareType", "Greater"}})})}}.dump(),
        "ConditionsTest");
    // Searched for rather than compared whole, since this object leaves both operands unset as
    // well.
    EXPECT_NE(Engine::FormatContentErrors(misnamed.Errors).find("\"Greater\" is no CompareType (More, Less, Is)"),
              std::string::npos)
        << Engine::FormatContentErrors(misnamed.Errors);
}

// The run's character, skills and tags, in a run of the first character (小雪) on the real content.
class RunConditionsTest : public VexaloTest::RunSceneTest {
protected:
    // The order matters: the game is booted before a run can start, the opening is read before the
    // run is checked, and Settle then clears the messages that wait. The tests use Current(),
    // which dereferences the run, so they depend on this check.
    void SetUp() override {
        RunSceneTest::SetUp();
        Game().StartNewGame(1);
        ReadTheOpening();
        ASSERT_NE(Game().CurrentGame(), nullptr);
        Settle();
    }
};

TEST_F(RunConditionsTest, TheRunsCharacter) {
    EXPECT_TRUE(Ask("Condition_IsCharacter", {{"m_sourceID", 1}}));
    EXPECT_FALSE(Ask("Condition_IsCharacter", {{"m_sourceID", 2}}));
}

TEST_F(RunConditionsTest, TagsHeldOrAbsent) {
    // Replaces the whole list, so tags the run may have begun with cannot affect the cases.
    Current().Tags = {"收到恐嚇信", "和品牌合作"};
    struct Case {
        Json isContains;  // null: left to its default, true
        std::string tag;
        bool expected;
    };
    // With m_isContains false the answer is turned round: an absent tag passes and a held one
    // fails.
    for (const Case& c : std::vector<Case>{{nullptr, "和品牌合作", true},
                                           {true, "和品牌合作", true},
                                           {true, "爆紅", false},
                                           {false, "爆紅", true},
                                           {false, "收到恐嚇信", false},
                                           {nullptr, "", false}}) {
        Json fields = {{"m_tag", c.tag}};
        if (!c.isContains.is_null()) fields["m_isContains"] = c.isContains;
        EXPECT_EQ(Ask("Condition_Tag", fields), c.expected) << c.tag << " " << c.isContains;
    }
}

TEST_F(RunConditionsTest, SkillsHeldCountTheCharactersLevelsNotYetReached) {
    // The cases rest on these two facts: at level 1, with three skills, the one at index 2 is
    // still ahead of the character. If the character's data changes, this stops the test before
    // the cases mislead.
    ASSERT_EQ(Game().CurrentCharacter()->Level, 1);
    ASSERT_EQ(Game().CurrentCharacter()->Skills.size(), 3u);
    const std::string reached = Game().CurrentCharacter()->Skills.at(0);
    const std::string notReached = Game().CurrentCharacter()->Skills.at(2);
    Vexalo::Manager::SkillManager::Instance().AddTempSkill("測試暫時技能");
    struct Case {
        std::string skill;
        Json has;  // null: left to its default, true
        bool expected;
    };
    // A skill not yet reached counts as held, and so does a temporary one, which therefore fails
    // when m_has is false.
    for (const Case& c : std::vector<Case>{{reached, nullptr, true},
                                           {notReached, true, true},
                                           {notReached, false, false},
                                           {"測試暫時技能", false, false},
                                           {"大胃王", true, false},  // another character's
                                           {"大胃王", false, true}}) {
        Json fields = {{"m_skillName", c.skill}};
        if (!c.has.is_null()) fields["m_has"] = c.has;
        EXPECT_EQ(Ask("Condition_Skill", fields), c.expected) << c.skill << " " << c.has;
    }
}

TEST_F(RunConditionsTest, MoneyOfAtLeastAThousand) {
    // Loaded once and asked three times while the money changes, so the amount has to be read at
    // each asking, not kept from loading. 999 and 1000 sit on either side of the inclusive limit.
    ConditionBase& rich = Load(
        Json::array({Component("Rich", "Condition_Compare",
                               {{"m_base", "Money"}, {"m_compareType", "More"}, {"m_compareTo", "Thousand"}}),
                     Component("Money", "GetValue_Status", {{"m_statusType", "Money"}}), Const("Thousand", 1000)}));
    for (const auto& [money, expected] : std::vector<std::pair<int, bool>>{{999, false}, {1000, true}, {-5, false}}) {
        Current().SetMoney(money);
        EXPECT_EQ(rich.IsTrue(), expected) << money;
    }
}

}  // namespace
