// The player's actions as the widgets tell them: what was pressed, held, dragged and scrolled, with the handlers
// it called, and nothing of what those handlers press in turn.
#include "engine/PlayerActions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Button.h"
#include "engine/EventTrigger.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/ProcessState.h"
#include "engine/SceneLoader.h"
#include "engine/ScrollRect.h"
#include "engine/TypeBuilder.h"
#include "engine/World.h"

namespace {

// A page whose forward button passes its click on to the plus button, as a tutorial panel does.
class ActionsProbe : public Engine::Component {
    VEXALO_COMPONENT(ActionsProbe, Engine::Component)

public:
    // The first three handlers are empty because the tests look at which handler names are told,
    // not at what the handlers do.
    void Hold() {}
    void Release() {}
    void Add() {}
    // Presses another button while its own press is still being handled, which is the nested case
    // the listener must not hear about.
    void Forward() { Engine::World::Instance().Find("Page/Plus")->GetComponent<Engine::Button>()->OnPointerClick(); }
};

VEXALO_DEFINE_COMPONENT(ActionsProbe, type.Handler("Hold", &ActionsProbe::Hold);
                        type.Handler("Release", &ActionsProbe::Release); type.Handler("Add", &ActionsProbe::Add);
                        type.Handler("Forward", &ActionsProbe::Forward))

class PlayerActionsTest : public ::testing::Test {
protected:
    // Builds the page, then starts listening, so m_told begins with the first action a test makes.
    void SetUp() override {
        auto result = Engine::SceneLoader::LoadSceneText(R"({"objects": [
            {"name": "Page", "components": [{"type": "ActionsProbe"}], "children": [
                {"name": "Plus", "components": [
                    {"type": "Button", "onClick": [{"target": "Page", "handler": "ActionsProbe.Add"}]},
                    {"type": "EventTrigger",
                     "onPointerDown": [{"target": "Page", "handler": "ActionsProbe.Hold"}],
                     "onPointerUp": [{"target": "Page", "handler": "ActionsProbe.Release"}]}]},
                {"name": "Forward", "components": [
                    {"type": "Button", "onClick": [{"target": "Page", "handler": "ActionsProbe.Forward"}]}]},
                {"name": "Tint", "components": [{"type": "Button"}]},
                {"name": "List", "components": [
                    {"type": "RectTransform", "sizeDelta": [100, 100]},
                    {"type": "ScrollRect", "content": "Page/List/Content", "viewport": "Page/List", "vertical": true}],
                 "children": [{"name": "Content", "components": [{"type": "RectTransform", "sizeDelta": [100, 400]}],
                    "children": [{"name": "Row"}, {"name": "Row"}]}]}]}]})",
                                                         "Test");
        // A fatal failure here makes the test framework skip the test body, so no test looks up
        // objects on a page that failed to load.
        ASSERT_TRUE(result.Ok()) << Engine::FormatContentErrors(result.Errors);
        // The listener holds a pointer to this fixture, so it must not be called once the fixture
        // is gone.
        Engine::PlayerActions::SetListener([this](const Engine::PlayerActions::Action& action) {
            // Flattens an action into one line: kind, path, handlers, then movement, as in "down
            // Page/Plus ActionsProbe.Hold" or "move Page/Plus by 5,0".
            std::string told = action.Kind;
            if (action.Object != nullptr) told += " " + action.Object->GetPath();
            for (const std::string& handler : action.Handlers) told += " " + handler;
            // The movement is left out when both parts are zero, so presses and releases carry no
            // "by 0,0". The casts drop fractions, so tests should move by whole units to be told
            // exactly.
            if (action.Delta.x != 0.0f || action.Delta.y != 0.0f) {
                told += " by " + std::to_string(static_cast<int>(action.Delta.x)) + "," +
                        std::to_string(static_cast<int>(action.Delta.y));
            }
            m_told.push_back(told);
        });
    }
    void TearDown() override { Engine::ProcessState::TearDown(); }
    // Dereferences the result of Find, so the path must exist on the page built in SetUp.
    static Engine::GameObject& At(const std::string& path) { return *Engine::World::Instance().Find(path); }

    std::vector<std::string> m_told;
};

TEST_F(PlayerActionsTest, PressesHoldsDragsAndScrollsAreToldWithTheirHandlersButNotWhatTheHandlersPress) {
    auto& plus = *At("Page/Plus").GetComponent<Engine::EventTrigger>();
    // Starts the hold; pointer moves from here until OnPointerUp are told as drags of Page/Plus.
    plus.OnPointerDown();
    Engine::Input::MovePointer({5.0f, 0.0f});
    const Engine::Vector3 at = Engine::Input::MousePosition();
    // Puts the pointer at an absolute place 3 units below the current one. It must be told as the
    // difference, 0,-3, just as a relative move would be.
    Engine::Input::SetPointerPosition({at.x, at.y - 3.0f});
    plus.OnPointerUp();
    plus.GetComponent<Engine::Button>()->OnPointerClick();
    // Once let go, the pointer's moves are no drag.
    Engine::Input::MovePointer({7.0f, 0.0f});
    // The handler clicks Page/Plus in turn, which would add a second "press Page/Plus
    // ActionsProbe.Add" if nested presses were told.
    At("Page/Forward").GetComponent<Engine::Button>()->OnPointerClick();
    // Tint has no onClick bindings, so this click must leave no line.
    At("Page/Tint").GetComponent<Engine::Button>()->OnPointerClick();
    // The content is 400 high in a viewport of 100, so there is room for the list to scroll by 40.
    At("Page/List").GetComponent<Engine::ScrollRect>()->Scroll({0.0f, 40.0f});

    // Compares the complete list, so an extra line fails the test as surely as a missing or
    // misplaced one.
    EXPECT_EQ(m_told, (std::vector<std::string>{
                          "down Page/Plus ActionsProbe.Hold",
                          "move Page/Plus by 5,0",
                          "move Page/Plus by 0,-3",
                          "up Page/Plus ActionsProbe.Release",
                          "press Page/Plus ActionsProbe.Add",
                          "press Page/Forward ActionsProbe.Forward",
                          "scroll Page/List by 0,40",
                      }))
        << "a click that calls nothing is no action, and the forwarded click belongs to the forward button's";
}

TEST_F(PlayerActionsTest, ObjectsSharingAPathAreToldApartByTheirPlaceInSceneOrder) {
    Engine::GameObject& list = At("Page/List/Content");
    const std::vector<Engine::GameObject*> rows = list.GetChildren();
    // Fatal, because the lines below index rows[0] and rows[1].
    ASSERT_EQ(rows.size(), 2u);
    // Both rows have the path Page/List/Content/Row, so only the place, counted from 0, tells them
    // apart.
    EXPECT_EQ(Engine::PlayerActions::PlaceAtPath(*rows[0]), 0);
    EXPECT_EQ(Engine::PlayerActions::PlaceAtPath(*rows[1]), 1);
    EXPECT_EQ(Engine::PlayerActions::AtPath("Page/List/Content/Row", 1), rows[1]);
    // With two rows the last place is 1, so place 2 finds nothing and gives null, not the nearest
    // row.
    EXPECT_EQ(Engine::PlayerActions::AtPath("Page/List/Content/Row", 2), nullptr);
}

}  // namespace
