// The content checker over the real content and over broken copies of it: every fault on a line of its own,
// naming its file and its place, exactly as the game's loaders would meet it.
#include "app/ContentChecker.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/ProcessState.h"
#include "tests/engine/TemporaryFolder.h"

namespace {

using Engine::Testing::TemporaryFolder;

// Gives each test its own copy of the shipped content in a temporary folder. A test breaks files
// there with Edit or WriteFile, runs the checker through Report and compares the text with lines
// built by Line, so the shipped files stay unchanged.
class ContentCheckerTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::copy(VEXALO_TEST_CONTENT_DIR, m_content.Path() / "content",
                              std::filesystem::copy_options::recursive);
    }
    // Also runs after a test that ended early on a fatal assertion, so the next test does not
    // start with this one's process state.
    void TearDown() override { Engine::ProcessState::TearDown(); }

    // A file of the copy by its path inside the content folder.
    std::filesystem::path File(const std::string& path) const { return m_content.Path() / "content" / path; }

    // Changes one JSON file of the copy, keeping its key order.
    void Edit(const std::string& path, const std::function<void(nlohmann::ordered_json&)>& change) const {
        // A missing or malformed file makes parse throw, which fails the test before anything is
        // written. The whole document is in memory by the time the same path is opened again for
        // writing.
        std::ifstream in(File(path));
        nlohmann::ordered_json document = nlohmann::ordered_json::parse(in);
        change(document);
        TemporaryFolder::WriteFile(File(path), document.dump(2));
    }

    // Checks the whole copy, not just the edited file. The errors come as one text with a line
    // break between them and none after the last, which the tests that compare the full report
    // depend on.
    std::string Report() const {
        return Engine::FormatContentErrors(App::ContentChecker::CheckAll(m_content.Path() / "content"));
    }

    // A line of the report: the file (inside the copy), the place and the message.
    std::string Line(const std::string& path, const std::string& rest) const {
        // The checker names files by the path it reached them through, so the temporary folder is
        // part of the expected text and has to be put in at run time.
        return File(path).string() + ": " + rest;
    }

private:
    // Made together with the fixture object, so it exists before SetUp copies into it and is still
    // there during TearDown.
    TemporaryFolder m_content;
};

// Reads the shipped folder itself, not the copy. The tests that compare a whole report build on
// this one: a fault in the shipped content would turn up in theirs as an extra line. Comparing
// with the empty text makes a failure print the faults.
TEST_F(ContentCheckerTest, TheRealContentIsSound) {
    EXPECT_EQ(Engine::FormatContentErrors(App::ContentChecker::CheckAll(VEXALO_TEST_CONTENT_DIR)), "");
}

