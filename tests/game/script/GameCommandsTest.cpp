// The game's commands on a run in progress of the real main scene, each built from inline content as an author
// writes it: what it changes in the run, the message the player reads and when the command lets the next one go.
#include <gtest/gtest.h>

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/SceneLoader.h"
#include "engine/Settings.h"
#include "engine/TypeBuilder.h"
#include "game/ads/AdvertisementManager.h"
#include "game/run/GameUtility.h"
#include "game/script/GameCommandBase.h"
#include "game/script/GetValueBase.h"
#include "game/ui/ArrangeUIPage.h"
#include "tests/game/ui/RunPageTest.h"

namespace VexaloTest {

// A value source for these tests: its authored numbers, one per question, from the first again after the last;
// it counts the questions.
class CommandTestValue : public Vexalo::Mathematics::GetValueBase {
    VEXALO_COMPONENT(CommandTestValue, Vexalo::Mathematics::GetValueBase)

public:
    // The count of questions so far, modulo the size of the list, picks the answer: {10, 20} gives
    // 10, 20, 10. An empty list answers 0, which also keeps the modulo from dividing by zero. The
    // count goes up in both cases.
    int GetValue() override {
        const int value = m_values.empty() ? 0 : m_values[static_cast<std::size_t>(Asked) % m_values.size()];
        ++Asked;
        return value;
    }
    // Public so that a test can check how often a command asked. Command() makes new sources for
    // each command, so the count belongs to one command, though it runs on if that command is
    // processed again.
    int Asked = 0;

private:
    std::vector<int> m_values;
};

// Makes the private list readable from content under the key "m_values". Command() writes that
// same key and the type name "CommandTestValue" into its JSON, so a rename here must be made there
// too.
VEXALO_DEFINE_COMPONENT(CommandTestValue, type.Field("m_values", &CommandTestValue::m_values))

}  // namespace VexaloTest

namespace {

using OstrelGameCore::Interface::Manager;
using Vexalo::Data::GameData;
using Vexalo::GameCommand::GameCommandBase;
using VexaloTest::CommandTestValue;

// Fixture that turns a piece of JSON into a live command in a started run. A test calls Command()
// to author and load it, Process() to run it, then reads the run, Message() and the completion
// count, and uses Confirm() to answer as the player.
class GameCommandsTest : public VexaloTest::RunPageTest {
protected:
    // The run must exist before its statuses can be set, hence the base and StartRun() first. The
    // figures are the starting points of the expected results: a quota of 2 set to 5 tells 3 more,
    // and a loyalty of 100 set to 80 tells 20 less.
    void SetUp() override {
        RunPageTest::SetUp();
        StartRun();
        Settle();
        Current().SetSubs(300);
        Current().SetMoney(500);
        Current().SetFilmQuota(2);
        Current().Loyalty = 100;
    }

