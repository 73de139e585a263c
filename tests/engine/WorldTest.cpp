// The object model's hook order, deferred destruction, weak handles and wait routines.
#include "engine/World.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Barrier.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ProcessState.h"
#include "engine/Routine.h"
#include "engine/Time.h"
#include "engine/TypeBuilder.h"

namespace {

// Filled by HookProbe and RoutineHost and emptied by SetUp before each test. Comparing the whole
// vector checks the order of the entries and also that no extra hook ran.
std::vector<std::string> g_events;

// Records every hook it receives as "name:Hook".
class HookProbe : public Engine::Component {
    VEXALO_COMPONENT(HookProbe, Engine::Component)

public:
    // Read when a hook runs, not when the component is made, so a tag set after AddComponent shows
    // only in the hooks that follow Awake.
    std::string Tag = "probe";
    // Counted rather than pushed to g_events, so the exact comparisons of the log do not depend on
    // how many frames a test steps.
    int Updates = 0;

protected:
    void Awake() override { g_events.push_back(Tag + ":Awake"); }
    void OnEnable() override { g_events.push_back(Tag + ":OnEnable"); }
    void Start() override { g_events.push_back(Tag + ":Start"); }
    void Update() override { ++Updates; }
    void OnDisable() override { g_events.push_back(Tag + ":OnDisable"); }
    void OnDestroy() override { g_events.push_back(Tag + ":OnDestroy"); }
};

VEXALO_DEFINE_COMPONENT(HookProbe, type.Field("tag", &HookProbe::Tag))

// Throws from its update, to show the barrier keeps the frame going.
class ThrowingProbe : public Engine::Component {
    VEXALO_COMPONENT(ThrowingProbe, Engine::Component)

protected:
    // The text reappears at the end of the log line that ExceptionInAHookIsLoggedAndTheFrameGoesOn
    // matches, so the two must change together.
    void Update() override { throw Engine::NotImplementedError("StatusType 9"); }
};

VEXALO_DEFINE_COMPONENT(ThrowingProbe)

// Hosts routines and records their steps with the frame they ran in.
class RoutineHost : public Engine::Component {
    VEXALO_COMPONENT(RoutineHost, Engine::Component)

public:
    // The duration is taken by value, so it lives in the coroutine's own frame for as long as the
    // wait lasts.
    Engine::Routine IEWaitSeconds(double seconds) {
        g_events.push_back("begin@" + std::to_string(Engine::Time::FrameCount()));
        co_await Engine::WaitForSeconds{seconds};
        g_events.push_back("end@" + std::to_string(Engine::Time::FrameCount()));
    }
    // Records nothing before the first wait, so its first entry already tells in which frame
    // NextFrame resumed.
    Engine::Routine IETwoFrames() {
        co_await Engine::NextFrame{};
        g_events.push_back("frame@" + std::to_string(Engine::Time::FrameCount()));
        co_await Engine::NextFrame{};
        g_events.push_back("frame@" + std::to_string(Engine::Time::FrameCount()));
    }
};

VEXALO_DEFINE_COMPONENT(RoutineHost)

// Makes a probe from inside its own update.
class SpawnerProbe : public Engine::Component {
    VEXALO_COMPONENT(SpawnerProbe, Engine::Component)

public:
    HookProbe* Spawned = nullptr;

protected:
    void Update() override {
        // The null check limits this to one probe. A second one made in the next frame would
        // replace the pointer, and the test would read a fresh counter instead of the one it
        // follows.
        if (Spawned == nullptr) Spawned = Engine::GameObject::Create("Late")->AddComponent<HookProbe>();
    }
};

VEXALO_DEFINE_COMPONENT(SpawnerProbe)

class WorldTest : public ::testing::Test {
protected:
    void SetUp() override { g_events.clear(); }
    // The world is one shared instance, so without this the objects and the frame count of one
    // test would carry over into the next.
    void TearDown() override { Engine::ProcessState::TearDown(); }
    Engine::World& World() { return Engine::World::Instance(); }
};

TEST_F(WorldTest, HooksRunInTheFixedOrder) {
    auto* object = Engine::GameObject::Create("Probe");
    auto* probe = object->AddComponent<HookProbe>();
    // Both hooks have run by the time AddComponent returns, before any frame; Start waits for the
    // first Step.
    EXPECT_EQ(g_events, (std::vector<std::string>{"probe:Awake", "probe:OnEnable"}));

    World().Step();
    // The first frame runs Start and Update. Update writes no entry, so Start stays the last one.
    EXPECT_EQ(g_events.back(), "probe:Start");
    EXPECT_EQ(probe->Updates, 1);

    object->SetActive(false);
    World().Step();
    EXPECT_EQ(probe->Updates, 1) << "an inactive object is not updated";
    object->SetActive(true);
    Engine::Destroy(object);
    // The last entry still comes from SetActive(true) above. Showing the object again repeats
    // OnEnable but not Start, which occurs once in the full list below.
    EXPECT_EQ(g_events.back(), "probe:OnEnable") << "destruction waits for the end of the frame";
    World().Step();
    EXPECT_EQ(g_events, (std::vector<std::string>{"probe:Awake", "probe:OnEnable", "probe:Start", "probe:OnDisable",
                                                  "probe:OnEnable", "probe:OnDisable", "probe:OnDestroy"}));
}

TEST_F(WorldTest, InactiveObjectAwakensAtCreationButStartsOnlyWhenShown) {
    auto* parent = Engine::GameObject::Create("Parent");
    // Hidden before the child exists, so the child is inactive from its creation although its own
    // active state is never touched.
    parent->SetActive(false);
    auto* child = Engine::GameObject::Create("Child", parent);
    child->AddComponent<HookProbe>()->Tag = "child";
    World().Step();
    EXPECT_EQ(g_events, (std::vector<std::string>{"probe:Awake"})) << "the tag is set after Awake";
    parent->SetActive(true);
    World().Step();
    EXPECT_EQ(g_events, (std::vector<std::string>{"probe:Awake", "child:OnEnable", "child:Start"}));
}

TEST_F(WorldTest, ComponentAddedDuringUpdateIsUpdatedFromTheNextFrame) {
    auto* spawner = Engine::GameObject::Create("Spawner")->AddComponent<SpawnerProbe>();
    World().Step();
    ASSERT_NE(spawner->Spawned, nullptr);
    // The probe was made while the first frame's updates were running, so that frame does not
    // update it.
    EXPECT_EQ(spawner->Spawned->Updates, 0);
    World().Step();
    EXPECT_EQ(spawner->Spawned->Updates, 1);
}

TEST_F(WorldTest, RefReadsNullOnceDestructionTakesEffect) {
    auto* object = Engine::GameObject::Create("Gone");
    auto* probe = object->AddComponent<HookProbe>();
    Engine::Ref<HookProbe> ref(probe);
    Engine::Ref<Engine::GameObject> objectRef(object);
    // Only the object is destroyed, yet the handle to its component must turn null along with the
    // handle to the object.
    Engine::Destroy(object);
    EXPECT_TRUE(ref) << "still there until the end of the frame";
    World().Step();
    EXPECT_FALSE(ref);
    EXPECT_FALSE(objectRef);
    EXPECT_EQ(World().Find("Gone"), nullptr);
}

TEST_F(WorldTest, ExceptionInAHookIsLoggedAndTheFrameGoesOn) {
    Engine::LogCapture log;
    Engine::GameObject::Create("Bad")->AddComponent<ThrowingProbe>();
    auto* good = Engine::GameObject::Create("Good")->AddComponent<HookProbe>();
    World().Step();
    World().Step();
    EXPECT_EQ(good->Updates, 2);
    // Two steps give two entries: a component that throws is not switched off and fails again in
    // the next frame. The message names the hook, the type and the object.
    EXPECT_EQ(log.Count("Exception in Update of ThrowingProbe on 'Bad': StatusType 9", Engine::LogLevel::Error), 2u);
}

TEST_F(WorldTest, WaitsCountFrameTime) {
    // 0.1 s at 60 frames a second is six frames; 0.5 s at 0.2 s frames is three.
    struct Case {
        float frame;
        double seconds;
        std::string end;
    };
    // The wait begins in frame 1. In the first case six frames of 1/60 s make 0.1 s, so it ends in
    // frame 7; in the second 0.5 / 0.2 = 2.5 is rounded up to three frames, so it ends in frame 4.
    for (const Case& c : {Case{1.0f / 60.0f, 0.1, "end@7"}, Case{0.2f, 0.5, "end@4"}}) {
        g_events.clear();
        auto* host = Engine::GameObject::Create("Host")->AddComponent<RoutineHost>();
        World().Tick(c.frame);  // frame 1: the routine starts inside it
        host->StartCoroutine(host->IEWaitSeconds(c.seconds));
        // These ticks are frames 2 to 11, well past the later end in frame 7, so an end recorded
        // twice would also show.
        for (int i = 0; i < 10; ++i) World().Tick(c.frame);
        EXPECT_EQ(g_events, (std::vector<std::string>{"begin@1", c.end})) << c.seconds;
        // Both cases expect "begin@1", so the frame count has to start over between them. The
        // fixture calls the same teardown once more after the last case.
        Engine::ProcessState::TearDown();
    }
}

TEST_F(WorldTest, NextFrameResumesOncePerFrameAndRoutinesEndWithTheirHost) {
    auto* host = Engine::GameObject::Create("Host")->AddComponent<RoutineHost>();
    host->StartCoroutine(host->IETwoFrames());
    World().Step();
    World().Step();
    EXPECT_EQ(g_events, (std::vector<std::string>{"frame@1", "frame@2"}));

    g_events.clear();
    host->StartCoroutine(host->IEWaitSeconds(10));
    // A count of one also shows that the finished IETwoFrames is no longer held.
    EXPECT_EQ(World().RoutineCount(), 1u);
    // The 10 s wait is far from over after one more step, so the count can drop to zero only
    // because the host is gone.
    Engine::Destroy(&host->GetGameObject());
    World().Step();
    EXPECT_EQ(World().RoutineCount(), 0u);
}

}  // namespace
