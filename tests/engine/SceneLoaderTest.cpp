// Loading scenes from JSON: creation hooks in file order after every field is set, references by path, and
// every fault of a file reported at once with nothing of the file left behind.
#include "engine/SceneLoader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Application.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/ProcessState.h"
#include "engine/Text.h"
#include "engine/TypeBuilder.h"
#include "engine/World.h"
#include "tests/engine/TemporaryFolder.h"

namespace {

// Filled by LoadProbe::Awake, one entry per hook in the order the hooks run. It is shared by the
// whole process, so a test that loads twice and compares the entries has to clear it between the
// loads.
std::vector<std::string> g_awake;

// Records, at creation, its label and what its reference points at.
class LoadProbe : public Engine::Component {
    VEXALO_COMPONENT(LoadProbe, Engine::Component)

public:
    std::string Label;
    // Written straight into the member by the loader. Awake reads through it, so the part after
    // "->" in g_awake tells whether the reference had been resolved before the hook ran.
    Engine::Ref<Engine::Text> Target;
    int Clicks = 0;
    // Starts at 0, so a binding's argument has to be a different number to prove that it arrived.
    int LastArgument = 0;
    // What the setter saw: the object of the text it was given.
    std::string SetTo;
    Engine::Ref<Engine::Text> GetWatched() const { return m_watched; }
    // Looks through the reference during the call and keeps the name in SetTo. Checking only
    // m_watched afterwards would miss a setter that was called too early, because the reference
    // could have been filled in by then.
    void SetWatched(Engine::Ref<Engine::Text> text) {
        m_watched = text;
        SetTo = text ? text->GetGameObject().GetName() : "none";
    }
    void Button_Click() { ++Clicks; }
    void Button_Select(int index) { LastArgument = index; }

private:
    Engine::Ref<Engine::Text> m_watched;

protected:
    // A probe whose target is unset gives "label->none", and one with a target gives that text's
    // content, such as "a->hello". The label comes first, so an empty label would also show that
    // the fields were set after the hook.
    void Awake() override { g_awake.push_back(Label + "->" + (Target ? Target->GetText() : std::string("none"))); }
};

// The quoted names are the keys and handler names that the scenes below use, so renaming one here
// means changing the JSON too. "target" is bound to the member itself, while "watched" goes
// through its getter and setter, which gives the tests both ways of receiving a reference.
VEXALO_DEFINE_COMPONENT(LoadProbe, type.Field("label", &LoadProbe::Label); type.Field("target", &LoadProbe::Target);
                        type.Property("watched", &LoadProbe::GetWatched, &LoadProbe::SetWatched);
                        type.Handler("Button_Click", &LoadProbe::Button_Click);
                        type.Handler("Button_Select", &LoadProbe::Button_Select))

// A component a save finds again by its authored id.
class SavedProbe : public Engine::Component {
    VEXALO_COMPONENT(SavedProbe, Engine::Component)

public:
    int Id = 0;
    // Gives the fault cases an enumeration field to fill wrongly, once by an unknown name and once
    // by a number.
    Engine::ImageType Kind = Engine::ImageType::Simple;
};

// Registering "id" through Id rather than Field makes it compulsory and unique among the
// SavedProbes of a scene. The case "ids missing and taken twice" below relies on both rules.
VEXALO_DEFINE_COMPONENT(SavedProbe, type.Id("id", &SavedProbe::Id).Field("kind", &SavedProbe::Kind))

class SceneLoaderTest : public ::testing::Test {
protected:
    void SetUp() override { g_awake.clear(); }
    // The world is reached through World::Instance(), so objects loaded by one test must be
    // cleared before another test looks at its roots or paths.
    void TearDown() override { Engine::ProcessState::TearDown(); }
};

TEST_F(SceneLoaderTest, CreationHooksRunInFileOrderAfterReferencesResolve) {
    // The first probe refers to a text defined later in the file: references may point forward.
    auto result = Engine::SceneLoader::LoadSceneText(R"({"objects": [
        {"name": "A", "components": [{"type": "LoadProbe", "label": "a", "target": "B/Label"}]},
        {"name": "B", "children": [
            {"name": "Label", "components": [{"type": "Text", "text": "hello"}]},
            {"name": "Inner", "active": false, "components": [{"type": "LoadProbe", "label": "inner"}]}]}]})",
                                                     "Test");
    // An ASSERT, because the lines after it follow the pointer that Find returns and must not run
    // when the load has failed.
    ASSERT_TRUE(result.Ok()) << Engine::FormatContentErrors(result.Errors);
    // Text keeps no record here, so only the two probes appear. A comes before B's descendants as
    // in the file, and "a" already sees "hello" although B/Label is written after it. "inner" has
    // no target and gives "none".
    EXPECT_EQ(g_awake, (std::vector<std::string>{"a->hello", "inner->none"}));
    // Inner is switched off in the file, yet its hook is in the list above: being inactive does
    // not hold back Awake in a load.
    EXPECT_FALSE(Engine::World::Instance().Find("B/Inner")->ActiveSelf());
}