    // Loads the objects (an inline scene's "objects" list, written as in a prefab) beside the main scene.
    static void Load(const std::string& objects) {
        // Static, so it counts on through all tests of the process and no two loads here share a
        // scene name.
        static int scene = 0;
        auto result =
            Engine::SceneLoader::LoadSceneText(R"({"objects": )" + objects + "}", "Case" + std::to_string(++scene));
        // A fatal assertion can stand here because Load returns void. Its text lists the loader's
        // content errors, which point at the faulty JSON of a case.
        ASSERT_TRUE(result.Ok()) << Engine::FormatContentErrors(result.Errors);
    }
    // A command authored as `command`, under a root of its own. A text "@X" in it or in `others` (more objects
    // beside the command, as an objects list's entries) names the object X beside it; each `values` entry makes
    // a source @V (then @V2 ...) giving those numbers in turn.
    GameCommandBase& Command(std::string command, const std::vector<std::vector<int>>& values = {},
                             std::string others = "") {
        // A new root for each command keeps the paths apart: the second command of a test lives at
        // "Commands2/Command" and its first source at "Commands2/V", while the objects of the
        // first stay in the world.
        const std::string root = "Commands" + std::to_string(++m_roots);
        // Index 0 becomes V and index 1 becomes V2; there is no V1. Each source is written with a
        // leading comma because the list follows the Command object, so text passed in `others`
        // must begin with a comma as well.
        for (std::size_t i = 0; i < values.size(); ++i) {
            const std::string name = i == 0 ? "V" : "V" + std::to_string(i + 1);
            others += R"(, {"name": ")" + name + R"(", "components": [{"type": "CommandTestValue", "m_values": )" +
                      nlohmann::json(values[i]).dump() + "}]}";
        }
        // Command and its companions are children of one root, which is what lets a name such as
        // @V turn into the path root/V below.
        std::string objects = R"([{"name": ")" + root + R"(", "children": [{"name": "Command", "components": [)" +
                              command + "]}" + others + "]}]";
        // Replaces just the @ sign, so "@V2" becomes "Commands1/V2" with its quotes kept. The
        // search is for a quote followed by @, so an @ further inside a text is left alone.
        // Searching again from the same place is fine: the quote there is now followed by the
        // root's name and no longer matches.
        for (std::size_t at = objects.find("\"@"); at != std::string::npos; at = objects.find("\"@", at)) {
            objects.replace(at + 1, 1, root + "/");
        }
        Load(objects);
        // Asked for by the base class, so whichever command type the JSON names is found. The
        // reference is to the component in the loaded scene; the caller does not own it.
        return *Engine::World::Instance().Find(root + "/Command")->GetComponent<GameCommandBase>();
    }
    // The source V (or V2 ...) of the last command made.
    CommandTestValue& Source(const std::string& name = "V") {
        // m_roots still holds the number of the latest command, so this must be read before the
        // next Command() call, which would move it to the new root.
        return *Engine::World::Instance()
                    .Find("Commands" + std::to_string(m_roots) + "/" + name)
                    ->GetComponent<CommandTestValue>();
    }
    // Runs the command; the count goes up each time it reports completion.
    static std::shared_ptr<int> Process(GameCommandBase& command) {
        // The callback holds its own share of the counter, since a command with a message
        // completes long after this function has returned. A count rather than a flag lets a test
        // tell one completion from two.
        auto done = std::make_shared<int>(0);
        command.Process([done] { ++*done; });
        return done;
    }

    // The waiting films' days and base worth, "days/worth" in list order.
    static std::vector<std::string> Films() {
        // A film with 5 days left and a worth of 100 reads "5/100". Comparing lists of such texts
        // checks number, order and both values at once, and a mismatch prints readably.
        std::vector<std::string> films;
        for (const auto& film : *Current().WaitingFilmDatas) {
            films.push_back(std::to_string(film.RemainingDays) + "/" + std::to_string(film.OriginalSubCount));
        }
        return films;
    }
    static void AddWaitingFilms(const std::vector<std::pair<int, int>>& daysAndWorth) {
        // Both counts get the same worth, so a film starts with no difference between its base and
        // its current value.
        for (const auto& [days, worth] : daysAndWorth) {
            Vexalo::Data::WaitingFilmData film;
            film.Title = "測試影片";
            film.Type = "生活Vlog";
            film.RemainingDays = days;
            film.OriginalSubCount = worth;
            film.CurrentSubCount = worth;
            Current().WaitingFilmDatas->push_back(film);
        }
    }

