// An object's shown state is kept between frames: every change of an active flag or a parent above it must be
// seen at once, by the object's own answer and by the update pass.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/ProcessState.h"
#include "engine/RectTransform.h"
#include "engine/TypeBuilder.h"
#include "engine/World.h"

namespace {

// Counts its updates; optionally does something to the tree from inside its update.
class TickCounter : public Engine::Component {
    VEXALO_COMPONENT(TickCounter, Engine::Component)

public:
    int Updates = 0;
    std::function<void()> OnTick;

protected:
    void Update() override {
        ++Updates;
        if (OnTick) OnTick();
    }
};

VEXALO_DEFINE_COMPONENT(TickCounter)

// Has no update of its own: its per-frame work comes from the class it derives from.
class InheritedTicks : public TickCounter {
    VEXALO_COMPONENT(InheritedTicks, TickCounter)
};

VEXALO_DEFINE_COMPONENT(InheritedTicks)

class ShownStateTest : public ::testing::Test {
protected:
    // Root/Parent/Leaf, each active, with a started counter on the leaf.
    void SetUp() override {
        m_root = Engine::GameObject::Create("Root");
        m_parent = Engine::GameObject::Create("Parent", m_root);
        m_leaf = Engine::GameObject::Create("Leaf", m_parent);
        m_counter = m_leaf->AddComponent<TickCounter>();
        Engine::World::Instance().Step();
        ASSERT_EQ(m_counter->Updates, 1);
        ASSERT_TRUE(m_leaf->ActiveInHierarchy());
    }
    void TearDown() override { Engine::ProcessState::TearDown(); }

    // Whether one more frame updates the leaf's counter.
    bool UpdatedNextFrame() {
        int before = m_counter->Updates;
        Engine::World::Instance().Step();
        return m_counter->Updates == before + 1;
    }

    Engine::GameObject* m_root = nullptr;
    Engine::GameObject* m_parent = nullptr;
    Engine::GameObject* m_leaf = nullptr;
    TickCounter* m_counter = nullptr;
};

TEST_F(ShownStateTest, EveryChangeAboveAnObjectIsSeenAtOnce) {
    struct Case {
        const char* change;
        std::function<void()> hide;
        std::function<void()> show;
    };
    const std::vector<Case> cases = {
        {"the root is switched off and on", [this] { m_root->SetActive(false); }, [this] { m_root->SetActive(true); }},
        {"the parent is switched off and on", [this] { m_parent->SetActive(false); },
         [this] { m_parent->SetActive(true); }},
        {"a loader sets the parent's flag", [this] { m_parent->SetActiveSilently(false); },
         [this] { m_parent->SetActiveSilently(true); }},
        {"the leaf moves under an inactive object and back",
         [this] {
             auto* hidden = Engine::GameObject::Create("Hidden");
             hidden->SetActive(false);
             m_leaf->GetTransform().SetParent(&hidden->GetTransform());
         },
         [this] { m_leaf->GetTransform().SetParent(&m_parent->GetTransform()); }},
        {"the parent moves under an inactive object, then becomes a root",
         [this] {
             auto* hidden = Engine::GameObject::Create("Hidden");
             hidden->SetActive(false);
             m_parent->GetTransform().SetParent(&hidden->GetTransform());
         },
         [this] { m_parent->GetTransform().SetParent(nullptr); }},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(m_leaf->ActiveInHierarchy()) << c.change;
        c.hide();
        EXPECT_FALSE(m_leaf->ActiveInHierarchy()) << c.change;
        EXPECT_FALSE(m_counter->IsActiveAndEnabled()) << c.change;
        EXPECT_FALSE(UpdatedNextFrame()) << c.change << ": a hidden object is not updated";
        c.show();
        EXPECT_TRUE(m_leaf->ActiveInHierarchy()) << c.change;
        EXPECT_TRUE(UpdatedNextFrame()) << c.change << ": shown again, it is updated again";
    }
}

TEST_F(ShownStateTest, AnObjectShownOrHiddenDuringTheUpdatePassIsUpdatedAsItIsWhenItsTurnComes) {
    // The switch is made before the target in order of creation, so the target's turn comes after each change.
    auto* switcher = Engine::GameObject::Create("Switcher")->AddComponent<TickCounter>();
    auto* holder = Engine::GameObject::Create("Holder");
    auto* target = Engine::GameObject::Create("Target", holder)->AddComponent<TickCounter>();
    Engine::World::Instance().Step();
    ASSERT_EQ(target->Updates, 1);

    switcher->OnTick = [holder] { holder->SetActive(false); };
    Engine::World::Instance().Step();
    EXPECT_EQ(target->Updates, 1) << "hidden earlier in the same pass";
    switcher->OnTick = [holder] { holder->SetActive(true); };
    Engine::World::Instance().Step();
    EXPECT_EQ(target->Updates, 2) << "shown again earlier in the same pass";
    switcher->OnTick = [target] { target->SetEnabled(false); };
    Engine::World::Instance().Step();
    EXPECT_EQ(target->Updates, 2) << "disabled earlier in the same pass";
    switcher->OnTick = [target] { target->SetEnabled(true); };
    Engine::World::Instance().Step();
    EXPECT_EQ(target->Updates, 3) << "enabled again earlier in the same pass";
}

TEST_F(ShownStateTest, PerFrameWorkIsInheritedFromTheBaseClass) {
    auto* inherited = Engine::GameObject::Create("Inherited")->AddComponent<InheritedTicks>();
    Engine::World::Instance().Step();
    Engine::World::Instance().Step();
    EXPECT_EQ(inherited->Updates, 2) << "a class that only inherits Update is still updated every frame";
}

}  // namespace
