/*
 * Checks how records are written to JSON text and read back through member lists that each record
 * type declares. A static Members() ties key names to data members or to getter and setter pairs,
 * and JsonSerializer follows that list in ToText and FromText. Most comparisons are of exact text,
 * so key order and number format are part of what is checked. Failed reads and writes are checked
 * through the error message, which starts with the key path of the offending value.
 */
#include "core/RecordMembers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/JsonSerializer.h"
#include "core/OrderedMap.h"

namespace OstrelGameCore::Static {
namespace {

// A character's lasting progress; its property is listed among the fields but must be written first.
class TestCharacter {
public:
    int GetFavorability() const { return m_favorability; }
    // Values are forced into 0 to 100, so 250 is held as 100 and -3 as 0. This lets a test see
    // that reading went through the setter.
    void SetFavorability(int value) { m_favorability = std::clamp(value, 0, 100); }

    std::string Name;
    int Level = 1;
    std::vector<std::string> Skills;
    // Entries are written in the order they were inserted; a sorted map would put "10" ahead of
    // "30".
    OrderedMap<std::string, bool> StoryIDToOpenState;
    bool Locked = false;

    static const RecordMembers<TestCharacter>& Members() {
        // The list is built on the first call and shared by later ones. It holds pointers to
        // members, not to an object, so one list serves every instance.
        static const auto members =
            RecordMembers<TestCharacter>()
                .Field("Name", &TestCharacter::Name)
                .Field("Level", &TestCharacter::Level)
                .Property("Favorability", &TestCharacter::GetFavorability, &TestCharacter::SetFavorability)
                .Field("Skills", &TestCharacter::Skills)
                .Field("StoryIDToOpenState", &TestCharacter::StoryIDToOpenState)
                .Field("Locked", &TestCharacter::Locked);
        return members;
    }

private:
    int m_favorability = 0;
};

// A profile: its character list is not created by the constructor.
struct TestProfile {
    std::string UID;
    // An absent value is written as null, while a plain list such as TalentSkills is written as []
    // when it has no entries.
    std::optional<std::vector<TestCharacter>> CharacterDatas;
    std::vector<std::string> TalentSkills;
    int TalentPoint = 0;
    // The default is not ASCII, so even an untouched profile exercises the escaping of characters.
    std::string ChannelName = "第一個頻道";
    bool ShowTutorial = true;

    static const RecordMembers<TestProfile>& Members() {
        static const auto members = RecordMembers<TestProfile>()
                                        .Field("UID", &TestProfile::UID)
                                        .Field("CharacterDatas", &TestProfile::CharacterDatas)
                                        .Field("TalentSkills", &TestProfile::TalentSkills)
                                        .Field("TalentPoint", &TestProfile::TalentPoint)
                                        .Field("ChannelName", &TestProfile::ChannelName)
                                        .Field("ShowTutorial", &TestProfile::ShowTutorial);
        return members;
    }
};

// A run whose Days setter lifts the subscriber count, so the order setters run in shows.
class TestRun {
public:
    int GetDays() const { return m_days; }
    void SetDays(int value) {
        m_days = value;
        // Setting the days touches a second value: a count of 0 becomes 1, and larger counts stay
        // as they are.
        m_subs = std::max(m_subs, 1);
    }
    int GetSubs() const { return m_subs; }
    // Negative input is stored as 0.
    void SetSubs(int value) { m_subs = std::max(value, 0); }

    static const RecordMembers<TestRun>& Members() {
        static const auto members = RecordMembers<TestRun>()
                                        .Property("Days", &TestRun::GetDays, &TestRun::SetDays)
                                        .Property("Subs", &TestRun::GetSubs, &TestRun::SetSubs);
        return members;
    }

private:
    int m_days = 0;
    int m_subs = 0;
};

// Eager is 3 and not 1, so a test can tell the enumerator's value from its position.
enum class TestMood { Calm = 0, Eager = 3 };

struct TestMilestone {
    std::string milestoneUID;
    // The defaults -1 and true differ from zeroed memory, which shows whether a key missing from
    // the text left the default in place.
    int achivedDay = -1;
    bool visable = true;