    // The test framework builds a new fixture for each test, so the numbering starts again at
    // Commands1.
    int m_roots = 0;
};

// The amount's sign chooses the tip and the tip shows its absolute value: -5 gives "少了 5". The tip
// follows the amount asked, not the effect, so -1000 on 300 subscribers changes them by 300 and
// still tells 1000, and a refused status shows its tip although nothing moved.
TEST_F(GameCommandsTest, GainAddsToItsStatusAndTellsTheAmountWithoutItsSign) {
    const struct Case {
        const char* status;
        int amount;
        int change;  // of the status's value
        const char* message;
        bool invalid;  // a status the command cannot add to
    } cases[] = {
        {"Subs", 50, 50, "通知: 多了 50", false},
        {"Money", -5, -5, "通知: 少了 5", false},
        {"Subs", 0, 0, "hidden", false},                  // an empty zero tip completes at once
        {"Subs", -1000, -300, "通知: 少了 1000", false},  // the setter's floor; the tip tells the amount asked
        {"FilmQuota", 2, 2, "通知: 多了 2", false},
        {"Loyalty", -10, -10, "通知: 少了 10", false},
        {"Days", 1, 1, "通知: 多了 1", false},
        {"EndDays", 3, 3, "通知: 多了 3", false},       // extra days on the current stage's end day
        {"UploadDaysAgo", 4, 0, "通知: 多了 4", true},  // not supported: logged, unchanged, the tip still shown
        {"ContinuousUploadDays", 4, 0, "通知: 多了 4", true},
        {"CharacterLevel", -2, 0, "通知: 少了 2", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status + std::string(" ") + std::to_string(c.amount));
        // The subscribers return to 300 each round because the floor case needs a known start: 300
        // - 1000 stops at 0, a change of -300. The other statuses may carry over from case to
        // case, since the check is on the difference.
        Current().SetSubs(300);
        // The one name in the table serves twice: it is authored into the JSON below, and here it
        // is looked up to get the enumeration value for reading the status back.
        const auto status = *EnumNamesOf(GameData::StatusType{}).Find(c.status);
        GameCommandBase& gain =
            Command(R"({"type": "GameCommand_Gain", "m_gainTo": ")" + std::string(c.status) +
                        R"(", "m_value": "@V", "m_addValueTip": "多了 {0}", "m_minusValueTip": "少了 {0}"})",
                    {{c.amount}});
        // Read just before the command runs, so the case needs to state only the change. That
        // matters for values such as the end day, whose start comes from the run itself.
        const int before = Current().GetStatusValue(status);
        Engine::LogCapture log;
        const auto done = Process(gain);
        EXPECT_EQ(Current().GetStatusValue(status) - before, c.change);
        EXPECT_EQ(log.Contains("[GameCommand_Gain] Invalid Action", Engine::LogLevel::Warning), c.invalid);
        // One question per run: the amount added and the amount told must come from the same
        // answer, or a source with changing numbers would make the tip disagree with the change.
        EXPECT_EQ(Source().Asked, 1);
        EXPECT_EQ(Message(), c.message);
        // A shown tip holds the completion back until it is confirmed. Without a tip there is
        // nothing to confirm, so this step is skipped and the count must already be 1.
        if (Message() != "hidden") {
            EXPECT_EQ(*done, 0) << "the command waits for the player";
            EXPECT_EQ(Confirm(), "hidden");
        }
        EXPECT_EQ(*done, 1);
    }
}