// Regression: a reference read for a setter was resolved later into a temporary, so the setter saw null and
// the temporary's storage was written after it was gone.
TEST_F(SceneLoaderTest, ASetterIsGivenItsReferenceAlreadyResolved) {
    // A is written before B, so the setter can be given a real text only if the call waits until
    // B's components exist.
    auto result = Engine::SceneLoader::LoadSceneText(R"({"objects": [
        {"name": "A", "components": [{"type": "LoadProbe", "watched": "B"}]},
        {"name": "B", "components": [{"type": "Text", "text": "later in the file"}]}]})",
                                                     "Test");
    ASSERT_TRUE(result.Ok()) << Engine::FormatContentErrors(result.Errors);
    auto* probe = Engine::World::Instance().Find("A")->GetComponent<LoadProbe>();
    // SetTo holds the name of the text's object at the time of the call, here "B". An unresolved
    // reference would have left "none" in it, even if GetWatched gave the right text later.
    EXPECT_EQ(probe->SetTo, "B");
    EXPECT_EQ(probe->GetWatched()->GetText(), "later in the file");
}

TEST_F(SceneLoaderTest, ButtonsCallTheirBoundHandlers) {
    // Each onClick entry names an object by path and a handler as "Type.Handler". Both entries
    // point at the button's parent, and only the second carries an argument.
    auto result = Engine::SceneLoader::LoadSceneText(R"({"objects": [
        {"name": "Page", "components": [{"type": "LoadProbe"}], "children": [
            {"name": "Go", "components": [{"type": "Button", "onClick": [
                {"target": "Page", "handler": "LoadProbe.Button_Click"},
                {"target": "Page", "handler": "LoadProbe.Button_Select", "argument": 3}]}]}]}]})",
                                                     "Test");
    ASSERT_TRUE(result.Ok()) << Engine::FormatContentErrors(result.Errors);
    auto* probe = Engine::World::Instance().Find("Page")->GetComponent<LoadProbe>();
    auto* button = Engine::World::Instance().Find("Page/Go")->GetComponent<Engine::Button>();
    // One click has to run both entries of the list: Clicks goes from 0 to 1 and LastArgument from
    // 0 to 3.
    button->OnPointerClick();
    EXPECT_EQ(probe->Clicks, 1);
    EXPECT_EQ(probe->LastArgument, 3);
    button->SetInteractable(false);
    button->OnPointerClick();
    EXPECT_EQ(probe->Clicks, 1) << "a button that is not interactable calls nothing";
}

