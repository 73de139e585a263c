// The object pool: copies made once and reused, given back out of sight, and the errors it reports.
#include "core/GameObjectPoolManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/ProcessState.h"
#include "engine/RectTransform.h"
#include "engine/TypeBuilder.h"
#include "engine/World.h"
#include "tests/engine/TemporaryFolder.h"

namespace OstrelGameCore::Static {
namespace {

using Engine::LogLevel;
using Engine::Vector3;
using Engine::Testing::TemporaryFolder;

// The component a list page asks the pool for.
class PoolTestItem : public Engine::Component {
    VEXALO_COMPONENT(PoolTestItem, Engine::Component)
};

VEXALO_DEFINE_COMPONENT(PoolTestItem)

// A component class that the test template does not have.
class PoolTestOther : public Engine::Component {
    VEXALO_COMPONENT(PoolTestOther, Engine::Component)
};

VEXALO_DEFINE_COMPONENT(PoolTestOther)

constexpr const char* ITEM_PATH = "UI/Item";

class GameObjectPoolManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(m_content.Path() / "prefabs" / "UI");
        // The template sits away from the origin, so that a copy handed out again visibly moves back.
        TemporaryFolder::WriteFile(m_content.Path() / "prefabs" / "UI" / "Item.prefab", R"({
            "name": "Item",
            "components": [{"type": "RectTransform", "anchoredPosition": [5, 7]}, {"type": "PoolTestItem"}],
            "children": [{"name": "Label"}]
        })");
        Engine::Application::SetContentPath(m_content.Path());
    }
    void TearDown() override { Engine::ProcessState::TearDown(); }

    static Vector3 PositionOf(const Engine::Component* component) {
        return component->GetTransform().GetLocalPosition();
    }

    TemporaryFolder m_content;
};

TEST_F(GameObjectPoolManagerTest, GivenBackCopyIsMovedAsideAndHandedOutAgainAtTheOrigin) {
    PoolTestItem* first = GameObjectPoolManager::GetUseableObject<PoolTestItem>(ITEM_PATH);
    PoolTestItem* second = GameObjectPoolManager::GetUseableObject<PoolTestItem>(ITEM_PATH);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    for (const PoolTestItem* copy : {first, second}) {
        const Engine::GameObject& object = copy->GetGameObject();
        EXPECT_EQ(object.GetName(), "Item:" + std::to_string(object.GetInstanceID()));
        ASSERT_NE(object.Find("Label"), nullptr);
    }
    EXPECT_EQ(PositionOf(first), Vector3(5, 7, 0));

    GameObjectPoolManager::Recycle(first);
    EXPECT_EQ(PositionOf(first), Vector3(100005, 7, 0));
    EXPECT_TRUE(first->GetGameObject().ActiveSelf());

    EXPECT_EQ(GameObjectPoolManager::GetUseableObject<PoolTestItem>(ITEM_PATH), first);
    EXPECT_EQ(PositionOf(first), Vector3(0, 0, 0));
    // Both copies are out again, so the next request makes a third.
    PoolTestItem* third = GameObjectPoolManager::GetUseableObject<PoolTestItem>(ITEM_PATH);
    EXPECT_NE(third, first);
    EXPECT_NE(third, second);
}

TEST_F(GameObjectPoolManagerTest, CopyDestroyedElsewhereIsNeverHandedOut) {
    PoolTestItem* copy = GameObjectPoolManager::GetUseableObject<PoolTestItem>(ITEM_PATH);
    ASSERT_NE(copy, nullptr);
    const Engine::Ref<PoolTestItem> destroyed(copy);
    GameObjectPoolManager::Recycle(copy);
    Engine::Destroy(&copy->GetGameObject());

    // Still in the scene until the end of the frame, but already on its way out.
    PoolTestItem* replacement = GameObjectPoolManager::GetUseableObject<PoolTestItem>(ITEM_PATH);
    EXPECT_NE(replacement, copy);
    Engine::World::Instance().FlushDestroyed();
    EXPECT_EQ(destroyed.Get(), nullptr);

    GameObjectPoolManager::Recycle(replacement);
    EXPECT_EQ(GameObjectPoolManager::GetUseableObject<PoolTestItem>(ITEM_PATH), replacement);
}

TEST_F(GameObjectPoolManagerTest, MissingTemplateLogsTheLoaderWarningThenThePoolError) {
    for (int call = 0; call < 2; ++call) {
        Engine::LogCapture log;
        EXPECT_EQ(GameObjectPoolManager::GetUseableObject<PoolTestItem>("UI/Missing"), nullptr);
        ASSERT_EQ(log.Entries().size(), 2u);
        EXPECT_EQ(log.Entries()[0].Level, LogLevel::Warning);
        EXPECT_EQ(log.Entries()[0].Message, "Can't find Prefab in UI/Missing, will return null");
        EXPECT_EQ(log.Entries()[1].Level, LogLevel::Error);
        EXPECT_EQ(log.Entries()[1].Message, "Can't find PoolTestItem in UI/Missing, will return null.");
    }

    // A template without the class asked for gives no copy either, and leaves nothing in the scene.
    Engine::LogCapture log;
    EXPECT_EQ(GameObjectPoolManager::GetUseableObject<PoolTestOther>(ITEM_PATH), nullptr);
    EXPECT_TRUE(log.Contains("PoolTestOther", LogLevel::Error));
    Engine::World::Instance().FlushDestroyed();
    EXPECT_TRUE(Engine::World::Instance().Roots().empty());
}

TEST_F(GameObjectPoolManagerTest, GivingBackAnObjectThePoolDidNotMakeChangesNothing) {
    Engine::GameObject* history = Engine::GameObject::Create("History");
    auto* entry = history->AddComponent<PoolTestItem>();
    entry->GetTransform().SetLocalPosition(Vector3(3, 4, 0));
    GameObjectPoolManager::GetUseableObject<PoolTestItem>(ITEM_PATH);

    Engine::LogCapture log;
    GameObjectPoolManager::Recycle(entry);
    GameObjectPoolManager::Recycle(nullptr);
    EXPECT_EQ(log.Count("is not created by GameObjectPoolManager", LogLevel::Error), 2u);
    EXPECT_TRUE(log.Contains(entry->Describe() + " is not created by GameObjectPoolManager", LogLevel::Error));
    EXPECT_EQ(PositionOf(entry), Vector3(3, 4, 0));
}

}  // namespace
}  // namespace OstrelGameCore::Static
