// Loading scenes from JSON: creation hooks in file order after every field is set, references by path, and
// every fault of a file reported at once with nothing of the file left behind.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Button.h"
#include "engine/ProcessState.h"
#include "engine/SceneLoader.h"
#include "engine/Text.h"
#include "engine/TypeBuilder.h"
#include "engine/World.h"

namespace {

std::vector<std::string> g_awake;

// Records, at creation, its label and what its reference points at.
class LoadProbe : public Engine::Component {
    VEXALO_COMPONENT(LoadProbe, Engine::Component)

public:
    std::string Label;
    Engine::Ref<Engine::Text> Target;
    int Clicks = 0;
    int LastArgument = 0;
    void Button_Click() { ++Clicks; }
    void Button_Select(int index) { LastArgument = index; }

protected:
    void Awake() override { g_awake.push_back(Label + "->" + (Target ? Target->GetText() : std::string("none"))); }
};

VEXALO_DEFINE_COMPONENT(LoadProbe,
    type.Field("label", &LoadProbe::Label);
    type.Field("target", &LoadProbe::Target);
    type.Handler("Button_Click", &LoadProbe::Button_Click);
    type.Handler("Button_Select", &LoadProbe::Button_Select))

class SceneLoaderTest : public ::testing::Test {
protected:
    void SetUp() override { g_awake.clear(); }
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
    ASSERT_TRUE(result.Ok()) << Engine::FormatContentErrors(result.Errors);
    EXPECT_EQ(g_awake, (std::vector<std::string>{"a->hello", "inner->none"}));
    EXPECT_FALSE(Engine::World::Instance().Find("B/Inner")->ActiveSelf());
}

TEST_F(SceneLoaderTest, ButtonsCallTheirBoundHandlers) {
    auto result = Engine::SceneLoader::LoadSceneText(R"({"objects": [
        {"name": "Page", "components": [{"type": "LoadProbe"}], "children": [
            {"name": "Go", "components": [{"type": "Button", "onClick": [
                {"target": "Page", "handler": "LoadProbe.Button_Click"},
                {"target": "Page", "handler": "LoadProbe.Button_Select", "argument": 3}]}]}]}]})",
                                                     "Test");
    ASSERT_TRUE(result.Ok()) << Engine::FormatContentErrors(result.Errors);
    auto* probe = Engine::World::Instance().Find("Page")->GetComponent<LoadProbe>();
    auto* button = Engine::World::Instance().Find("Page/Go")->GetComponent<Engine::Button>();
    button->OnPointerClick();
    EXPECT_EQ(probe->Clicks, 1);
    EXPECT_EQ(probe->LastArgument, 3);
    button->SetInteractable(false);
    button->OnPointerClick();
    EXPECT_EQ(probe->Clicks, 1) << "a button that is not interactable calls nothing";
}

TEST_F(SceneLoaderTest, StableIdsRepeatAcrossLoads) {
    const std::string scene = R"({"objects": [{"name": "Mail", "components": [{"type": "LoadProbe"}]}]})";
    ASSERT_TRUE(Engine::SceneLoader::LoadSceneText(scene, "Main").Ok());
    int first = Engine::World::Instance().Find("Mail")->GetComponent<LoadProbe>()->GetInstanceID();
    Engine::ProcessState::TearDown();
    ASSERT_TRUE(Engine::SceneLoader::LoadSceneText(scene, "Main").Ok());
    EXPECT_EQ(Engine::World::Instance().Find("Mail")->GetComponent<LoadProbe>()->GetInstanceID(), first)
        << "a saved run names a scene component by its id in a later launch";
}

TEST_F(SceneLoaderTest, EveryFaultIsReportedWithItsPlaceAndNothingIsStarted) {
    struct Case {
        const char* name;
        const char* scene;
        std::vector<std::string> faults;
    };
    const Case cases[] = {
        {"malformed", R"({"objects": [)", {"Test: not valid JSON"}},
        {"unknown type", R"({"objects": [{"name": "A", "components": [{"type": "Nope"}]}]})",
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
    };
    for (const Case& c : cases) {
        auto result = Engine::SceneLoader::LoadSceneText(c.scene, "Test");
        std::vector<std::string> faults;
        for (const auto& e : result.Errors) faults.push_back(e.ToString());
        EXPECT_EQ(faults, c.faults) << c.name;
        EXPECT_TRUE(Engine::World::Instance().Roots().empty()) << c.name;
        EXPECT_TRUE(g_awake.empty()) << c.name;
    }
}

}  // namespace