    static const RecordMembers<TestMilestone>& Members() {
        static const auto members = RecordMembers<TestMilestone>()
                                        .Field("milestoneUID", &TestMilestone::milestoneUID)
                                        .Field("achivedDay", &TestMilestone::achivedDay)
                                        .Field("visable", &TestMilestone::visable);
        return members;
    }
};

// Every other kind of member value.
struct TestNumbers {
    int Int = 0;
    std::int64_t Long = 0;
    float Single = 0.0f;
    double Double = 0.0;
    TestMood Mood = TestMood::Calm;
    // Held is part of the record and has no empty form, so null is refused for it. Maybe accepts
    // null and then holds nothing.
    TestMilestone Held;
    std::optional<TestMilestone> Maybe;

    static const RecordMembers<TestNumbers>& Members() {
        static const auto members = RecordMembers<TestNumbers>()
                                        .Field("Int", &TestNumbers::Int)
                                        .Field("Long", &TestNumbers::Long)
                                        .Field("Single", &TestNumbers::Single)
                                        .Field("Double", &TestNumbers::Double)
                                        .Field("Mood", &TestNumbers::Mood)
                                        .Field("Held", &TestNumbers::Held)
                                        .Field("Maybe", &TestNumbers::Maybe);
        return members;
    }
};

// The record is taken by value, filled and returned, so a caller can pass one that already has
// contents and see what reading does to them. The check is an EXPECT because a fatal gtest
// assertion cannot be used in a function that returns a value; after a failure the record is still
// returned.
template <class T>
T Read(const std::string& text, T record = T{}) {
    std::string error;
    EXPECT_TRUE(JsonSerializer::FromText(text, record, &error)) << error;
    return record;
}

TestCharacter Ann() {
    TestCharacter ann;
    ann.Name = "Ann";
    ann.Level = 2;
    ann.SetFavorability(5);
    ann.Skills = {"Sing", "Dance"};
    // The keys go in as 30, 10, 20, which is neither ascending nor descending, so any sorting
    // would show in the text.
    ann.StoryIDToOpenState["30"] = true;
    ann.StoryIDToOpenState["10"] = false;
    ann.StoryIDToOpenState["20"] = true;
    return ann;
}

// The exact text for Ann(), with the property first although it is declared third. The two raw
// strings are joined into one by the compiler.
constexpr const char* ANN_TEXT = R"({"Favorability":5,"Name":"Ann","Level":2,"Skills":["Sing","Dance"],)"
                                 R"("StoryIDToOpenState":{"30":true,"10":false,"20":true},"Locked":false})";

TEST(RecordMembersTest, WritesPropertiesFirstThenFieldsAndMapsInInsertionOrder) {
    EXPECT_EQ(JsonSerializer::ToText(Ann()), ANN_TEXT);
    // Names() reports the same order that is written, not the order of declaration.
    EXPECT_EQ(TestCharacter::Members().Names(),
              (std::vector<std::string>{"Favorability", "Name", "Level", "Skills", "StoryIDToOpenState", "Locked"}));
}

TEST(RecordMembersTest, ProfileRoundTripsWithNullForAListNeverCreated) {
    TestProfile fresh;
    // Each character outside ASCII becomes a backslash, u and four uppercase hex digits, so the
    // five-character default gives five escapes.
    EXPECT_EQ(JsonSerializer::ToText(fresh), R"({"UID":"","CharacterDatas":null,"TalentSkills":[],"TalentPoint":0,)"
                                             R"("ChannelName":"\u7B2C\u4E00\u500B\u983B\u9053","ShowTutorial":true})");

    TestProfile profile;
    profile.UID = "u-1";
    // The second character is left at its defaults, so the list mixes a filled record with an
    // untouched one.
    profile.CharacterDatas = std::vector<TestCharacter>{Ann(), TestCharacter{}};
    profile.ChannelName = "<我的>";
    const std::optional<std::string> text = JsonSerializer::ToText(profile);
    ASSERT_TRUE(text.has_value());
    // The whole text must be printable ASCII on a single line. A raw UTF-8 byte fails whether char
    // is signed, where it is negative, or unsigned, where it is above 0x7E.
    EXPECT_TRUE(std::all_of(text->begin(), text->end(), [](char c) { return c >= 0x20 && c <= 0x7E; }));

    const TestProfile back = Read<TestProfile>(*text);
    EXPECT_EQ(back.ChannelName, "<我的>");
    ASSERT_TRUE(back.CharacterDatas.has_value());
    ASSERT_EQ(back.CharacterDatas->size(), 2u);
    EXPECT_EQ(JsonSerializer::ToText(back.CharacterDatas->front()), ANN_TEXT);
    // Writing the record that was read back must give the first text again, so a member lost or
    // altered on the way would show.
    EXPECT_EQ(JsonSerializer::ToText(back), text);
}

TEST(RecordMembersTest, SeveralRecordsAreAnArrayAndTablesReadRowsInFileOrder) {
    // The second row is empty braces and takes the member defaults, hence -1 and true in the text.
    EXPECT_EQ(
        JsonSerializer::ToText(std::vector<TestMilestone>{{"a", 3, false}, {}}),
        R"([{"milestoneUID":"a","achivedDay":3,"visable":false},{"milestoneUID":"","achivedDay":-1,"visable":true}])");

    std::vector<TestMilestone> rows;
    std::string error;
    ASSERT_TRUE(JsonSerializer::FromText(R"([{"milestoneUID":"b"},{"achivedDay":4,"visable":false}])", rows, &error))
        << error;
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].milestoneUID, "b");
    // The first row names no day, so it keeps the default instead of taking anything from the row
    // after it.
    EXPECT_EQ(rows[0].achivedDay, -1);
    EXPECT_EQ(rows[1].achivedDay, 4);
    EXPECT_FALSE(rows[1].visable);

