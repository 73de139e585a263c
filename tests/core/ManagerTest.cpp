// The view registry: registration order, refused duplicates, lookups by exact class, by base and by id.
#include "core/Manager.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/UIView.h"
#include "core/View.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ProcessState.h"
#include "engine/SceneLoader.h"
#include "engine/TypeBuilder.h"
#include "engine/World.h"

namespace {

using Engine::LogCapture;
using Engine::LogLevel;
using OstrelGameCore::Interface::Manager;
using OstrelGameCore::Interface::UIView;
using OstrelGameCore::Interface::View;

// A plain registered component; records what the registry held when its own creation work ran.
class TestRegistryView : public View {
    VEXALO_COMPONENT(TestRegistryView, View)

public:
    std::size_t ViewsSeenAtAwake = 0;

protected:
    void OnViewAwake() override { ViewsSeenAtAwake = Manager::GetViews<View>().size(); }
};

VEXALO_DEFINE_COMPONENT(TestRegistryView)

// The common message window.
class TestMessagePage : public UIView {
    VEXALO_COMPONENT(TestMessagePage, UIView)

public:
    bool IsEnabled() const override { return m_shown; }
    void EnablePage(Manager*, bool enable) override { m_shown = enable; }

private:
    bool m_shown = false;
};

VEXALO_DEFINE_COMPONENT(TestMessagePage)

// The milestone message window, a kind of common message window.
class TestMilestoneMessagePage : public TestMessagePage {
    VEXALO_COMPONENT(TestMilestoneMessagePage, TestMessagePage)
};

VEXALO_DEFINE_COMPONENT(TestMilestoneMessagePage)

// A page of an unrelated class.
class TestOtherPage : public UIView {
    VEXALO_COMPONENT(TestOtherPage, UIView)

public:
    bool IsEnabled() const override { return false; }
    void EnablePage(Manager*, bool) override {}
};

VEXALO_DEFINE_COMPONENT(TestOtherPage)

class ManagerTest : public ::testing::Test {
protected:
    void TearDown() override { Engine::ProcessState::TearDown(); }

    template <class T>
    static T* Make(const char* name) {
        return Engine::GameObject::Create(name)->AddComponent<T>();
    }

