// The number sources of scripted content, built from authored scenes: arithmetic with its roundings and
// faults, random draws, and the run's figures read from a run on the real content.

#include <gtest/gtest.h>

#include <limits>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Barrier.h"
#include "engine/Log.h"
#include "engine/ProcessState.h"
#include "engine/Random.h"
#include "engine/SceneLoader.h"
#include "engine/TypeBuilder.h"
#include "engine/World.h"
#include "game/script/GetValue_LastMadeFilm.h"
#include "game/script/GetValue_LastUploadedFilm.h"
#include "game/script/GetValue_Status.h"
#include "tests/game/run/RunSceneTest.h"

namespace {

using Vexalo::Data::GameData;
using Vexalo::Mathematics::GetValueBase;
using Json = nlohmann::json;

// Small scenes are written as JSON, loaded through the engine's scene loader, and the first
// object's source is asked for its number. LoadSource is the path that nearly all tests take, and
// Binary builds on it for a source with two constant operands. The probe sources and the test
// bodies share this list of names, which has to be empty before asking begins. A second fixture
// first brings up a real run, so that its tests can set the run's figures and then read them back
// through sources.
std::vector<std::string> g_sourceAsked;

// Gives its authored number and notes that it was asked, so a test sees the order operands are asked in.
class OrderProbeValue : public GetValueBase {
    VEXALO_COMPONENT(OrderProbeValue, GetValueBase)

public:
    int GetValue() override {
        // The object's name is noted rather than the type, so two probes in one scene can be told
        // apart.
        g_sourceAsked.push_back(GetGameObject().GetName());
        return m_value;
    }

private:
    int m_value = 0;
};

// This ties the type name and the key "m_value" to the class, which is how scene text can create a
// probe and fill its private number.
VEXALO_DEFINE_COMPONENT(OrderProbeValue, type.Field("m_value", &OrderProbeValue::m_value))

// An object holding one value source of `type` with `fields`.
Json Source(const std::string& name, const std::string& type, Json fields = Json::object()) {
    // The fields arrive by value, so adding the type here leaves the caller's JSON as it was.
    fields["type"] = type;
    // Json::array is spelled out because nlohmann reads a bare brace list by its shape and could
    // make something other than a list of one component.
    return {{"name", name}, {"components", Json::array({fields})}};
}
// Operands are linked by object name: a field holding "A" refers to the object that
// ConstSource("A", 2) makes, whose source gives 2.
Json ConstSource(const std::string& name, int value) {
    return Source(name, "GetValue_ConstValue", {{"m_value", value}});
}

// Loads the objects as a scene (the test fails on any fault) and gives the value source of the first.
GetValueBase& LoadSource(const Json& objects) {
    const auto result = Engine::SceneLoader::LoadSceneText(Json{{"objects", objects}}.dump(), "ValueSourcesTest");
    EXPECT_TRUE(result.Ok()) << Engine::FormatContentErrors(result.Errors);
    // Only the first root is looked at, so the source under test has to lead the list with its
    // operands after it. The empty check comes first because front() on an empty vector is
    // undefined.
    GetValueBase* source = result.Roots.empty() ? nullptr : result.Roots.front()->GetComponent<GetValueBase>();
    // A reference cannot be null and a failed EXPECT does not leave the function, so a throw ends
    // the test here. ASSERT macros are no choice in a function that returns a value.
    if (source == nullptr) throw std::logic_error("the scene holds no value source");
    return *source;
}

// A binary source named "Top" over two constants "A" and "B".
int Binary(const std::string& type, const std::string& fieldA, int a, const std::string& fieldB, int b) {
    // "Top" stands before the objects it names, so these scenes also rely on references to objects
    // further down the list.
    return LoadSource(Json::array({Source("Top", type, {{fieldA, "A"}, {fieldB, "B"}}), ConstSource("A", a),
                                   ConstSource("B", b)}))
        .GetValue();
}

class ValueSourcesTest : public ::testing::Test {
protected:
    // The list is global and outlives a test, so names left by an earlier one would otherwise
    // count in the next.
    void SetUp() override { g_sourceAsked.clear(); }
    void TearDown() override { Engine::ProcessState::TearDown(); }
};

TEST_F(ValueSourcesTest, ArithmeticOfConstants) {
    constexpr int MAX = std::numeric_limits<int>::max();
    constexpr int MIN = std::numeric_limits<int>::min();
    struct Case {
        std::string type, fieldA, fieldB;
        int a, b, expected;
    };
    // A remainder follows C++ truncation: -7 is 3 x -2 with -1 left over. MIN by -1 has its own
    // row because the quotient, 2147483648, does not fit an int and a plain % would be undefined.
    // The last row draws at the top of the range, where working with max + 1 would overflow.
    const std::vector<Case> cases = {
        {"GetValue_Add", "m_valueA", "m_valueB", 2, -7, -5},
        {"GetValue_Add", "m_valueA", "m_valueB", MAX, 1, MIN},  // 32-bit sums wrap around
        {"GetValue_Remainder", "m_base", "m_divideBy", 7, 3, 1},
        {"GetValue_Remainder", "m_base", "m_divideBy", -7, 3, -1},  // the sign of the base
        {"GetValue_Remainder", "m_base", "m_divideBy", 7, -3, 1},
        {"GetValue_Remainder", "m_base", "m_divideBy", MIN, -1, 0},
        {"GetValue_Random", "m_min", "m_max", 3, 3, 3},
        {"GetValue_Random", "m_min", "m_max", 5, 2, 5},  // an empty range gives its least end
        {"GetValue_Random", "m_min", "m_max", MAX, MAX, MAX},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Binary(c.type, c.fieldA, c.a, c.fieldB, c.b), c.expected) << c.type << " " << c.a << ", " << c.b;
    }
}