// Five files are broken at once, and the expected lines are looked for one by one, so a fault in
// one file must not keep the checker from reaching the others.
TEST_F(ContentCheckerTest, EachKindOfAuthoringSlipIsItsOwnLineWithItsFileAndPlace) {
    const std::string page = "prefabs/UI/Pages/BreakingNewsUIPage.prefab";
    // The value moves to a misspelt key, which leaves the right key missing as well; the test asks
    // only for the line about the unknown key.
    Edit("tuning/GameProperties.json", [](auto& tuning) {
        tuning["initMonye"] = tuning["initMoney"];
        tuning.erase("initMoney");
    });
    // Rows are counted from zero in the report, so this second row appears as [1].
    Edit("tables/SkillData.json", [](auto& rows) {
        rows[1]["EffectTox"] = rows[1]["EffectTo"];
        rows[1].erase("EffectTo");
    });
    // An extra key at the top level of the scene, so its expected line names no object.
    Edit("scenes/Main.scene", [](auto& scene) { scene["version"] = 2; });
    Edit(page, [](auto& news) {
        auto& push = news["children"][0];
        // Guards the child indexes used here against a reordered page. A failed ASSERT leaves only
        // this lambda: Edit still writes the file and the test goes on.
        ASSERT_EQ(push["name"], "PushNews");
        // A second command on the object the page's m_pushNews names makes that reference ambiguous.
        push["components"].push_back({{"type", "GameCommand_PushNewNews"}});
        // The same id also goes onto TopUIPage below. The expected line stands at TopUIPage and
        // names this object as the holder, so ids have to be compared across files.
        push["components"].push_back({{"type", "GameCommand_ShowMailButton"}, {"id", 1}});
        // A near miss of the valid name "Filled"; the expected line lists the allowed names.
        news["children"][1]["children"][0]["components"][1]["imageType"] = "Fill";  // Root/Dim
    });
    Edit("prefabs/UI/Pages/TopUIPage.prefab", [](auto& top) {
        top["components"].push_back({{"type", "GameCommand_ShowMailButton"}, {"id", 1}});
    });

    const std::string report = Report();
    for (const std::string& line : {
             Line("tuning/GameProperties.json", "initMonye: unknown key (misspelt, or no longer read)"),
             Line("tables/SkillData.json", "[1].EffectTox: unknown key (misspelt, or no longer read)"),
             Line("scenes/Main.scene", "unknown scene key \"version\""),
             Line(page,
                  "BreakingNewsUIPage/Root/Dim > Image.imageType: \"Fill\" is no ImageType (Simple, Sliced, Tiled, "
                  "Filled)"),
             Line(page,
                  "BreakingNewsUIPage > BreakingNewsUIPage.m_pushNews: 'BreakingNewsUIPage/PushNews' is ambiguous: "
                  "it has 2 GameCommand_PushNewNews; name one (BreakingNewsUIPage/PushNews#GameCommand_PushNewNews[0], "
                  "BreakingNewsUIPage/PushNews#GameCommand_PushNewNews[1])"),
             Line("prefabs/UI/Pages/TopUIPage.prefab",
                  "TopUIPage: GameCommand_ShowMailButton id 1 is taken already by " + File(page).string() +
                      ": BreakingNewsUIPage/PushNews"),
         }) {
        // Searching instead of comparing lets the report hold further lines, and EXPECT instead of
        // ASSERT lets one run show every line that is missing.
        EXPECT_NE(report.find(line), std::string::npos) << "missing: " << line << "\nreport:\n" << report;
    }

    // The command-line checker says the same and fails.
    const std::string command = std::string(VEXALO_CHECK_PATH) + " " + (File("")).string() + " > /dev/null";
    // File("") is the content folder itself. Standard output is thrown away, so what is checked
    // here is the exit status alone.
    EXPECT_NE(std::system(command.c_str()), 0);
}

// The scene is valid JSON with three faults in it, while the prefab cannot be parsed at all. All
// four lines must be in one report, so an unreadable file may not end the check.
TEST_F(ContentCheckerTest, ABrokenSceneAndAFileThatIsNoJsonAreReportedWithTheirPlaces) {
    // Logo has two faults on one object, a sprite that does not exist and an unknown component
    // type, and both are expected. Start's first click entry, onClick[0], points at Canvas/Gone,
    // which this scene does not contain.
    TemporaryFolder::WriteFile(File("scenes/Main.scene"), R"({"objects": [{"name": "Canvas", "children": [
        {"name": "Start", "components": [{"type": "Button", "onClick": [{"target": "Canvas/Gone", "handler": "AudioSource.Play"}]}]},
        {"name": "Logo", "components": [{"type": "Image", "sprite": "UI/NoLogo"}, {"type": "Sparkle"}]}]}]})");
    TemporaryFolder::WriteFile(File("prefabs/Broken.prefab"), "{ not json");
    const std::string report = Report();
    for (const std::string& line : {
             Line("scenes/Main.scene", "Canvas/Logo: unknown component type \"Sparkle\""),
             Line("scenes/Main.scene", "Canvas/Logo > Image.sprite: missing sprite resource 'UI/NoLogo'"),
             Line("scenes/Main.scene", "Canvas/Start > Button.onClick[0]: reference 'Canvas/Gone' resolves to nothing"),
             Line("prefabs/Broken.prefab", "not valid JSON"),
         }) {
        EXPECT_NE(report.find(line), std::string::npos) << "missing: " << line << "\nreport:\n" << report;
    }
}