TEST_F(SceneLoaderTest, StableIdsRepeatAcrossLoads) {
    // The text and the scene name "Main" are the same for both loads, so a differing id could come
    // only from something that varies between runs, such as a counter that is not reset or an
    // address.
    const std::string scene = R"({"objects": [{"name": "Mail", "components": [{"type": "LoadProbe"}]}]})";
    ASSERT_TRUE(Engine::SceneLoader::LoadSceneText(scene, "Main").Ok());
    // The id is kept as a plain number because the world is torn down before the second load, and
    // the probe pointer must not be used after that.
    int first = Engine::World::Instance().Find("Mail")->GetComponent<LoadProbe>()->GetInstanceID();
    // Stands in for the end of the first launch, so the second load begins without the first one's
    // objects.
    Engine::ProcessState::TearDown();
    ASSERT_TRUE(Engine::SceneLoader::LoadSceneText(scene, "Main").Ok());
    EXPECT_EQ(Engine::World::Instance().Find("Mail")->GetComponent<LoadProbe>()->GetInstanceID(), first)
        << "a saved run names a scene component by its id in a later launch";
}

TEST_F(SceneLoaderTest, EveryFaultIsReportedWithItsPlaceAndNothingIsStarted) {
    struct Case {
        const char* name;
        const char* scene;
        // The complete list in the order of reporting, each entry as ToString writes it: the scene
        // name, the object's path, the component and field, then the complaint. "Test: A/T >
        // Text.fontSize: ..." is the field fontSize of the Text on the object T under A.
        std::vector<std::string> faults;
    };
    // The lists are compared as a whole, so a missing, extra or reordered fault fails its case.
    // The order is not always that of the JSON: "txt" is written before "fontSize" but reported
    // after it. Indexes in references count from 0, so "A#Text[2]" asks for a third Text and the
    // message says "not 3". An enumeration given as a number is refused as well, but the message
    // offers the matching name: 3 gives "Filled", the fourth of Simple, Sliced, Tiled, Filled.
    const Case cases[] = {
        {"malformed", R"({"objects": [)", {"Test: not valid JSON"}},
        {"unknown type",
         R"({"objects": [{"name": "A", "components": [{"type": "Nope"}]}]})",
         {"Test: A: unknown component type \"Nope\""}},
        {"unknown field and wrong value, both reported",
         R"({"objects": [{"name": "A", "children": [{"name": "T", "components": [{"type": "Text", "txt": "x", "fontSize": "big"}]}]}]})",
         {"Test: A/T > Text.fontSize: expected a whole number, found string",
          "Test: A/T > Text.txt: unknown field \"txt\" of Text"}},
        {"broken reference",
         R"({"objects": [{"name": "A", "components": [{"type": "LoadProbe", "target": "B/Missing"}]}]})",
         {"Test: A > LoadProbe.target: reference 'B/Missing' resolves to nothing"}},
        {"reference to an object without the component",
         R"({"objects": [{"name": "A", "components": [{"type": "LoadProbe", "target": "A"}]}]})",
         {"Test: A > LoadProbe.target: 'A' has no Text"}},
        {"handler that does not exist",
         R"({"objects": [{"name": "A", "components": [{"type": "LoadProbe"}, {"type": "Button", "onClick": [{"target": "A", "handler": "LoadProbe.Button_Fly"}]}]}]})",
         {"Test: A > Button.onClick[0]: LoadProbe has no handler \"Button_Fly\""}},
        {"missing picture",
         R"({"objects": [{"name": "A", "components": [{"type": "Image", "sprite": "UI/NoSuchPicture"}]}]})",
         {"Test: A > Image.sprite: missing sprite resource 'UI/NoSuchPicture'"}},
        {"unknown top-level key, which the checker and the game both refuse",
         R"({"objects": [], "version": 2})",
         {"Test: unknown scene key \"version\""}},
        {"enumeration by a name it does not have, and by number",
         R"({"objects": [{"name": "A", "components": [{"type": "SavedProbe", "id": 1, "kind": "Fill"}]},
                         {"name": "B", "components": [{"type": "SavedProbe", "id": 2, "kind": 3}]}]})",
         {"Test: A > SavedProbe.kind: \"Fill\" is no ImageType (Simple, Sliced, Tiled, Filled)",
          "Test: B > SavedProbe.kind: write the ImageType by name: \"Filled\""}},
        {"reference that could mean either of two components, and an index past the last",
         R"({"objects": [{"name": "A", "components": [{"type": "Text"}, {"type": "Text"}]},
                         {"name": "P", "components": [{"type": "LoadProbe", "target": "A"}]},
                         {"name": "Q", "components": [{"type": "LoadProbe", "target": "A#Text[2]"}]}]})",
         {"Test: P > LoadProbe.target: 'A' is ambiguous: it has 2 Text; name one (A#Text[0], A#Text[1])",
          "Test: Q > LoadProbe.target: 'A' has 2 Text, not 3"}},
        {"ids missing and taken twice",
         R"({"objects": [{"name": "A", "components": [{"type": "SavedProbe", "id": 7}]},
                         {"name": "B", "components": [{"type": "SavedProbe"}]},
                         {"name": "C", "children": [{"name": "D", "components": [{"type": "SavedProbe", "id": 7}]}]}]})",
         {"Test: B: SavedProbe needs an authored \"id\" (SavedProbes are found again by it)",
          "Test: C/D: SavedProbe id 7 is taken already by Test: A"}},
        {"prefab instance with a key it does not take, and one of no prefab",
         R"({"objects": [{"prefab": "Nowhere", "children": []}]})",
         {"Test: (root): unknown key \"children\" of a prefab instance (it takes name, active and overrides)",
          "Test: (root): no prefab named \"Nowhere\""}},
    };
    // Nothing is reset between the cases, so each one also depends on the earlier ones having left
    // the world and g_awake empty.
    for (const Case& c : cases) {
        auto result = Engine::SceneLoader::LoadSceneText(c.scene, "Test");
        std::vector<std::string> faults;
        for (const auto& e : result.Errors) faults.push_back(e.ToString());
        // EXPECT rather than ASSERT, so a failing case does not stop the rest of the table, and
        // the streamed name tells which case it was.
        EXPECT_EQ(faults, c.faults) << c.name;
        EXPECT_TRUE(Engine::World::Instance().Roots().empty()) << c.name;
        // g_awake is cleared only in SetUp, so a hook that ran in one case would also fail every
        // case after it. Look at the first failing name.
        EXPECT_TRUE(g_awake.empty()) << c.name;
    }
}