TEST_F(ValueSourcesTest, PercentagesAreWorkedInSinglePrecisionAndRoundHalvesToEven) {
    struct Case {
        int persent, base, expected;
    };
    // Exact halves go to the even neighbour: 50% of 5 is 2.5 and gives 2, 50% of 7 is 3.5 and
    // gives 4, 150% of 3 is 4.5 and gives 4, and -2.5 gives -2. The last row works out to
    // 10,000,000,000, far above the largest int, 2147483647.
    const std::vector<Case> cases = {
        {50, 5, 2},
        {50, 7, 4},
        {150, 3, 4},
        {-50, 10, -5},
        {50, -5, -2},
        {100, 1234, 1234},
        {0, 99, 0},
        {10, 35, 3},                                          // 0.1 x 35 is 3.4999998 in single precision, not 3.5
        {30, 5, 1},                                           // likewise 1.4999999
        {1000000, 1000000, std::numeric_limits<int>::max()},  // beyond the range: its end
    };
    for (const Case& c : cases) {
        // The two fields are authored differently: m_base names another object's source, while
        // m_persent is a plain number in the component itself.
        GetValueBase& source =
            LoadSource(Json::array({Source("Share", "GetValue_Persent", {{"m_base", "Base"}, {"m_persent", c.persent}}),
                                    ConstSource("Base", c.base)}));
        EXPECT_EQ(source.GetValue(), c.expected) << c.persent << "% of " << c.base;
    }
}

TEST_F(ValueSourcesTest, OperandsAreAskedAfreshInAuthoredOrder) {
    struct Case {
        std::string type, fieldA, fieldB;
    };
    for (const Case& c : std::vector<Case>{{"GetValue_Add", "m_valueA", "m_valueB"},
                                           {"GetValue_Random", "m_min", "m_max"},
                                           {"GetValue_Remainder", "m_base", "m_divideBy"}}) {
        // SetUp ran once for the whole test, so the list has to be emptied again for each type.
        g_sourceAsked.clear();
        // The second operand is written first in the file: the order is the fields', not the objects'.
        GetValueBase& source =
            LoadSource(Json::array({Source("Top", c.type, {{c.fieldB, "Second"}, {c.fieldA, "First"}}),
                                    Source("Second", "OrderProbeValue", {{"m_value", 4}}),
                                    Source("First", "OrderProbeValue", {{"m_value", 4}})}));
        // Two calls in a row show that nothing is remembered between them: a source that kept its
        // operands' numbers would leave two names in the list, not four. Both probes give 4, which
        // keeps the divisor off zero and the random range at 4 to 4.
        source.GetValue();
        source.GetValue();
        // The parentheses keep the commas of the brace list from being read as further macro
        // arguments.
        EXPECT_EQ(g_sourceAsked, (std::vector<std::string>{"First", "Second", "First", "Second"})) << c.type;
    }
}