TEST_F(ContentCheckerTest, EveryNewsAndTitleRowAboutNoFilmTypeOfTheTuningIsReportedWithItsRow) {
    // Rows [0] and [1] name film types and must give no line. Row [2] differs from row [0] only in
    // the small v, so the match has to respect case, and row [3] is empty. The index is the
    // position and not the ID: ID 3 is reported as [2].
    TemporaryFolder::WriteFile(
        File("tables/BreakingNewsData.json"),
        R"([{"ID": 1, "Type": "生活Vlog"}, {"ID": 2, "Type": "遊戲實況"}, {"ID": 3, "Type": "生活vlog"},
                                   {"ID": 4, "Type": ""}])");
    TemporaryFolder::WriteFile(File("tables/FilmTitleData.json"),
                               R"([{"ID": 1, "Type": "料理"}, {"ID": 2, "Type": "遊戲實況"}])");
    // The full comparison also fixes the order, news rows before title rows, and proves that the
    // good rows are not reported.
    EXPECT_EQ(Report(), Line("tables/BreakingNewsData.json", "[2].Type: 「生活vlog」 is no film type of the tuning\n") +
                            Line("tables/BreakingNewsData.json", "[3].Type: 「」 is no film type of the tuning\n") +
                            Line("tables/FilmTitleData.json", "[0].Type: 「料理」 is no film type of the tuning"));
}

// The content is a valid empty table, so only the file's name can be at fault. The real
// SkillData.json stays in the copy, which is why exactly one line is expected.
TEST_F(ContentCheckerTest, ATableFileTheGameNeverReadsIsAFault) {
    TemporaryFolder::WriteFile(File("tables/SkilData.json"), "[]");
    EXPECT_EQ(Report(), Line("tables/SkilData.json", "the game reads no table from this file"));
}

// The profile stores a decoration by its name: a name missing, empty or given twice would put the wrong
// decoration in the room, or none.
TEST_F(ContentCheckerTest, ADecorationNamedTwiceEmptyOrNotAtAllIsAFault) {
    const std::string page = "prefabs/UI/Pages/ArrangeUIPage.prefab";
    Edit(page, [](auto& room) {
        // These indexes lead through Root, Sheet and Lists to the children of Floor, the path the
        // expected lines begin with. They hold only while the page keeps its child order.
        auto& floor = room["children"][0]["children"][0]["children"][5]["children"][0]["children"];
        // GamingDesk, at index 1, takes the name StreamDesk already has; WoodDesk, at 2, gets an
        // empty name; RingLight, at 3, loses the key.
        floor[1]["components"][1]["m_objectName"] = "直播工作桌";
        floor[2]["components"][1]["m_objectName"] = "";
        floor[3]["components"][1].erase("m_objectName");
    });
    const std::string lists = "ArrangeUIPage/Root/Sheet/Lists/Floor/";
    // An empty name and an absent one have different messages, and the duplicate is reported at
    // the second holder with the first one named.
    EXPECT_EQ(
        Report(),
        Line(page, lists + "GamingDesk: ArrangeObject id \"直播工作桌\" is taken already by " + File(page).string() +
                       ": " + lists + "StreamDesk") +
            "\n" + Line(page, lists + "WoodDesk: ArrangeObject needs a non-empty \"m_objectName\"") + "\n" +
            Line(page, lists + "RingLight: ArrangeObject needs an authored \"m_objectName\" (ArrangeObjects are found "
                               "again by it)"));
}

