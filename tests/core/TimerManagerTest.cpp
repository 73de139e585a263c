// One-shot timers: when they fire against frame time, ids, timers made by timers, and the single driver.
#include "core/TimerManager.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ProcessState.h"
#include "engine/World.h"

namespace {

using OstrelGameCore::Static::TimerManager;

class TimerManagerTest : public ::testing::Test {
protected:
    void TearDown() override { Engine::ProcessState::TearDown(); }

    // Runs frames of 0.2 s, noting the current frame number where the timers look it up.
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            ++m_frame;
            Engine::World::Instance().Tick(0.2f);
        }
    }

    static std::vector<Engine::GameObject*> ObjectsNamed(const std::string& name) {
        std::vector<Engine::GameObject*> found;
        for (auto* object : Engine::World::Instance().Objects()) {
            if (object->GetName() == name) found.push_back(object);
        }
        return found;
    }

    int m_frame = 0;
};

TEST_F(TimerManagerTest, ATimerFiresInTheFirstFrameThatReachesItsTime) {
    struct Case {
        float time;
        int frame;
    };
    // With frames of 0.2 s; a timer given no time fires in the next frame rather than never.
    // Frames that add up to the time exactly count as reaching it, float rounding notwithstanding.
    for (Case c : {Case{0.5f, 3}, Case{0.4f, 2}, Case{0.2f, 1}, Case{0.1f, 1}, Case{0.0f, 1}, Case{0.6f, 3},
                   Case{1.0f, 5}, Case{0.21f, 2}}) {
        m_frame = 0;
        std::vector<int> firedIn;
        TimerManager::Schedule(c.time, [&] { firedIn.push_back(m_frame); });
        Frames(6);
        EXPECT_EQ(firedIn, std::vector<int>{c.frame}) << "time " << c.time;
        EXPECT_EQ(TimerManager::PendingCount(), 0u);
    }
}

TEST_F(TimerManagerTest, IdsCountFromOneAndTheDriverIsMadeOnceAndKept) {
    EXPECT_EQ(TimerManager::Schedule(1.0f, nullptr), 1);
    EXPECT_EQ(TimerManager::Schedule(1.0f, nullptr), 2);
    auto drivers = ObjectsNamed("[TimerManager]");
    ASSERT_EQ(drivers.size(), 1u);
    EXPECT_TRUE(drivers[0]->KeepsOnLoad());
    EXPECT_NE(drivers[0]->GetComponent<TimerManager>(), nullptr);

    // A timer with no callback simply goes away; ids are not reused after timers fire.
    Frames(5);
    EXPECT_EQ(TimerManager::PendingCount(), 0u);
    EXPECT_EQ(TimerManager::Schedule(1.0f, nullptr), 3);
    EXPECT_EQ(ObjectsNamed("[TimerManager]").size(), 1u);

    // Timers survive a scene change with their driver.
    bool fired = false;
    TimerManager::Schedule(0.2f, [&] { fired = true; });
    Engine::World::Instance().UnloadScene();
    Frames(1);
    EXPECT_TRUE(fired);

    Engine::ProcessState::TearDown();
    EXPECT_EQ(TimerManager::Schedule(1.0f, nullptr), 1);
}

TEST_F(TimerManagerTest, TimersDueInTheSameFrameAllFireInOrderAndAreGone) {
    std::vector<std::string> fired;
    TimerManager::Schedule(0.5f, [&] { fired.push_back("late"); });
    TimerManager::Schedule(0.3f, [&] { fired.push_back("a"); });
    TimerManager::Schedule(0.4f, [&] { fired.push_back("b"); });
    Frames(2);
    EXPECT_EQ(fired, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(TimerManager::PendingCount(), 1u);
    Frames(1);
    EXPECT_EQ(fired, (std::vector<std::string>{"a", "b", "late"}));
    Frames(3);
    EXPECT_EQ(fired.size(), 3u);
}

TEST_F(TimerManagerTest, ATimerScheduledByACallbackStartsCountingNextFrame) {
    std::vector<int> firedIn;
    TimerManager::Schedule(0.2f, [&] {
        firedIn.push_back(m_frame);
        TimerManager::Schedule(0.1f, [&] { firedIn.push_back(m_frame); });
    });
    Frames(3);
    EXPECT_EQ(firedIn, (std::vector<int>{1, 2}));
}

TEST_F(TimerManagerTest, ASecondManagerRemovesItselfSoTimersCountOnce) {
    std::vector<int> firedIn;
    TimerManager::Schedule(0.4f, [&] { firedIn.push_back(m_frame); });
    Engine::GameObject* extra = Engine::GameObject::Create("Extra");
    extra->AddComponent<TimerManager>();
    Frames(1);
    EXPECT_TRUE(ObjectsNamed("Extra").empty());
    Frames(2);
    EXPECT_EQ(firedIn, std::vector<int>{2});
}

TEST_F(TimerManagerTest, AFailingCallbackStopsNeitherTheOthersNorFiresAgain) {
    int calls = 0;
    std::vector<std::string> fired;
    TimerManager::Schedule(0.2f, [&] {
        ++calls;
        throw std::runtime_error("callback failed");
    });
    TimerManager::Schedule(0.2f, [&] { fired.push_back("next"); });
    Engine::LogCapture capture;
    Frames(3);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(fired, std::vector<std::string>{"next"});
    EXPECT_TRUE(capture.Contains("callback failed", Engine::LogLevel::Error));
    EXPECT_EQ(TimerManager::PendingCount(), 0u);
}

}  // namespace