TEST_F(ValueSourcesTest, ADieGivesEveryFaceAndNothingElse) {
    // A fixed seed makes the draws the same on every run, so the test cannot fail by chance.
    Engine::Random::InitState(3);
    GetValueBase& die = LoadSource(Json::array({Source("Die", "GetValue_Random", {{"m_min", "One"}, {"m_max", "Six"}}),
                                                ConstSource("One", 1), ConstSource("Six", 6)}));
    std::set<int> faces;
    // With a fair die, the chance that 600 draws miss a given face is (5/6) to the power 600,
    // about 3 in 10 to the 48th.
    for (int i = 0; i < 600; ++i) faces.insert(die.GetValue());
    // Comparing whole sets checks both directions: a missing 6 would show that the upper end is
    // left out, and a 0 or 7 that the range is too wide.
    EXPECT_EQ(faces, (std::set<int>{1, 2, 3, 4, 5, 6}));
}

TEST_F(ValueSourcesTest, ADivisorThatComesToZeroLogsTheSourceAndGivesZero) {
    // The capture is in place before the source is asked, because the error is logged by GetValue
    // and not by the load, which LoadSource expects to be free of faults.
    Engine::LogCapture log;
    // 4 + (-4): a divisor no checker can see is zero.
    GetValueBase& remainder = LoadSource(Json::array(
        {Source("Events/Left", "GetValue_Remainder", {{"m_base", "Base"}, {"m_divideBy", "Sum"}}),
         ConstSource("Base", 9), Source("Sum", "GetValue_Add", {{"m_valueA", "Four"}, {"m_valueB", "Less"}}),
         ConstSource("Four", 4), ConstSource("Less", -4)}));
    EXPECT_EQ(remainder.GetValue(), 0);
    // The source was asked once, so exactly one error is expected, and it has to carry the
    // object's name for an author to find the place.
    EXPECT_EQ(log.Count("GetValue_Remainder on 'Events/Left': the divisor came to 0", Engine::LogLevel::Error), 1u);
}

// Content cannot leave a required operand unset: the load refuses it, naming the source and the field.
TEST_F(ValueSourcesTest, AnUnsetOperandIsRefusedWhenTheContentIsLoaded) {
    // The loader is called directly because LoadSource would fail the test on the very fault that
    // is wanted here.
    const auto result = Engine::SceneLoader::LoadSceneText(
        Json{{"objects", Json::array({Source("Sum", "GetValue_Add", {{"m_valueA", "A"}}), ConstSource("A", 1)})}}
            .dump(),
        "ValueSourcesTest");
    // The whole text is compared, so this also shows that the operand that was set, m_valueA,
    // brings no complaint. The leading "ValueSourcesTest" is the scene name passed to the loader.
    EXPECT_EQ(Engine::FormatContentErrors(result.Errors), "ValueSourcesTest: Sum: GetValue_Add needs \"m_valueB\"");
}

TEST_F(ValueSourcesTest, EnumerationsAreAuthoredByName) {
    Engine::LogCapture log;
    // Two faults sit in one scene, an unknown name and a number where a name belongs, and both
    // have to be reported by the same load. That is why each is searched for in the joined text
    // below.
    const auto result = Engine::SceneLoader::LoadSceneText(
        Json{{"objects", Json::array({Source("Film", "GetValue_LastMadeFilm", {{"m_valueType", "SubCount"}}),
                                      Source("Status", "GetValue_Status", {{"m_statusType", 3}})})}}
            .dump(),
        "ValueSourcesTest");
    const std::string faults = Engine::FormatContentErrors(result.Errors);
    EXPECT_NE(faults.find("\"SubCount\" is no ValueType (Type, OriginalSubCount, CurrentSubCount)"), std::string::npos)
        << faults;
    EXPECT_NE(faults.find("write the StatusType by name: \"Money\""), std::string::npos) << faults;
}