    // A table that fails to read leaves the rows already held alone.
    EXPECT_FALSE(JsonSerializer::FromText(R"([{"achivedDay":1},{"achivedDay":"x"}])", rows));
    // A single object is not accepted as a table with one row. The message has no key path because
    // the top-level value itself is wrong.
    EXPECT_FALSE(JsonSerializer::FromText(R"({"achivedDay":1})", rows, &error));
    EXPECT_EQ(error, "expected an array, found object");
    EXPECT_EQ(rows.size(), 2u);
}

TEST(RecordMembersTest, ReadingSkipsUnknownKeysKeepsDefaultsAndMatchesCase) {
    // "uid" and "talentPoint" differ from the declared names only in case and count as unknown
    // keys. UID therefore stays "p" though "uid" comes later, and TalentPoint stays 0. The nested
    // value under "Extra" is skipped whole.
    const TestProfile profile =
        Read<TestProfile>(R"({"UID":"p","Extra":{"deep":[1,{"x":null}]},"uid":"lower","talentPoint":9,)"
                          R"("CharacterDatas":[{"Name":"Bo","Unknown":[1,2]}]})");
    EXPECT_EQ(profile.UID, "p");
    EXPECT_EQ(profile.TalentPoint, 0);
    EXPECT_EQ(profile.ChannelName, "第一個頻道");
    EXPECT_TRUE(profile.ShowTutorial);
    ASSERT_TRUE(profile.CharacterDatas.has_value());
    EXPECT_EQ(profile.CharacterDatas->at(0).Name, "Bo");
    EXPECT_EQ(profile.CharacterDatas->at(0).Level, 1);

    // Escaped and plain characters read the same.
    EXPECT_EQ(Read<TestProfile>(R"({"ChannelName":"\u7b2c\u4E00個\u003C<"})").ChannelName, "第一個<<");
}