// The tip is chosen by the new value minus the old: 100 over 120 is -20, hence "少了 20", and 120
// over 120 takes the zero tip. The old value is the one before the change; where the status is
// refused it stays, yet 30 against day 1 still tells 29 more.
TEST_F(GameCommandsTest, SetComparesTheNewValueWithTheOldOneEvenWhenItCannotSetTheStatus) {
    const struct Case {
        const char* status;
        int value;
        int after;  // the status's value
        const char* message;
        bool invalid;
    } cases[] = {
        {"Subs", 100, 100, "通知: 少了 20", false},  // from 120
        {"Subs", 120, 120, "通知: 沒變 0", false},
        {"Money", 800, 800, "通知: 多了 300", false},  // from 500
        {"FilmQuota", 5, 5, "通知: 多了 3", false},    // from 2
        {"Loyalty", 80, 80, "通知: 少了 20", false},   // from 100
        {"ContinuousUploadDays", 4, 4, "通知: 多了 4", false},
        {"Days", 30, 1, "通知: 多了 29", true},  // the day stays the first; 30 compared with 1
        {"Days", 1, 1, "通知: 沒變 0", true},
        {"UploadDaysAgo", 3, 0, "通知: 多了 3", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status + std::string(" ") + std::to_string(c.value));
        // Subscribers and money have fixed starts here because their cases depend on them: 800 -
        // 500 gives the 300 told. The quota and the loyalty appear in one case each and so still
        // have their values from SetUp.
        Current().SetSubs(120);
        Current().SetMoney(500);
        const auto status = *EnumNamesOf(GameData::StatusType{}).Find(c.status);
        GameCommandBase& set = Command(
            R"({"type": "GameCommand_Set", "m_setTo": ")" + std::string(c.status) +
                R"(", "m_value": "@V", "m_addValueTip": "多了 {0}", "m_valueIsZeroTip": "沒變 {0}", "m_minusValueTip": "少了 {0}"})",
            {{c.value}});
        Engine::LogCapture log;
        const auto done = Process(set);
        EXPECT_EQ(Current().GetStatusValue(status), c.after);
        // A status that cannot be set is reported under the Gain command's tag, so the same text
        // is searched for here as in the test of that command.
        EXPECT_EQ(log.Contains("[GameCommand_Gain] Invalid Action", Engine::LogLevel::Warning), c.invalid);
        EXPECT_EQ(Message(), c.message);
        // This test authors a tip for zero too, so each of these cases opens a message and has to
        // be confirmed.
        EXPECT_EQ(*done, 0);
        EXPECT_EQ(Confirm(), "hidden");
        EXPECT_EQ(*done, 1);
    }
    // The end days cannot be set either: a stage's end moves only by what is added to it.
    const int endDays = Current().GetStatusValue(GameData::StatusType::EndDays);
    Engine::LogCapture log;
    // The refused status does not keep the command from completing. The tips are left out of the
    // JSON, so the completion comes within Process and needs no confirmation.
    const auto done = Process(Command(R"({"type": "GameCommand_Set", "m_setTo": "EndDays", "m_value": "@V"})", {{99}}));
    EXPECT_EQ(Current().GetStatusValue(GameData::StatusType::EndDays), endDays);
    EXPECT_TRUE(log.Contains("[GameCommand_Gain] Invalid Action", Engine::LogLevel::Warning));
    EXPECT_EQ(Message(), "hidden") << "no tip authored";
    EXPECT_EQ(*done, 1);
}

