// The shared routine host: made once on first use, kept across scene loads, and alone of its kind.
#include "core/GeneralCoroutineRunner.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/GameObject.h"
#include "engine/ProcessState.h"
#include "engine/Routine.h"
#include "engine/World.h"

namespace {

using OstrelGameCore::Static::GeneralCoroutineRunner;

// Counts the frames a routine hosted elsewhere has waited through.
Engine::Routine IECountFrames(int* steps) {
    // The loop has no end of its own, so the counter behind the pointer must stay alive for as
    // long as the routine is ticked. The count rises after a wait, not before it: starting adds
    // nothing, and two ticks give 2.
    for (;;) {
        co_await Engine::NextFrame{};
        ++*steps;
    }
}

class GeneralCoroutineRunnerTest : public ::testing::Test {
protected:
    void TearDown() override { Engine::ProcessState::TearDown(); }

    static int ObjectsNamed(const std::string& name) {
        int count = 0;
        for (auto* object : Engine::World::Instance().Objects()) count += object->GetName() == name;
        return count;
    }
};

TEST_F(GeneralCoroutineRunnerTest, InstanceIsMadeOnceKeptAcrossScenesAndHostsRoutines) {
    GeneralCoroutineRunner* runner = GeneralCoroutineRunner::Instance();
    ASSERT_NE(runner, nullptr);
    EXPECT_EQ(GeneralCoroutineRunner::Instance(), runner);
    EXPECT_EQ(runner->GetGameObject().GetName(), "[General Coroutine Runner]");
    EXPECT_EQ(ObjectsNamed("[General Coroutine Runner]"), 1);

    int steps = 0;
    // The routine starts before the scene is unloaded, so reaching 2 steps shows that the runner
    // survives and that its routine goes on running.
    runner->StartCoroutine(IECountFrames(&steps));
    Engine::World::Instance().UnloadScene();
    Engine::World::Instance().Tick(0.2f);
    Engine::World::Instance().Tick(0.2f);
    EXPECT_EQ(steps, 2);
    EXPECT_EQ(GeneralCoroutineRunner::Instance(), runner);
}

TEST_F(GeneralCoroutineRunnerTest, ALaterRunnerRemovesItsOwnObject) {
    GeneralCoroutineRunner* runner = GeneralCoroutineRunner::Instance();
    // The extra runner takes its whole object with it, and the tick gives that removal a frame to
    // finish before the objects are counted.
    Engine::GameObject::Create("Extra")->AddComponent<GeneralCoroutineRunner>();
    Engine::World::Instance().Tick(0.2f);
    EXPECT_EQ(ObjectsNamed("Extra"), 0);
    EXPECT_EQ(GeneralCoroutineRunner::Instance(), runner);

    // Once the runner is gone, the next use makes another.
    Engine::Destroy(&runner->GetGameObject());
    // Destroyed objects stay in the world until the flush. Without it the old runner's object
    // could still be counted beside the new one.
    Engine::World::Instance().FlushDestroyed();
    GeneralCoroutineRunner* next = GeneralCoroutineRunner::Instance();
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(ObjectsNamed("[General Coroutine Runner]"), 1);
}

}  // namespace