// The faults of scripted content that the game does not guard at run time, each reported where it is written.
TEST_F(ContentCheckerTest, ScriptedContentFaultsTheGameWouldNotGuardAreReported) {
    // The faulty objects are added beside the shipped ones under a single root, so each expected
    // place starts with Faults/ and cannot be mistaken for shipped content.
    Edit("scenes/Main.scene", [](auto& scene) {
        // The suffix #GetValue_ConstValue[n] picks one of several such components on an object,
        // counted from zero. In NoSuchType, [0] is the constant 2 for the days and subscribers,
        // and [1] is the constant 6 for the film type, just past the last valid index 5.
        scene["objects"].push_back(nlohmann::ordered_json::parse(R"({"name": "Faults", "children": [
          {"name": "NoValue", "components": [{"type": "GameCommand_Gain", "m_gainTo": "Money"}]},
          {"name": "NoSuchType", "components": [
            {"type": "GameCommand_AddFilm", "m_remainingDays": "Faults/NoSuchType#GetValue_ConstValue[0]",
             "m_gainSubs": "Faults/NoSuchType#GetValue_ConstValue[0]",
             "m_filmTypeIndex": "Faults/NoSuchType#GetValue_ConstValue[1]"},
            {"type": "GetValue_ConstValue", "m_value": 2}, {"type": "GetValue_ConstValue", "m_value": 6}]},
          {"name": "ByZero", "components": [
            {"type": "GetValue_Remainder", "m_base": "Faults/ByZero", "m_divideBy": "Faults/ByZero/Zero"}],
           "children": [{"name": "Zero", "components": [{"type": "GetValue_ConstValue", "m_value": 0}]}]},
          {"name": "Ask", "components": [
            {"type": "GameEvent_WithOption", "m_triggerType": "OnDayBegun",
             "m_options": ["Faults/Ask/A", "Faults/Ask/A", null, "Faults/Ask/A"]}],
           "children": [{"name": "A", "components": [{"type": "GameEventOption", "m_buttonString": "好"}]}]},
          {"name": "Lonely", "components": [
            {"type": "GameEvent_WithOption", "m_triggerType": "OnDayEnded", "m_options": ["Faults/Ask/A"]}]},
          {"name": "Twice", "children": [
            {"name": "Rain", "components": [{"type": "GameEvent_DoGameCommand", "m_triggerType": "OnDayEnded"}]},
            {"name": "Rain", "components": [{"type": "GameEvent_DoGameCommand", "m_triggerType": "OnDayStarted"}]}]}
        ]})"));
    });
    const std::string scene = "scenes/Main.scene";
    const std::string report = Report();
    // Ask alone gives three lines: its trigger name is unknown, its third slot (index 2) is null,
    // and its four slots exceed the three buttons, the empty one being counted. Lonely has a
    // single option where two are needed. Both Rain objects share one path, so the last line names
    // the same path twice.
    for (const std::string& line : {
             Line(scene, "Faults/NoValue: GameCommand_Gain needs \"m_value\""),
             Line(scene, "Faults/NoSuchType: m_filmTypeIndex 6 is no film type of the tuning (0 to 5)"),
             Line(scene, "Faults/ByZero: m_divideBy is the constant 0"),
             Line(scene,
                  "Faults/Ask > GameEvent_WithOption.m_triggerType: \"OnDayBegun\" is no TriggerType (OnDayEnded, "
                  "OnDayStarted, OnFilmMaked, OnFilmUploaded, TriggeredByEvent, TriggeredBySkill, OnPartTimeDone, "
                  "OnPattTimeFail, OnPartTimeNormal, OnPartTimeBigSuccess)"),
             Line(scene, "Faults/Ask: option slot 2 of the event is empty"),
             Line(scene, "Faults/Ask: the event has 4 options; the event panel has buttons for 3"),
             Line(scene, "Faults/Lonely: an event with options needs at least two"),
             Line(scene, "Faults/Twice/Rain: the event name \"Rain\" is taken already by Faults/Twice/Rain"),
         }) {
        EXPECT_NE(report.find(line), std::string::npos) << "missing: " << line << "\nreport:\n" << report;
    }
}

}  // namespace