// These commands work directly on the run's film lists and show no message, so they complete
// within Process. A last-film command touches the back of its list: with 50 and -2, the films
// 5/100 and 4/200 become 5/100 and 2/250.
TEST_F(GameCommandsTest, TheFilmCommandsChangeTheFilmsTheyNameAndNothingWithoutFilms) {
    const struct Case {
        const char* command;
        std::vector<std::vector<int>> values;
        std::vector<std::pair<int, int>> films;  // days and worth of the films in production
        std::vector<std::string> after;
        int asked;  // questions to V
    } cases[] = {
        // Each film asks afresh, so a random source gives each its own amount.
        {R"({"type": "GameCommand_Gain_AllFilm", "m_effectTo": "RemainingFilmDay", "m_value": "@V"})",
         {{-1, -2, -3}},
         {{5, 100}, {5, 200}, {5, 300}},
         {"4/100", "3/200", "2/300"},
         3},
        {R"({"type": "GameCommand_Gain_AllFilm", "m_effectTo": "SubCount", "m_value": "@V"})",
         {{10, 20}},
         {{5, 100}, {5, 200}},
         {"5/110", "5/220"},
         2},
        {R"({"type": "GameCommand_Gain_AllFilm", "m_effectTo": "SubCount", "m_value": "@V"})", {{10}}, {}, {}, 0},
        {R"({"type": "GameCommand_LastMadeFilm", "m_addSubCount": "@V", "m_addDays": "@V2"})",
         {{50}, {-2}},
         {{5, 100}, {4, 200}},
         {"5/100", "2/250"},
         1},
        {R"({"type": "GameCommand_LastMadeFilm", "m_addDays": "@V"})", {{3}}, {{5, 100}}, {"8/100"}, 1},
        {R"({"type": "GameCommand_LastMadeFilm", "m_addSubCount": "@V"})", {{3}}, {}, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        // The list is emptied first so that films of the previous case do not stand in this one,
        // and so that the cases without films really have none.
        Current().WaitingFilmDatas->clear();
        AddWaitingFilms(c.films);
        GameCommandBase& command = Command(c.command, c.values);
        const auto done = Process(command);
        EXPECT_EQ(Films(), c.after);
        // Zero questions in the cases without films shows that a command looks for a film before
        // it asks its source. In the case with two sources this counts V alone.
        EXPECT_EQ(Source().Asked, c.asked);
        EXPECT_EQ(*done, 1) << "at once";
        EXPECT_EQ(Message(), "hidden");
    }

    // The newest upload is the last of the list.
    Current().UploadedFilmDatas->clear();
    // The one command is processed twice. With no uploads it completes without asking; with two it
    // takes 40 from the last, 300 to 260, and leaves the older film's 100 as it was.
    GameCommandBase& uploaded = Command(R"({"type": "GameCommand_LastUploadedFilm", "m_addSubCount": "@V"})", {{-40}});
    EXPECT_EQ(*Process(uploaded), 1);
    EXPECT_EQ(Source().Asked, 0) << "no upload to change";
    Current().UploadedFilmDatas->push_back({"舊片", "生活Vlog", 100});
    Current().UploadedFilmDatas->push_back({"新片", "遊戲實況", 300});
    EXPECT_EQ(*Process(uploaded), 1);
    EXPECT_EQ(Current().UploadedFilmDatas->front().SubCount, 100);
    EXPECT_EQ(Current().UploadedFilmDatas->back().SubCount, 260);
}

// V3 holds {2, 6} because the same command runs twice: the first run takes index 2, a valid type,
// and the second takes 6. Indexes count from 0, so 2 is the third type.
TEST_F(GameCommandsTest, AnAddedFilmIsOfTheTuningsTypeAtItsIndexAndItsTipIsShownAsWritten) {
    Current().WaitingFilmDatas->clear();
    GameCommandBase& add = Command(
        R"({"type": "GameCommand_AddFilm", "m_remainingDays": "@V", "m_gainSubs": "@V2", "m_filmTypeIndex": "@V3",
            "m_addFilmTip": "粉絲送來一部 {0} 影片！"})",
        {{2}, {150}, {2, 6}});
    // The command adds the film before the player confirms the tip: the list is checked while the
    // completion count is still 0.
    const auto done = Process(add);
    ASSERT_EQ(Current().WaitingFilmDatas->size(), 1u);
    const Vexalo::Data::WaitingFilmData& film = Current().WaitingFilmDatas->back();
    EXPECT_EQ(film.Type, "美食探店") << "the third of the tuning's film types";
    EXPECT_FALSE(film.Title.empty()) << "a title of its type";
    EXPECT_EQ(film.RemainingDays, 2);
    EXPECT_EQ(film.OriginalSubCount, 150);
    EXPECT_EQ(film.CurrentSubCount, 150) << "worth its base until the news touches it";
    EXPECT_EQ(Message(), "通知: 粉絲送來一部 {0} 影片！") << "no number is put in";
    EXPECT_EQ(*done, 0);
    EXPECT_EQ(Confirm(), "hidden");
    EXPECT_EQ(*done, 1);

    // The source now gives 6, past the last of the six types: an authoring fault, stopped before the list is
    // read past.
    EXPECT_THROW(Process(add), std::out_of_range);
    // Still one film: the bad index stops the command before a film is appended, so no half-made
    // entry is left behind.
    EXPECT_EQ(Current().WaitingFilmDatas->size(), 1u);

    // One source answers the days, the worth and the type index with 0, so the film is of the
    // first type. The list now has two films, hence the look at the back.
    GameCommandBase& silent = Command(
        R"({"type": "GameCommand_AddFilm", "m_remainingDays": "@V", "m_gainSubs": "@V", "m_filmTypeIndex": "@V"})",
        {{0}});
    EXPECT_EQ(*Process(silent), 1) << "no tip: at once";
    EXPECT_EQ(Current().WaitingFilmDatas->back().Type, "生活Vlog");
}