TEST(RecordMembersTest, NullListsReadAsEmptyOrMissing) {
    TestProfile profile;
    // Both lists start out filled, so the test shows that null clears them and does not merely
    // leave them alone.
    profile.CharacterDatas = std::vector<TestCharacter>(2);
    profile.TalentSkills = {"old"};
    profile = Read(R"({"CharacterDatas":null,"TalentSkills":null})", profile);
    EXPECT_FALSE(profile.CharacterDatas.has_value());
    EXPECT_TRUE(profile.TalentSkills.empty());

    const TestCharacter character = Read<TestCharacter>(R"({"Skills":null,"StoryIDToOpenState":null})");
    EXPECT_TRUE(character.Skills.empty());
    EXPECT_TRUE(character.StoryIDToOpenState.empty());
}

TEST(RecordMembersTest, SettersRunWhileReadingInTheFilesKeyOrder) {
    EXPECT_EQ(Read<TestCharacter>(R"({"Favorability":250})").GetFavorability(), 100);
    EXPECT_EQ(Read<TestCharacter>(R"({"Favorability":-3})").GetFavorability(), 0);

    // Days lifts the count from 0 to 1, then Subs sets it back to 0. In the next line the keys are
    // swapped: Subs sets 0 first and Days then lifts it to 1. The declared order is the same both
    // times, so the text decides.
    EXPECT_EQ(Read<TestRun>(R"({"Days":3,"Subs":0})").GetSubs(), 0);
    EXPECT_EQ(Read<TestRun>(R"({"Subs":0,"Days":3})").GetSubs(), 1);
    EXPECT_EQ(Read<TestRun>(R"({"Subs":-5})").GetSubs(), 0);
}

TEST(RecordMembersTest, NumbersAreConvertedToTheMembersType) {
    // Each row gives a text and the values expected after reading; members the text leaves out are
    // expected at their defaults. Halves go to the nearest even number: 2.5 gives 2, 3.5 gives 4,
    // -2.5 gives -2. Other fractions go to the nearest whole number, so 2.6 gives 3. The value
    // 9007199254740993 is 2^53 + 1, which a double cannot hold, so whole numbers must reach a
    // 64-bit member without passing through one.
    const struct {
        const char* Text;
        int Int;
        std::int64_t Long;
        float Single;
        TestMood Mood;
    } cases[] = {
        {R"({"Int":2.5})", 2, 0, 0.0f, TestMood::Calm},
        {R"({"Int":3.5,"Long":-2.5})", 4, -2, 0.0f, TestMood::Calm},
        {R"({"Int":-0.5,"Long":9007199254740993})", 0, 9007199254740993, 0.0f, TestMood::Calm},
        {R"({"Int":1e2,"Single":3,"Mood":3})", 100, 0, 3.0f, TestMood::Eager},
        {R"({"Int":-2147483648,"Long":2.6})", std::numeric_limits<int>::min(), 3, 0.0f, TestMood::Calm},
    };
    for (const auto& c : cases) {
        const TestNumbers numbers = Read<TestNumbers>(c.Text);
        EXPECT_EQ(numbers.Int, c.Int) << c.Text;
        EXPECT_EQ(numbers.Long, c.Long) << c.Text;
        // Exact comparison is sound here, since 0 and 3 are represented exactly in a float.
        EXPECT_EQ(numbers.Single, c.Single) << c.Text;
        EXPECT_EQ(numbers.Mood, c.Mood) << c.Text;
    }
}

TEST(RecordMembersTest, EnumsFloatsAndNestedRecordsRoundTrip) {
    TestNumbers numbers;
    numbers.Int = -7;
    numbers.Long = 9007199254740993;
    // A float is written with the digits it needs as a float. Widened to double first, it would
    // show as 0.10000000149 and so on.
    numbers.Single = 0.1f;
    // A whole value in a double keeps its ".0" in the text.
    numbers.Double = 2.0;
    numbers.Mood = TestMood::Eager;
    numbers.Held.milestoneUID = "m";
    const char* expected = R"({"Int":-7,"Long":9007199254740993,"Single":0.1,"Double":2.0,"Mood":3,)"
                           R"("Held":{"milestoneUID":"m","achivedDay":-1,"visable":true},"Maybe":null})";
    EXPECT_EQ(JsonSerializer::ToText(numbers), expected);

    const TestNumbers back = Read<TestNumbers>(expected);
    EXPECT_EQ(back.Single, 0.1f);
    EXPECT_EQ(back.Held.milestoneUID, "m");
    EXPECT_FALSE(back.Maybe.has_value());

    // An object given for an empty optional creates the value from its defaults and then applies
    // the keys, so visable is true though the text does not name it.
    const TestNumbers withMaybe = Read<TestNumbers>(R"({"Maybe":{"achivedDay":8}})");
    ASSERT_TRUE(withMaybe.Maybe.has_value());
    EXPECT_EQ(withMaybe.Maybe->achivedDay, 8);
    EXPECT_TRUE(withMaybe.Maybe->visable);
}