// The run's figures, read in a run of the first character on the real content.
class RunValueSourcesTest : public VexaloTest::RunSceneTest {
protected:
    // The base fixture has to come up before the game can be started. If no run comes of it, the
    // ASSERT ends the setup and GoogleTest skips the test body, which would otherwise use a
    // missing run.
    void SetUp() override {
        RunSceneTest::SetUp();
        Game().StartNewGame(1);
        ReadTheOpening();
        ASSERT_NE(Game().CurrentGame(), nullptr);
        Settle();
    }
    static Vexalo::Data::WaitingFilmData Waiting(const std::string& type, int original, int current) {
        Vexalo::Data::WaitingFilmData film;
        film.Type = type;
        film.OriginalSubCount = original;
        film.CurrentSubCount = current;
        return film;
    }
    static Vexalo::Data::UploadedFilmData Uploaded(const std::string& type, int subs) {
        Vexalo::Data::UploadedFilmData film;
        film.Type = type;
        film.SubCount = subs;
        return film;
    }
};

TEST_F(RunValueSourcesTest, StatusesByNameNegatedOnRequest) {
    Current().SetMoney(250);
    Current().SetSubs(4321);
    Current().SetDays(6);
    Current().Loyalty = 95;
    Current().SetTempAddCurrentStageEndDay(3);
    // The end day is the stage's own day plus the temporary extra days set above, so a stage day
    // of 30 would give 33. It is read from the running stage, so retuning the stages does not
    // break the test.
    const int endDays = Game().GetCurrentGameStage()->day + 3;
    struct Case {
        std::string status;
        bool minus;
        int expected;
    };
    const std::vector<Case> cases = {
        {"Money", false, 250},
        {"Money", true, -250},
        {"Subs", false, 4321},
        {"Days", true, -6},
        {"Loyalty", false, 95},
        {"EndDays", false, endDays},
        {"CharacterLevel", false, Game().CurrentCharacter()->Level},
    };
    // Each round loads one more scene into the same run. The repeated name "Status" does no harm,
    // since LoadSource takes the object from its own load result and does not search by name.
    for (const Case& c : cases) {
        GetValueBase& source = LoadSource(
            Json::array({Source("Status", "GetValue_Status", {{"m_statusType", c.status}, {"m_minus", c.minus}})}));
        EXPECT_EQ(source.GetValue(), c.expected) << c.status << (c.minus ? " negated" : "");
    }
}

TEST_F(RunValueSourcesTest, TheNewestFilmsFiguresOrMinusOneWithoutFilms) {
    // The type names come from the tuning because a film's type is reported as its place in that
    // list, counted from 1. The at(1) below throws if the tuning has fewer than two types.
    const std::string first = Tuning().filmTypeDatas.front().Type();
    const std::string second = Tuning().filmTypeDatas.at(1).Type();
    struct Case {
        std::string type;
        Json valueType;  // null: left to its default
        int withoutFilms, withFilms;
    };
    // The rows with nullptr pin the defaults: a made film gives its original count, 300 and not
    // 450, and an uploaded film its SubCount.
    const std::vector<Case> cases = {
        {"GetValue_LastMadeFilm", "Type", -1, 1},  // the first type in the tuning is number 1
        {"GetValue_LastMadeFilm", "OriginalSubCount", -1, 300},
        {"GetValue_LastMadeFilm", "CurrentSubCount", -1, 450},
        {"GetValue_LastMadeFilm", nullptr, -1, 300},
        {"GetValue_LastUploadedFilm", "Type", -1, 2},
        {"GetValue_LastUploadedFilm", "SubCount", -1, 77},
        {"GetValue_LastUploadedFilm", nullptr, -1, 77},
    };
    auto sourceOf = [](const Case& c) -> GetValueBase& {
        Json fields = Json::object();
        // The key is left out altogether for a null, since writing null into the scene would not
        // be the same as leaving the field to its default.
        if (!c.valueType.is_null()) fields["m_valueType"] = c.valueType;
        return LoadSource(Json::array({Source("Film", c.type, fields)}));
    };
    // The two lists stand for the two ways of having no films, one present but empty and one
    // absent, and both have to give -1.
    Current().WaitingFilmDatas = std::vector<Vexalo::Data::WaitingFilmData>{};
    Current().UploadedFilmDatas.reset();  // never uploaded: the list is not even there yet
    for (const Case& c : cases) EXPECT_EQ(sourceOf(c).GetValue(), c.withoutFilms) << c.type << " " << c.valueType;

    // The newest of each list is the last.
    Current().WaitingFilmDatas = std::vector{Waiting(second, 10, 20), Waiting(first, 300, 450)};
    // The newest upload is of the second type with 77 subs, so Type gives 2 and SubCount 77.
    // Reading the first entry instead would give 1 and 5.
    Current().UploadedFilmDatas = std::vector{Uploaded(first, 5), Uploaded(second, 77)};
    for (const Case& c : cases) EXPECT_EQ(sourceOf(c).GetValue(), c.withFilms) << c.type << " " << c.valueType;
}