namespace {

// Milestones and stars are found again by their objects' names (runs and the profile store a milestone's),
// a star sits on one place of its character's page, and a word must be something the player can type.
TEST_F(ContentCheckerTest, MilestoneStarAndSecretWordFaultsAreReported) {
    Edit("scenes/Main.scene", [](auto& scene) {
        // Without the shipped ones, which hold every star place of every character.
        auto& objects = scene["objects"];
        // erase returns the iterator to the element after the removed one, so the loop steps
        // forward only when it keeps an object. An object without a "prefab" key reads as an empty
        // string and is kept.
        for (auto it = objects.begin(); it != objects.end();) {
            it = it->value("prefab", "") == "Milestones/AllMilestones" ? objects.erase(it) : std::next(it);
        }
        // First and Again/First differ in path and character but share an object name, which is
        // what counts. Left and AlsoLeft claim the same place for character 1. Again2/Left repeats
        // a star's name on a free place, which separates the name rule from the place rule. Unset
        // leaves its character out and is reported with -1.
        objects.push_back(nlohmann::ordered_json::parse(R"({"name": "Faults", "children": [
          {"name": "Nobody", "components": [{"type": "Milestone", "m_characterID": 9}]},
          {"name": "Unset", "components": [{"type": "Milestone"}]},
          {"name": "First", "components": [{"type": "Milestone", "m_characterID": 1}]},
          {"name": "Again", "children": [
            {"name": "First", "components": [{"type": "Milestone", "m_characterID": 2}]}]},
          {"name": "Left", "components": [{"type": "IllustrationStar", "m_starSet": "Star_left", "m_characterID": 1,
                                           "m_fullScreenSprite": "UI/ConfirmWindowPanel"}]},
          {"name": "AlsoLeft", "components": [{"type": "IllustrationStar", "m_starSet": "Star_left", "m_characterID": 1,
                                               "m_fullScreenSprite": "UI/ConfirmWindowPanel"}]},
          {"name": "OtherLeft", "components": [{"type": "IllustrationStar", "m_starSet": "Star_left",
                                                "m_characterID": 2, "m_fullScreenSprite": "UI/ConfirmWindowPanel"}]},
          {"name": "Again2", "children": [
            {"name": "Left", "components": [{"type": "IllustrationStar", "m_starSet": "Star_right", "m_characterID": 1,
                                             "m_fullScreenSprite": "UI/ConfirmWindowPanel"}]}]},
          {"name": "NoPicture", "components": [
            {"type": "IllustrationStar", "m_starSet": "Satr_middle", "m_characterID": 5}]},
          {"name": "Empty", "components": [{"type": "SecretWord", "m_secretWord": ""}]}
        ]})"));
    });
    const std::string scene = "scenes/Main.scene";
    const std::string report = Report();
    for (const std::string& line : {
             Line(scene, "Faults/Nobody: m_characterID 9 is no character of the character table"),
             Line(scene, "Faults/Unset: m_characterID -1 is no character of the character table"),
             Line(scene, "Faults/Again/First: the milestone name \"First\" is taken already by Faults/First"),
             Line(scene, "Faults/AlsoLeft: character 1's star place Star_left is taken already by Faults/Left"),
             Line(scene, "Faults/Again2/Left: the star name \"Left\" is taken already by Faults/Left"),
             Line(scene, "Faults/NoPicture: IllustrationStar needs \"m_fullScreenSprite\""),
             Line(scene, "Faults/NoPicture: m_characterID 5 is no character of the character table"),
             Line(scene, "Faults/Empty: SecretWord needs \"m_secretWord\""),
         }) {
        EXPECT_NE(report.find(line), std::string::npos) << "missing: " << line << "\nreport:\n" << report;
    }
    // The whole report is searched, so OtherLeft may not cause a line of any kind: Star_left of
    // character 2 is free although that of character 1 is taken.
    EXPECT_EQ(report.find("OtherLeft"), std::string::npos) << "another character's page has a left place of its own";
    // Only a line that goes on with "character" is ruled out, because the same object is expected
    // above with its repeated name.
    EXPECT_EQ(report.find("Faults/Again2/Left: character"), std::string::npos) << "a star on a free place";
}