// Pages live in prefab files of their own and the main scene lists instances of them: an instance must make
// exactly what the same objects written in place make, in the same order, with the prefab's own references
// still holding under the instance's name.
TEST_F(SceneLoaderTest, APrefabInstanceMakesWhatTheSameObjectsWrittenInPlaceMake) {
    Engine::Testing::TemporaryFolder content;
    // WriteFile opens a stream and does not create folders, so the folder has to exist before the
    // first prefab is written.
    std::filesystem::create_directories(content.Path() / "prefabs/Parts");
    // The card's target uses the prefab's own root name, "Card/Title", although the instance will
    // be called Main. Its last child is another prefab, so nesting is covered too. "Parts/Badge"
    // stands for prefabs/Parts/Badge.prefab under the content path.
    Engine::Testing::TemporaryFolder::WriteFile(content.Path() / "prefabs/Parts/Card.prefab", R"(
        {"name": "Card", "components": [{"type": "LoadProbe", "label": "card", "target": "Card/Title"}],
         "children": [{"name": "Title", "components": [{"type": "Text", "text": "hello"}]},
                      {"prefab": "Parts/Badge"}]})");
    Engine::Testing::TemporaryFolder::WriteFile(content.Path() / "prefabs/Parts/Badge.prefab", R"(
        {"name": "Badge", "active": false, "components": [{"type": "LoadProbe", "label": "badge"}]})");
    Engine::Application::SetContentPath(content.Path());

    // Loads a scene and returns its hook entries followed by one line for each of four fixed
    // paths, so that two ways of writing a scene can be compared as plain lists. It tears the
    // world down at the end, which lets the next call reuse the same object names.
    auto loadAndDescribe = [](const std::string& scene) {
        // SetUp clears the list only once per test, and this runs twice in one.
        g_awake.clear();
        auto result = Engine::SceneLoader::LoadSceneText(scene, "Main");
        EXPECT_TRUE(result.Ok()) << Engine::FormatContentErrors(result.Errors);
        std::vector<std::string> made = g_awake;
        for (const char* path : {"Main", "Main/Title", "Main/Badge", "After"}) {
            Engine::GameObject* object = Engine::World::Instance().Find(path);
            // An object that is not found becomes a line of its own, so the comparison shows which
            // path is missing instead of following a null pointer.
            made.push_back(object == nullptr ? std::string(path) + " missing"
                                             : object->GetPath() + (object->ActiveSelf() ? " shown" : " hidden"));
        }
        Engine::ProcessState::TearDown();
        return made;
    };
    // The override is addressed by the prefab's names, "Card/Title#Text", while "After" refers to
    // the same text from outside as "Main/Title". The override replaces "hello" with "hi", and it
    // has to be in place before the hooks run for the card to record "hi".
    const auto instanced = loadAndDescribe(R"({"objects": [
        {"name": "Before", "components": [{"type": "LoadProbe", "label": "before"}]},
        {"prefab": "Parts/Card", "name": "Main", "overrides": {"Card/Title#Text": {"text": "hi"}}},
        {"name": "After", "components": [{"type": "LoadProbe", "label": "after", "target": "Main/Title"}]}]})");
    // The same scene with both prefabs expanded by hand: the root is renamed, the card's target is
    // rewritten to Main/Title and the override is already applied.
    const auto inPlace = loadAndDescribe(R"({"objects": [
        {"name": "Before", "components": [{"type": "LoadProbe", "label": "before"}]},
        {"name": "Main", "components": [{"type": "LoadProbe", "label": "card", "target": "Main/Title"}],
         "children": [{"name": "Title", "components": [{"type": "Text", "text": "hi"}]},
                      {"name": "Badge", "active": false, "components": [{"type": "LoadProbe", "label": "badge"}]}]},
        {"name": "After", "components": [{"type": "LoadProbe", "label": "after", "target": "Main/Title"}]}]})");
    // Checked against written-out values first, because comparing the two loads with each other
    // would also pass if both went wrong in the same way. The badge's hook runs between the card's
    // and "after", though the badge is hidden.
    EXPECT_EQ(instanced, (std::vector<std::string>{"before->none", "card->hi", "badge->none", "after->hi", "Main shown",
                                                   "Main/Title shown", "Main/Badge hidden", "After shown"}));
    EXPECT_EQ(instanced, inPlace);

    // Faults inside a prefab name the prefab's file and the place in it; a prefab may not include itself.
    Engine::Testing::TemporaryFolder::WriteFile(content.Path() / "prefabs/Parts/Loop.prefab", R"(
        {"name": "Loop", "components": [{"type": "Text", "fontSize": "big"}], "children": [{"prefab": "Parts/Loop"}]})");
    // loadAndDescribe has run ProcessState::TearDown since the content path was first set, so it
    // is set again before the next prefab is looked up.
    Engine::Application::SetContentPath(content.Path());
    auto broken = Engine::SceneLoader::LoadSceneText(R"({"objects": [{"prefab": "Parts/Loop", "name": "L"}]})", "Main");
    std::vector<std::string> faults;
    for (const auto& e : broken.Errors) faults.push_back(e.ToString());
    // Faults in a prefab begin with this full file path instead of the scene name "Main", and the
    // place after it uses the prefab's root name, Loop, not the instance's name, L.
    const std::string loop = (content.Path() / "prefabs/Parts/Loop.prefab").string();
    // Finding the self-inclusion ends the recursion but does not hide the wrong field: both faults
    // are reported, each once.
    EXPECT_EQ(faults,
              (std::vector<std::string>{loop + ": Loop: prefab \"Parts/Loop\" includes itself",
                                        loop + ": Loop > Text.fontSize: expected a whole number, found string"}));
    EXPECT_TRUE(Engine::World::Instance().Roots().empty());
}

}  // namespace