TEST_F(RunValueSourcesTest, TheNumberOfFilmTypesFollowsTheTuning) {
    GetValueBase& source = LoadSource(
        Json::array({Source("Types", "GetValue_FromGameProperties", {{"m_propertyName", "FilmType_Length"}})}));
    EXPECT_EQ(source.GetValue(), static_cast<int>(Tuning().filmTypeDatas.size()));
    // The lower bound keeps the comparison above from passing on an empty tuning, where both sides
    // would be 0.
    EXPECT_GE(source.GetValue(), 2);
}

TEST_F(RunValueSourcesTest, AValueOutsideItsEnumerationIsNotImplementedNamingIt) {
    // Both lists need a film, because without one the film sources answer -1, and the value type
    // might never be looked at.
    Current().WaitingFilmDatas = std::vector{Waiting(Tuning().filmTypeDatas.front().Type(), 1, 1)};
    Current().UploadedFilmDatas = std::vector{Uploaded(Tuning().filmTypeDatas.front().Type(), 1)};
    // A cast to a reference throws std::bad_cast if the scene gave another type, so no null check
    // is needed before the setter.
    auto& status = dynamic_cast<Vexalo::Mathematics::GetValue_Status&>(
        LoadSource(Json::array({Source("Status", "GetValue_Status")})));
    // The bad values are set in code because scenes name enumeration values, and the loader
    // refuses a name it does not know.
    status.SetStatusType(static_cast<GameData::StatusType>(9));
    auto& made = dynamic_cast<Vexalo::Mathematics::GetValue_LastMadeFilm&>(
        LoadSource(Json::array({Source("Made", "GetValue_LastMadeFilm")})));
    made.SetValueType(static_cast<Vexalo::Mathematics::GetValue_LastMadeFilm::ValueType>(3));
    auto& uploaded = dynamic_cast<Vexalo::Mathematics::GetValue_LastUploadedFilm&>(
        LoadSource(Json::array({Source("Uploaded", "GetValue_LastUploadedFilm")})));
    uploaded.SetValueType(static_cast<Vexalo::Mathematics::GetValue_LastUploadedFilm::ValueType>(2));

    struct Case {
        GetValueBase* source;
        std::string named;
    };
    for (const Case& c :
         std::vector<Case>{{&status, "no status 9"}, {&made, "no value type 3"}, {&uploaded, "no value type 2"}}) {
        // The message matters as well as the type, so the exception is caught by hand. A call that
        // returns normally reaches ADD_FAILURE, and an exception of another type leaves the loop
        // and fails the test.
        try {
            c.source->GetValue();
            ADD_FAILURE() << c.named << ": nothing thrown";
        } catch (const Engine::NotImplementedError& e) {
            EXPECT_NE(std::string(e.what()).find(c.named), std::string::npos) << e.what();
        }
    }
}

}  // namespace
