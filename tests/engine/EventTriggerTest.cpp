// Widgets that act while held: handlers on the pointer's press and release, and the pointer's canvas position.
#include "engine/EventTrigger.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Button.h"
#include "engine/Input.h"
#include "engine/ProcessState.h"
#include "engine/SceneLoader.h"
#include "engine/TypeBuilder.h"
#include "engine/World.h"

namespace {

// Records what the pointer did to it, in order.
class HoldProbe : public Engine::Component {
    VEXALO_COMPONENT(HoldProbe, Engine::Component)

public:
    // All three handlers append to this one list, so comparing it checks the order across handlers
    // as well as the calls themselves.
    std::vector<std::string> Calls;
    void Hold(int step) { Calls.push_back("hold " + std::to_string(step)); }
    void Release() { Calls.push_back("release"); }
    void Button_Click() { Calls.push_back("click"); }
};

// The names given here are the ones the scene text binds to, as in "HoldProbe.Hold", so a rename
// must be made in both places.
VEXALO_DEFINE_COMPONENT(HoldProbe, type.Handler("Hold", &HoldProbe::Hold); type.Handler("Release", &HoldProbe::Release);
                        type.Handler("Button_Click", &HoldProbe::Button_Click))

class EventTriggerTest : public ::testing::Test {
protected:
    // The World and the pointer position are shared by the whole process, so each test clears them
    // for the next.
    void TearDown() override { Engine::ProcessState::TearDown(); }

    // Loads a page with a plus button: a trigger holding with step 100 and releasing, beside a button's click.
    HoldProbe& LoadPlusButton() {
        // The argument 100 reaches Hold as its int step, which the probe records as "hold 100".
        auto result = Engine::SceneLoader::LoadSceneText(R"({"objects": [
            {"name": "Page", "components": [{"type": "HoldProbe"}], "children": [
                {"name": "Plus", "components": [
                    {"type": "Button", "onClick": [{"target": "Page", "handler": "HoldProbe.Button_Click"}]},
                    {"type": "EventTrigger",
                     "onPointerDown": [{"target": "Page", "handler": "HoldProbe.Hold", "argument": 100}],
                     "onPointerUp": [{"target": "Page", "handler": "HoldProbe.Release"}]}]}]}]})",
                                                         "Test");
        // EXPECT and not ASSERT, because ASSERT returns without a value and this function must
        // return a reference.
        EXPECT_TRUE(result.Ok()) << Engine::FormatContentErrors(result.Errors);
        return *Engine::World::Instance().Find("Page")->GetComponent<HoldProbe>();
    }
    // Looks the trigger up by its path from the root, so it needs LoadPlusButton to have run
    // first.
    static Engine::EventTrigger& Trigger() {
        return *Engine::World::Instance().Find("Page/Plus")->GetComponent<Engine::EventTrigger>();
    }
};

TEST_F(EventTriggerTest, APressAndAReleaseCallTheirOwnHandlersAndTheClickStaysTheButtons) {
    HoldProbe& probe = LoadPlusButton();
    Engine::EventTrigger& trigger = Trigger();
    auto* button = trigger.GetComponent<Engine::Button>();
    trigger.OnPointerDown();
    trigger.OnPointerUp();
    // The trigger gets a click too, yet a single "click" is expected in the list: it must come
    // from the button's own call on the next line.
    trigger.OnPointerClick();
    button->OnPointerClick();
    EXPECT_EQ(probe.Calls, (std::vector<std::string>{"hold 100", "release", "click"}));
    EXPECT_TRUE(trigger.Binds("HoldProbe", "Hold"));
    EXPECT_TRUE(trigger.Binds("HoldProbe", "Release"));
    // Button_Click is bound on the same object, but by the Button, so the trigger must not claim
    // it.
    EXPECT_FALSE(trigger.Binds("HoldProbe", "Button_Click"));
}

TEST_F(EventTriggerTest, AHiddenTriggerTakesNoPressButAHoldAlwaysEndsOnRelease) {
    HoldProbe& probe = LoadPlusButton();
    Engine::EventTrigger& trigger = Trigger();
    trigger.OnPointerDown();
    // Hidden between press and release, so that the hold is already running when the trigger stops
    // being interactable.
    trigger.GetGameObject().SetActive(false);
    EXPECT_FALSE(trigger.IsInteractable());
    // This release must still reach the probe, or the hold would go on with nothing to end it. The
    // press after it must add nothing, which leaves two calls.
    trigger.OnPointerUp();
    trigger.OnPointerDown();
    EXPECT_EQ(probe.Calls, (std::vector<std::string>{"hold 100", "release"}));
}

TEST_F(EventTriggerTest, ABindingToNoHandlerIsAContentFaultWithItsPlace) {
    // Both bindings name a real object and component, so only the handler part is at fault: Hold
    // takes an int but is given no argument, and Squeeze was not registered by the probe.
    auto faults = Engine::SceneLoader::Check(nlohmann::json::parse(R"({"objects": [
        {"name": "A", "components": [{"type": "HoldProbe"}, {"type": "EventTrigger",
            "onPointerDown": [{"target": "A", "handler": "HoldProbe.Hold"}],
            "onPointerUp": [{"target": "A", "handler": "HoldProbe.Squeeze"}]}]}]})"),
                                             "Test", false)
                      .Errors;
    std::vector<std::string> shown;
    for (const auto& f : faults) shown.push_back(f.ToString());
    // Comparing the whole list fixes the order too, and shows that the first fault does not stop
    // the check from finding the second.
    EXPECT_EQ(shown,
              (std::vector<std::string>{
                  "Test: A > EventTrigger.onPointerDown[0]: handler HoldProbe.Hold needs an argument of type int",
                  "Test: A > EventTrigger.onPointerUp[0]: HoldProbe has no handler \"Squeeze\""}));
}

TEST_F(EventTriggerTest, ThePointerIsPutAndMovedInCanvasUnitsAndAFreshProcessCentresIt) {
    Engine::Input::SetPointerPosition({-120.0f, 300.0f});
    // Moves add to the position set before: -120 + 40.5 is -79.5 and 300 - 10 is 290. Floats hold
    // these values exactly, so plain equality is enough.
    Engine::Input::MovePointer({40.5f, -10.0f});
    EXPECT_EQ(Engine::Input::MousePosition(), (Engine::Vector3{-79.5f, 290.0f, 0.0f}));
    Engine::ProcessState::TearDown();
    EXPECT_EQ(Engine::Input::MousePosition(), (Engine::Vector3{0.0f, 0.0f, 0.0f}));
}

}  // namespace