// The cases build on each other: the tags are not cleared between them, so each `after` is the
// outcome of the whole sequence so far and the order of the rows matters.
TEST_F(GameCommandsTest, TagsStaySingleAndALogIsShownEvenWhenEmpty) {
    const struct Case {
        bool add;
        const char* tag;
        std::vector<std::string> after;
        bool duplicate;
    } cases[] = {
        {true, "合作邀約", {"合作邀約"}, false},     {true, "合作邀約", {"合作邀約"}, true},
        {true, "炎上", {"合作邀約", "炎上"}, false}, {false, "沒有的標籤", {"合作邀約", "炎上"}, false},
        {false, "合作邀約", {"炎上"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.add ? "add " : "remove ") + c.tag);
        GameCommandBase& tag = Command(std::string(R"({"type": "GameCommand_Tags", "m_isAdd": )") +
                                       (c.add ? "true" : "false") + R"(, "m_tag": ")" + c.tag + R"("})");
        Engine::LogCapture log;
        // Adding a tag already there and removing one that is not there both leave the list
        // unchanged and complete at once. The first logs a warning, the second does not log that
        // one.
        EXPECT_EQ(*Process(tag), 1);
        EXPECT_EQ(Current().Tags, c.after);
        EXPECT_EQ(log.Contains("[GameCommand_Tags] Duplicate Tag", Engine::LogLevel::Warning), c.duplicate);
    }

    EXPECT_EQ(*Process(Command(R"({"type": "GameCommand_AddSkill", "m_skillName": "元氣滿滿Ⅱ"})")), 1);
    EXPECT_EQ(Current().TempSkills, std::vector<std::string>{"元氣滿滿Ⅱ"}) << "for the rest of the run";

    // An empty log text still opens the window, with just the prefix, and must be confirmed. This
    // differs from the gain command, where an empty tip opens nothing.
    for (const std::string content : {"今天的直播來了好多新觀眾！", ""}) {
        const auto done = Process(Command(R"({"type": "GameCommand_Log", "m_content": ")" + content + R"("})"));
        EXPECT_EQ(Message(), "通知: " + content);
        EXPECT_EQ(*done, 0);
        EXPECT_EQ(Confirm(), "hidden");
        EXPECT_EQ(*done, 1);
    }
}

// A video advert pays only if watched long enough: closed after 6 seconds it runs the follow-up,
// after 1 it does not. An interstitial closed after 1 second does run it. Offline no advert opens
// and an error message takes its place.
TEST_F(GameCommandsTest, AnAdvertRunsItsFollowUpOnlyWhenShownThroughAndTheCommandAlwaysCompletes) {
    const struct Case {
        const char* adType;
        bool online;
        const char* watch;    // how long the player watches before closing it
        const char* message;  // what the player reads after it
        int subs;             // after the follow-up's gain
    } cases[] = {
        {"VideoAd", true, "wait 6", "通知: 謝謝觀看，多了 100", 400},
        {"VideoAd", true, "wait 1", "hidden", 300},  // closed before its reward: completes without the follow-up
        {"InterstitialAd", true, "wait 1", "通知: 謝謝觀看，多了 100", 400},
        {"VideoAd", false, "", "錯誤: 目前沒有網路連線，請確認網路後再試一次。", 300},
        {"InterstitialAd", false, "", "錯誤: 目前沒有網路連線，請確認網路後再試一次。", 300},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.adType + std::string(c.online ? " online, " : " offline") + c.watch);
        // The follow-up adds 100 in some cases, so each starts from 300 and ends at either 400 or
        // 300.
        Current().SetSubs(300);
        // The connection is set before the wait below, so the adverts' loading time passes under
        // the case's own connection.
        Engine::Settings::SetInt("Reachability", c.online ? 2 : 0);
        Vexalo::Manager::AdvertisementManager::Instance();
        Run("wait 1.5");  // the adverts load
        // "@Thanks" names the gain command passed as an extra object, and that command in turn
        // names the source V. Its JSON opens with a comma since it is appended after the Command
        // object.
        GameCommandBase& ad = Command(R"({"type": "GameCommand_ShowAD", "m_adType": ")" + std::string(c.adType) +
                                          R"(", "m_onAdEnded": ["@Thanks"]})",
                                      {{100}},
                                      R"(, {"name": "Thanks", "components": [{"type": "GameCommand_Gain",
                                         "m_gainTo": "Subs", "m_value": "@V", "m_addValueTip": "謝謝觀看，多了 {0}"}]})");
        // Set in the run in memory; it reaches the run's file through a save, and the next check
        // looks for it there before the advert is watched or closed.
        Current().SetMoney(4321);
        const auto done = Process(ad);
        EXPECT_EQ(Saved(RunFile())["Money"], 4321) << "saved as the advert is asked for";
        // Offline there is no advert page to watch or close, and the error message is up as soon
        // as Process returns. Online a frame is run after the close before the message is read.
        if (c.online) {
            Run(c.watch);
            Run("press AdvertPage.Button_Close");
            Run("frames 1");
        }
        EXPECT_EQ(Message(), c.message);
        // The follow-up's tip and the offline error both hold the completion back until confirmed.
        // For an advert closed early the command must be complete already.
        if (Message() != "hidden") {
            EXPECT_EQ(*done, 0);
            EXPECT_EQ(Confirm(), "hidden");
        }
        EXPECT_EQ(*done, 1);
        EXPECT_EQ(Current().Subs(), c.subs);
    }
}