// A record holding records like itself, to nest as deep as a test needs: each record and each list of them
// is one level.
struct TestNode {
    int Value = 0;
    // The vector is what lets a record hold its own type, which is still incomplete at this point;
    // an optional of TestNode itself would not compile.
    std::optional<std::vector<TestNode>> Children;

    static const RecordMembers<TestNode>& Members() {
        static const auto members =
            RecordMembers<TestNode>().Field("Value", &TestNode::Value).Field("Children", &TestNode::Children);
        return members;
    }
};

// A chain of `records` records, each the only child of the one before; the last has no list.
TestNode TestChain(int records) {
    TestNode node;
    node.Value = records;
    // Value counts down to 1 at the end of the chain. TestChain(3) holds 3, 2 and 1, and nests
    // five levels deep: three records and two lists.
    if (records > 1) node.Children = std::vector<TestNode>{TestChain(records - 1)};
    return node;
}

// Records are written straight from their members, in the same form as their documents; what that form cannot
// hold is refused with the key path, as for a document.
TEST(RecordMembersTest, NumbersThatAreNotFiniteAndNestingTooDeepAreNotWritten) {
    TestNumbers single;
    single.Single = std::numeric_limits<float>::infinity();
    TestNumbers inList;
    inList.Double = std::numeric_limits<double>::quiet_NaN();
    TestNumbers maybe;
    maybe.Maybe.emplace();
    // The byte 0xFF never occurs in valid UTF-8. The check on this record asks that writing
    // directly and writing through a document give the same result.
    maybe.Maybe->milestoneUID = "\xE4\xB8\x80\xFF";
    std::string error;
    EXPECT_FALSE(JsonSerializer::ToText(single, &error).has_value());
    // Searching backwards from position 0 can match only at the very start, so this tests the
    // prefix and leaves the rest of the wording open.
    EXPECT_EQ(error.rfind("Single: ", 0), 0u) << error;
    EXPECT_FALSE(JsonSerializer::ToText(std::vector<TestNumbers>{TestNumbers{}, inList}, &error).has_value());
    // The second record of the list fails, and its zero-based index opens the path.
    EXPECT_EQ(error.rfind("[1].Double: ", 0), 0u) << error;
    EXPECT_EQ(JsonSerializer::ToText(maybe), JsonWriter::Write(JsonSerializer::ToJson(maybe)));

    // Thirteen records and the twelve lists between them are the deepest nesting written.
    TestNode deepest = TestChain((JsonWriter::MAX_DEPTH + 1) / 2);
    // A chain of n records has n - 1 lists between them, which makes 2n - 1 levels: 13 records
    // give 25.
    EXPECT_TRUE(JsonSerializer::ToText(deepest).has_value());
    EXPECT_EQ(JsonSerializer::ToText(deepest), JsonWriter::Write(JsonSerializer::ToJson(deepest)));
    // Walks down to the one record without a list, where a further level can be added.
    TestNode* last = &deepest;
    while (last->Children.has_value()) last = &last->Children->front();
    // An empty list is enough: it has no entries, yet it is one level more than can be written.
    last->Children.emplace();
    EXPECT_FALSE(JsonSerializer::ToText(deepest, &error).has_value());
    EXPECT_EQ(error.rfind("Children[0].", 0), 0u) << error;
}