// A talent that can never unlock, a level that grants nothing and a character who cannot work would all pass
// unnoticed in play until a player met them.
TEST_F(ContentCheckerTest, TalentTreeSkillTypeAndPartTimeFaultsAreReported) {
    // Set inside the edit, since the new row's index depends on how many skills the shipped table
    // has; the expected line is built from it.
    std::size_t unknownTypeRow = 0;
    Edit("tables/SkillData.json", [&](auto& skills) {
        // These skills exist so that the talents below fail only where intended. Missing and Z0
        // are left out on purpose, to be reported as skills without a row.
        for (const char* name : {"A0", "A1", "A2", "X0", "X1", "Y0", "Y1", "L0"}) {
            skills.push_back({{"SkillName", name}, {"EffectTo", "AddInitMoney"}, {"Value", 1}});
        }
        unknownTypeRow = skills.size();
        // AddMoney looks like the valid AddInitMoney used above, but is not an effect the game
        // acts on.
        skills.push_back({{"SkillName", "Rich"}, {"EffectTo", "AddMoney"}, {"Value", 1}});
    });
    // A level is found by its ID, while faults name its position: the level with ID 5, whose skill
    // does not exist, is reported as [4].
    TemporaryFolder::WriteFile(File("tables/TalentData.json"), R"([
        {"ID": 1, "SkillName": "A1", "Cost": 1}, {"ID": 2, "SkillName": "A2", "Cost": 2},
        {"ID": 3, "SkillName": "X1", "Cost": 1}, {"ID": 4, "SkillName": "Y1", "Cost": 1},
        {"ID": 5, "SkillName": "Missing", "Cost": 1}])");
    // TalentDatas lists level ids separated by $. Row [0] is sound. Row [2] waits for Y1, which
    // row [3] grants through level 4, while row [3] waits for X1, which row [2] grants through
    // level 3, so neither can come first. Row [4] has a reachable parent, since row [0] grants A2,
    // but of its levels 5, x and 99 the second is no number and the third has no row.
    TemporaryFolder::WriteFile(File("tables/TalentObjectData.json"), R"([
        {"ID": 1, "ParentSkillName": "", "DefaultSkillName": "A0", "TalentDatas": "1$2", "IconName": "UI/IconTalent"},
        {"ID": 2, "ParentSkillName": "Nobody", "DefaultSkillName": "A0", "TalentDatas": "", "IconName": "UI/Nope"},
        {"ID": 3, "ParentSkillName": "Y1", "DefaultSkillName": "X0", "TalentDatas": "3", "IconName": "UI/IconTalent"},
        {"ID": 4, "ParentSkillName": "X1", "DefaultSkillName": "Y0", "TalentDatas": "4", "IconName": "UI/IconTalent"},
        {"ID": 5, "ParentSkillName": "A2", "DefaultSkillName": "Z0", "TalentDatas": "5$x$99",
         "IconName": "UI/IconTalent"}])");
    // Takes away the last row, which leaves character 4 without part-time work.
    Edit("tables/PartTimeData.json", [](auto& rows) { rows.erase(rows.size() - 1); });
    const std::string skills = "tables/SkillData.json";
    const std::string talents = "tables/TalentObjectData.json";
    // The full comparison fixes the order as well, and it is not grouped by row: the three faults
    // of talent [1] come first, third and eighth, because sprites, levels and parents are reported
    // in separate stretches. The loop is reported once for each talent in it, each time starting
    // from that talent.
    EXPECT_EQ(Report(),
              Line(talents, "[1].IconName: missing sprite resource 'UI/Nope'\n") +
                  Line(skills, "[" + std::to_string(unknownTypeRow) +
                                   "].EffectTo: 「AddMoney」 is no skill type the game acts on\n") +
                  Line(talents, "[1].TalentDatas: the talent has no levels\n") +
                  Line("tables/TalentData.json", "[4].SkillName: the skill 「Missing」 has no row in SkillData\n") +
                  Line(talents, "[4].TalentDatas: level 2: \"x\" is no level id\n") +
                  Line(talents, "[4].TalentDatas: level 3: no TalentData row has the id 99\n") +
                  Line(talents, "[4].DefaultSkillName: the skill 「Z0」 has no row in SkillData\n") +
                  Line(talents,
                       "[1].ParentSkillName: no talent grants the skill 「Nobody」, so this talent never unlocks\n") +
                  Line(talents,
                       "[2].ParentSkillName: the talent's parents lead back to it ([2] → [3] → [2]), so it never "
                       "unlocks\n") +
                  Line(talents,
                       "[3].ParentSkillName: the talent's parents lead back to it ([3] → [2] → [3]), so it never "
                       "unlocks\n") +
                  Line("tables/PartTimeData.json", "no part-time row for the character 4 (教授, " +
                                                       File("tables/OriginalCharacterData.json").string() + "[3])"));
}

}  // namespace