// Two letters on one object tree: each mail command offers the letter beside it.
const std::string POST = R"([{"name": "Post", "children": [
    {"name": "First", "components": [{"type": "GameCommand_ShowMailButton", "id": 11, "m_gameCommands": ["Post/FirstLetter"]}]},
    {"name": "FirstLetter", "components": [{"type": "GameCommand_Log", "m_content": "第一封信：謝謝你的影片！"}]},
    {"name": "Second", "components": [{"type": "GameCommand_ShowMailButton", "id": 12, "m_gameCommands": ["Post/SecondLetter"]}]},
    {"name": "SecondLetter", "components": [{"type": "GameCommand_Log", "m_content": "第二封信：合作邀約"}]}]}])";

// POST has to be loaded first, since the object is looked up by its path and used straight away.
GameCommandBase& Mail(const std::string& name) {
    return *Engine::World::Instance().Find("Post/" + name)->GetComponent<GameCommandBase>();
}

TEST_F(GameCommandsTest, ASecondMailReplacesTheFirstAndOpeningItRunsItsCommandsOnce) {
    Load(POST);
    auto* room = Manager::GetPage<Vexalo::UI::ArrangeUIPage>();
    EXPECT_EQ(*Process(Mail("First")), 1) << "the mail waits for the player, not the command";
    EXPECT_EQ(Current().MailEventID, 11);
    EXPECT_TRUE(room->IsMailButtonShown());
    EXPECT_EQ(*Process(Mail("Second")), 1);
    EXPECT_EQ(Current().MailEventID, 12) << "the newest mail is the one waiting";
    // The run stores just the number of the waiting mail. Find leads from that number back to the
    // command in the scene, so each mail command needs an id of its own.
    EXPECT_EQ(GameCommandBase::Find(12), &Mail("Second"));

    // Opening hides the button at once, but the id stays 12 while the letter is on screen and
    // becomes -1, in the run and in its file, after the letter is confirmed. Confirm returns the
    // message shown next, so "hidden" means that no other letter follows.
    Run("press ArrangeUIPage.Button_MailButton");
    EXPECT_FALSE(room->IsMailButtonShown());
    EXPECT_EQ(Message(), "通知: 第二封信：合作邀約");
    EXPECT_EQ(Current().MailEventID, 12) << "read only once its commands are over";
    EXPECT_EQ(Confirm(), "hidden") << "the first letter was replaced";
    EXPECT_EQ(Current().MailEventID, -1);
    EXPECT_EQ(Saved(RunFile())["MailEventID"], -1);
}