TEST(RecordMembersTest, WrongValuesFailWithTheKeyPath) {
    // Member names are joined with dots, list positions appear as a zero-based index, and map keys
    // are added like member names, so key "7" ends in StoryIDToOpenState.7. Null is refused for
    // plain numbers and strings, though lists accept it. The value -2147483648.6 rounds to
    // -2147483649, one below the lowest int; cutting off the fraction would have let it through.
    const struct {
        const char* Text;
        const char* Error;
    } profileCases[] = {
        {R"({"CharacterDatas":[{},{},{"Level":"2"}]})", "CharacterDatas[2].Level: expected a number, found string"},
        {R"({"TalentSkills":{"a":1}})", "TalentSkills: expected an array, found object"},
        {R"({"TalentSkills":["a",1]})", "TalentSkills[1]: expected a string, found number"},
        {R"({"CharacterDatas":[1]})", "CharacterDatas[0]: expected an object, found number"},
        {R"({"CharacterDatas":[{"StoryIDToOpenState":{"7":1}}]})",
         "CharacterDatas[0].StoryIDToOpenState.7: expected true or false, found number"},
        {R"({"CharacterDatas":[{"Favorability":"high"}]})",
         "CharacterDatas[0].Favorability: expected a number, found string"},
        {R"({"TalentPoint":null})", "TalentPoint: expected a number, found null"},
        {R"({"UID":null})", "UID: expected a string, found null"},
        {R"({"TalentPoint":3000000000})", "TalentPoint: number 3000000000 is out of range"},
        {R"({"TalentPoint":-2147483648.6})", "TalentPoint: number -2147483648.6 is out of range"},
        {R"([])", "expected an object, found array"},
    };
    for (const auto& c : profileCases) {
        // Each case gets a fresh profile and error, so nothing carries over from the case before.
        TestProfile profile;
        std::string error;
        EXPECT_FALSE(JsonSerializer::FromText(c.Text, profile, &error)) << c.Text;
        EXPECT_EQ(error, c.Error);
    }

    TestNumbers numbers;
    std::string error;
    EXPECT_FALSE(JsonSerializer::FromText(R"({"Held":null})", numbers, &error));
    EXPECT_EQ(error, "Held: expected an object, found null");
    // A double can hold 1e39, but the largest float is about 3.4e38. The message shows the number
    // as formatted from its value, 1e+39, not as it was typed.
    EXPECT_FALSE(JsonSerializer::FromText(R"({"Single":1e39})", numbers, &error));
    EXPECT_EQ(error, "Single: number 1e+39 is out of range");

    // The text itself is malformed, so it fails as JSON before key names matter; UID is not a
    // member of TestNumbers at all.
    EXPECT_FALSE(JsonSerializer::FromText(R"({"UID":)", numbers, &error));
    EXPECT_NE(error.find("parse error"), std::string::npos) << error;
}

TEST(RecordMembersTest, OrderedMapKeepsInsertionOrderThroughChanges) {
    OrderedMap<std::string, int> map{{"z", 1}, {"a", 2}};
    map["m"] = 3;
    // Inserting under a key already present changes nothing: the result reports false and the
    // value stays 1.
    EXPECT_FALSE(map.insert({"z", 9}).second);
    EXPECT_EQ(map["z"], 1);
    // Lookup by string_view works without building a std::string; the result is the number of
    // entries removed.
    EXPECT_EQ(map.erase(std::string_view("a")), 1u);
    // An erased key that returns goes to the end and does not get its old place back.
    map["a"] = 4;
    EXPECT_EQ(map, (OrderedMap<std::string, int>{{"z", 1}, {"m", 3}, {"a", 4}}));
    EXPECT_EQ(JsonSerializer::ToJson(map).dump(), R"({"z":1,"m":3,"a":4})");
}

TEST(RecordMembersTest, DeclaringANameTwiceIsRefused) {
    // The two declarations name different members of different types, so the repeated key alone is
    // the reason for the refusal.
    EXPECT_THROW(RecordMembers<TestMilestone>()
                     .Field("visable", &TestMilestone::visable)
                     .Field("visable", &TestMilestone::achivedDay),
                 std::logic_error);
}

}  // namespace
}  // namespace OstrelGameCore::Static
