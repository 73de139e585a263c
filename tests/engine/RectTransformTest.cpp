// Layout math of rectangle transforms: anchors, pivot, offsets, size and local position.
#include "engine/RectTransform.h"

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/ProcessState.h"

namespace {

class RectTransformTest : public ::testing::Test {
protected:
    void TearDown() override { Engine::ProcessState::TearDown(); }
};

TEST_F(RectTransformTest, RectFollowsAnchorsAndPivotInsideTheParent) {
    auto* parent = Engine::GameObject::Create("Parent");
    parent->GetTransform().SetSizeDelta({400, 200});  // anchored at the canvas centre, 400 x 200
    // The rect is measured from the child's own pivot, while local is where that pivot lies from
    // the parent's. In the last case the pivot is the top edge, so the rect starts at y -100; the
    // parent's top is at 100, and 100 - 20 gives local y 80.
    struct Case {
        Engine::Vector2 anchorMin, anchorMax, pivot, position, size;
        Engine::Rect rect;
        Engine::Vector3 local;
    };
    const Case cases[] = {
        // a fixed-size box in the middle
        {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, 20}, {100, 50}, {-50, -25, 100, 50}, {10, 20, 0}},
        // stretched over the parent with a 10-unit margin
        {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -20}, {-190, -90, 380, 180}, {0, 0, 0}},
        // hanging from the top centre, as list entries do
        {{0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -20}, {300, 100}, {-150, -100, 300, 100}, {0, 80, 0}},
    };
    for (const Case& c : cases) {
        // A new child for each case, so no anchor or size carries over from the case before.
        auto* child = Engine::GameObject::Create("Child", parent);
        auto& t = child->GetTransform();
        t.SetAnchorMin(c.anchorMin);
        t.SetAnchorMax(c.anchorMax);
        t.SetPivot(c.pivot);
        t.SetAnchoredPosition(c.position);
        t.SetSizeDelta(c.size);
        EXPECT_EQ(t.GetRect(), c.rect);
        EXPECT_EQ(t.GetLocalPosition(), c.local);
    }
}

TEST_F(RectTransformTest, OffsetsAndLocalPositionWriteBackConsistently) {
    auto* parent = Engine::GameObject::Create("Parent");
    parent->GetTransform().SetSizeDelta({400, 200});
    auto& t = Engine::GameObject::Create("Content", parent)->GetTransform();
    t.SetAnchorMin({0.5f, 0});
    t.SetAnchorMax({0.5f, 1});
    t.SetPivot({0.5f, 1});
    t.SetSizeDelta({300, 0});
    // Stretched vertically with sizeDelta 0, the content is 200 high like its parent. Moving the
    // bottom edge from 0 to -130 makes it 330, while x is passed back unchanged to keep the width.
    t.SetOffsetMin({t.GetOffsetMin().x, -130});
    EXPECT_EQ(t.GetRect().height, 330.0f) << "lowering the bottom edge makes the content taller";
    EXPECT_EQ(t.GetOffsetMax().y, 0.0f) << "the top edge stays";

    Engine::Vector3 before = t.GetLocalPosition();
    // Moves sideways only, so the stretched height plays no part in the result.
    t.SetLocalPosition(before + Engine::Vector3{100000, 0, 0});
    EXPECT_EQ(t.GetLocalPosition(), (before + Engine::Vector3{100000, 0, 0}));
    // The parent is centred on the canvas, so the left edge is the pivot's x less half the width
    // of 300.
    EXPECT_EQ(t.GetCanvasRect().x, 100000.0f - 150.0f);
}

}  // namespace