TEST_F(GameCommandsTest, AContinuedRunOffersTheMailItLeftWaiting) {
    Load(POST);
    Process(Mail("First"));
    Vexalo::GameUtility::SaveAll();
    Restart();
    // The letters are not part of the main scene, so after the restart they are loaded again, and
    // before the start button is pressed, so that a command with id 11 exists when the run is
    // continued.
    Load(POST);
    Run("press StartGameUIPage.Button_StartGame");
    Settle();
    EXPECT_EQ(Current().MailEventID, 11);
    // Fatal, because the next step presses this button and the rest of the test has no meaning
    // without it.
    ASSERT_TRUE(Manager::GetPage<Vexalo::UI::ArrangeUIPage>()->IsMailButtonShown());
    Run("press ArrangeUIPage.Button_MailButton");
    EXPECT_EQ(Message(), "通知: 第一封信：謝謝你的影片！");
    EXPECT_EQ(Confirm(), "hidden");
    EXPECT_EQ(Saved(RunFile())["MailEventID"], -1);
}

// Events a command raises: group 4207's forced event is listed first, group 4208 has a forced and a competing
// one, and a forced event of another moment shares group 4208.
const std::string STORY = R"([{"name": "Story", "children": [
    {"name": "Forced7", "components": [{"type": "GameEvent_DoGameCommand", "m_triggerType": "TriggeredByEvent",
        "m_group": 4207, "m_forceTrigger": true, "m_results": [{"weight": 1, "commands": ["Story/Say7"]}]}]},
    {"name": "Forced8", "components": [{"type": "GameEvent_DoGameCommand", "m_triggerType": "TriggeredByEvent",
        "m_group": 4208, "m_forceTrigger": true, "m_results": [{"weight": 1, "commands": ["Story/Say8"]}]}]},
    {"name": "Competing8", "components": [{"type": "GameEvent_DoGameCommand", "m_triggerType": "TriggeredByEvent",
        "m_group": 4208, "m_results": [{"weight": 1, "commands": ["Story/SayCompeting"]}]}]},
    {"name": "DayEnd8", "components": [{"type": "GameEvent_DoGameCommand", "m_triggerType": "OnDayEnded",
        "m_group": 4208, "m_forceTrigger": true, "m_results": [{"weight": 1, "commands": ["Story/SayDayEnd"]}]}]},
    {"name": "Say7", "components": [{"type": "GameCommand_Log", "m_content": "七"}]},
    {"name": "Say8", "components": [{"type": "GameCommand_Log", "m_content": "八"}]},
    {"name": "SayCompeting", "components": [{"type": "GameCommand_Log", "m_content": "競爭"}]},
    {"name": "SayDayEnd", "components": [{"type": "GameCommand_Log", "m_content": "日終"}]}]}])";

// Forced events come first, in the order in which the command lists the groups: 4208 before 4207,
// although the scene has 4207 first. The competing event follows them. Group 4208 has a single
// competing event for this moment, so the expected order does not depend on chance; the day-end
// event stays out.
TEST_F(GameCommandsTest, RaisedEventsPlayGroupByGroupAndTheCommandCompletesAfterTheLast) {
    Load(STORY);
    const struct Case {
        const char* groups;
        bool paused;
        std::vector<std::string> shown;
    } cases[] = {
        {"[4208, 4207]", false, {"通知: 八", "通知: 七", "通知: 競爭"}},
        {"[4207]", false, {"通知: 七"}},
        {"[4299]", false, {}},  // nothing of that group
        {"[]", false, {}},
        {"[4208, 4207]", true, {}},  // the tutorial holds events back
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.groups + std::string(c.paused ? " paused" : ""));
        // Written in both directions each round, so the paused case cannot leak into another.
        Game().pauseEvent = c.paused;
        GameCommandBase& raise =
            Command(R"({"type": "GameCommand_TriggerGameEvent", "m_triggerType": "TriggeredByEvent", "m_group": )" +
                    std::string(c.groups) + "}");
        const auto done = Process(raise);
        std::vector<std::string> shown;
        // Confirm closes the current message and returns the next one, so the loop collects the
        // texts in the order played. With no event the loop body does not run, and the command
        // must have completed by itself.
        for (std::string message = Message(); message != "hidden"; message = Confirm()) {
            EXPECT_EQ(*done, 0) << "not while an event waits for the player";
            shown.push_back(message);
        }
        EXPECT_EQ(shown, c.shown);
        EXPECT_EQ(*done, 1);
    }
    // Put back, as the flag belongs to the game object and not to this test's own data.
    Game().pauseEvent = false;
}

}  // namespace
