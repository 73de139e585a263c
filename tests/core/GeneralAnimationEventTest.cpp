// An animation's hide event, set up from a scene file.
#include "core/GeneralAnimationEvent.h"

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/ProcessState.h"
#include "engine/SceneLoader.h"
#include "engine/World.h"

namespace {

using OstrelGameCore::Static::GeneralAnimationEvent;

class GeneralAnimationEventTest : public ::testing::Test {
protected:
    void TearDown() override { Engine::ProcessState::TearDown(); }
};

TEST_F(GeneralAnimationEventTest, DisableHidesTheRootOnlyWhenEnabled) {
    // Hides names its own parent as the root. Inert names one too but is switched off, and NoRoot
    // is left without any.
    const char* scene = R"({"objects": [
        {"name": "Effect", "children": [
            {"name": "Hides", "components": [{"type": "GeneralAnimationEvent", "m_root": "Effect"}]}
        ]},
        {"name": "Kept", "children": [
            {"name": "Inert", "components": [{"type": "GeneralAnimationEvent", "m_enable": false, "m_root": "Kept"}]},
            {"name": "NoRoot", "components": [{"type": "GeneralAnimationEvent"}]}
        ]}
    ]})";
    auto result = Engine::SceneLoader::LoadSceneText(scene, "TestScene");
    ASSERT_TRUE(result.Ok());
    auto& world = Engine::World::Instance();
    // One check after both calls is enough, since either of them hiding Kept would leave it
    // inactive.
    world.Find("Kept/Inert")->GetComponent<GeneralAnimationEvent>()->Disable();
    world.Find("Kept/NoRoot")->GetComponent<GeneralAnimationEvent>()->Disable();
    EXPECT_TRUE(world.Find("Kept")->ActiveSelf());

    // Hides doesn't set m_enable in the scene, so this also shows that the event is enabled by
    // default. What gets hidden is the object named by m_root, here the parent.
    world.Find("Effect/Hides")->GetComponent<GeneralAnimationEvent>()->Disable();
    EXPECT_FALSE(world.Find("Effect")->ActiveSelf());
}

}  // namespace
