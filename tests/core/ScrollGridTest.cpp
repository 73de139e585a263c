// The scroll grid stacks entries of different heights from the top and sizes the content to them.
#include "core/ScrollGrid.h"

#include <gtest/gtest.h>

#include "engine/ProcessState.h"
#include "engine/SceneLoader.h"
#include "engine/World.h"

namespace {

using OstrelGameCore::Common::ScrollGrid;

// Tests add entries through Entry(), call Sort() and then read positions and the content's height.
// Adding or removing alone lays nothing out, so a Sort() has to come before any check of the new
// layout.
class ScrollGridTest : public ::testing::Test {
protected:
    // A storage-like list: a 600-high viewport whose content starts exactly as high as the viewport.
    void SetUp() override {
        // Viewport and Content are stretched over their parents with no size of their own, which
        // is how both start at the list's 600.
        auto result = Engine::SceneLoader::LoadSceneText(R"({"objects": [
            {"name": "List", "components": [
                {"type": "RectTransform", "sizeDelta": [800, 600]},
                {"type": "ScrollRect", "content": "List/Viewport/Content", "viewport": "List/Viewport"},
                {"type": "ScrollGrid"}],
             "children": [{"name": "Viewport", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}],
                "children": [{"name": "Content", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}]}]}]},
            {"name": "Entries"}]})",
                                                         "ScrollGridTest");
        // A fatal failure here keeps the test body from running, so the pointers set below are not
        // used while null.
        ASSERT_TRUE(result.Ok()) << Engine::FormatContentErrors(result.Errors);
        m_grid = Engine::World::Instance().Find("List")->GetComponent<ScrollGrid>();
        m_content = &Engine::World::Instance().Find("List/Viewport/Content")->GetTransform();
    }
    void TearDown() override { Engine::ProcessState::TearDown(); }

    Engine::RectTransform* Entry(float height) {
        // The entry starts under a separate parent, which makes its move under the content
        // visible.
        auto* entry = Engine::GameObject::Create("Entry", Engine::World::Instance().Find("Entries"));
        entry->GetTransform().SetSizeDelta({700, height});
        m_grid->AddItem(&entry->GetTransform());
        return &entry->GetTransform();
    }

    ScrollGrid* m_grid = nullptr;
    Engine::RectTransform* m_content = nullptr;
};

TEST_F(ScrollGridTest, EntriesStackFromTheTopWithTheGap) {
    auto* a = Entry(100);
    auto* b = Entry(50);
    auto* c = Entry(100);
    m_grid->Sort();
    // Positions run downwards as negative y. The first entry sits one gap of 20 below the top, the
    // second at 20 + 100 + 20 = 140, the third at 140 + 50 + 20 = 210. A last height of 100 and a
    // closing gap make the extent 330.
    EXPECT_EQ(a->GetAnchoredPosition().y, -20.0f);
    EXPECT_EQ(b->GetAnchoredPosition().y, -140.0f);
    EXPECT_EQ(c->GetAnchoredPosition().y, -210.0f);
    EXPECT_EQ(a->GetParent(), m_content) << "entries move under the content";
    EXPECT_EQ(m_content->GetRect().height, 600.0f) << "an extent of 330 fits: the content stays the viewport's height";
}

TEST_F(ScrollGridTest, ContentGrowsToTheExtentAndShowsTheTop) {
    for (int i = 0; i < 6; ++i) Entry(100);
    m_grid->Sort();
    EXPECT_EQ(m_content->GetRect().height, 740.0f);  // 6 entries of 100 and 7 gaps of 20
    // The content is 140 higher than the viewport, so there is room to scroll, and 1 stands for
    // the top.
    EXPECT_FLOAT_EQ(
        Engine::World::Instance().Find("List")->GetComponent<Engine::ScrollRect>()->GetVerticalNormalizedPosition(),
        1.0f);
}

TEST_F(ScrollGridTest, SameEntryIsAddedOnceAndRemovingWaitsForSort) {
    auto* a = Entry(100);
    auto* b = Entry(100);
    // Adding a held entry again is ignored, so the count stays at two.
    m_grid->AddItem(a);
    EXPECT_EQ(m_grid->GetItems().size(), 2u);
    m_grid->Sort();
    m_grid->RemoveItem(a);
    EXPECT_EQ(b->GetAnchoredPosition().y, -140.0f) << "nothing moves until the next sort";
    m_grid->Sort();
    // With a gone, b takes the first slot.
    EXPECT_EQ(b->GetAnchoredPosition().y, -20.0f);
}

}  // namespace