    static void DestroyNow(Engine::Component* component) {
        Engine::Destroy(&component->GetGameObject());
        Engine::World::Instance().FlushDestroyed();
    }
};

TEST_F(ManagerTest, ViewsEnterInCreationOrderAndLeaveWhenDestroyed) {
    auto* first = Make<TestRegistryView>("First");
    auto* page = Make<TestMessagePage>("Page");
    auto* last = Make<TestRegistryView>("Last");

    EXPECT_EQ(Manager::GetViews<View>(), (std::vector<View*>{first, page, last}));
    EXPECT_EQ(Manager::GetViews<TestRegistryView>(), (std::vector<TestRegistryView*>{first, last}));
    EXPECT_EQ(Manager::GetPage<TestMessagePage>(), page);
    // A view's own creation work runs once it is already registered.
    EXPECT_EQ(first->ViewsSeenAtAwake, 1u);

    LogCapture capture;
    DestroyNow(page);
    EXPECT_EQ(Manager::GetPage<TestMessagePage>(), nullptr);
    EXPECT_EQ(Manager::GetViews<View>(), (std::vector<View*>{first, last}));
    EXPECT_TRUE(capture.Entries().empty());

    // The tables belong to the process state: a teardown leaves them empty.
    Engine::ProcessState::TearDown();
    EXPECT_TRUE(Manager::GetViews<View>().empty());
}

TEST_F(ManagerTest, RegisteringTwiceOrUnregisteringAStrangerLogsAndChangesNothing) {
    auto* view = Make<TestRegistryView>("View");
    auto* page = Make<TestMessagePage>("Page");

    LogCapture capture;
    Manager::RegisterView(view);
    Manager::RegisterView(page);
    EXPECT_TRUE(capture.Contains("TestRegistryView was registered", LogLevel::Error));
    EXPECT_TRUE(capture.Contains("TestMessagePage was registered", LogLevel::Error));
    EXPECT_EQ(Manager::GetViews<View>(), (std::vector<View*>{view, page}));

    Manager::UnregisterView(view);
    Manager::UnregisterView(view);
    EXPECT_EQ(capture.Count("TestRegistryView was not registered but is trying to unregister", LogLevel::Error), 1u);
    EXPECT_EQ(Manager::GetViews<View>(), (std::vector<View*>{page}));
}

TEST_F(ManagerTest, ASecondPageOfAClassIsRefusedAndTheFirstStays) {
    auto* first = Make<TestOtherPage>("First");
    LogCapture capture;
    auto* second = Make<TestOtherPage>("Second");
    EXPECT_TRUE(
        capture.Contains("Page TestOtherPage was registered but is trying to register ui page", LogLevel::Error));
    EXPECT_EQ(Manager::GetPage<TestOtherPage>(), first);
    EXPECT_EQ(Manager::GetViews<TestOtherPage>(), (std::vector<TestOtherPage*>{first}));

    // The refused page was never entered, so its destruction must not take the first page's entry with it.
    DestroyNow(second);
    EXPECT_TRUE(capture.Contains("TestOtherPage was not registered but is trying to unregister", LogLevel::Error));
    EXPECT_EQ(Manager::GetPage<TestOtherPage>(), first);
}

TEST_F(ManagerTest, PagesAreFoundByTheirOwnClassOnly) {
    auto* milestone = Make<TestMilestoneMessagePage>("Milestone");
    // Only the derived page so far: it is not a page of the base class.
    EXPECT_EQ(Manager::GetPage<TestMessagePage>(), nullptr);

    // Not a second page of the same class either: both are accepted.
    LogCapture capture;
    auto* common = Make<TestMessagePage>("Common");
    EXPECT_TRUE(capture.Entries().empty());
    EXPECT_EQ(Manager::GetPage<TestMessagePage>(), common);
    EXPECT_EQ(Manager::GetPage<TestMilestoneMessagePage>(), milestone);
    EXPECT_EQ(Manager::GetViews<TestMessagePage>(), (std::vector<TestMessagePage*>{milestone, common}));
    EXPECT_EQ(Manager::GetViews<UIView>().size(), 2u);
    EXPECT_TRUE(Manager::GetViews<TestOtherPage>().empty());
}

TEST_F(ManagerTest, GetViewMatchesTheIdAndTheClass) {
    auto* view = Make<TestRegistryView>("View");
    auto* page = Make<TestMessagePage>("Page");

    EXPECT_EQ(Manager::GetView<TestRegistryView>(view->GetInstanceID()), view);
    EXPECT_EQ(Manager::GetView<View>(page->GetInstanceID()), page);
    EXPECT_EQ(Manager::GetView<TestMessagePage>(view->GetInstanceID()), nullptr);
    EXPECT_EQ(Manager::GetView<View>(view->GetGameObject().GetInstanceID()), nullptr);

    const int id = view->GetInstanceID();
    DestroyNow(view);
    EXPECT_EQ(Manager::GetView<TestRegistryView>(id), nullptr);
}

TEST_F(ManagerTest, AScenesViewsRegisterInFileOrderHiddenOnesToo) {
    const char* scene = R"({"objects": [
        {"name": "Canvas", "components": [{"type": "TestRegistryView"}], "children": [
            {"name": "Message", "active": false, "components": [{"type": "TestMessagePage"}]},
            {"name": "Other", "components": [{"type": "TestOtherPage"}]}
        ]},
        {"name": "Script", "components": [{"type": "TestRegistryView"}]}
    ]})";
    auto result = Engine::SceneLoader::LoadSceneText(scene, "TestScene");
    ASSERT_TRUE(result.Ok());

    std::vector<std::string> paths;
    for (View* view : Manager::GetViews<View>()) paths.push_back(view->GetGameObject().GetPath());
    EXPECT_EQ(paths, (std::vector<std::string>{"Canvas", "Canvas/Message", "Canvas/Other", "Script"}));
    ASSERT_NE(Manager::GetPage<TestMessagePage>(), nullptr);
    EXPECT_FALSE(Manager::GetPage<TestMessagePage>()->GetGameObject().ActiveSelf());

    // Unloading the scene takes its views out of the registry.
    Engine::World::Instance().UnloadScene();
    EXPECT_TRUE(Manager::GetViews<View>().empty());
    EXPECT_EQ(Manager::GetPage<TestOtherPage>(), nullptr);
}

}  // namespace
