// Effects come from the pool and are placed over the title page's object, filling it.
#include "game/run/GameEffectManager.h"

#include <gtest/gtest.h>

#include "engine/ParticleSystem.h"
#include "engine/ProcessState.h"
#include "engine/World.h"
#include "tests/game/ui/TitleSceneTest.h"

namespace {

using Vexalo::Manager::GameEffectManager;

class GameEffectManagerTest : public VexaloTest::TitleSceneTest {};

TEST_F(GameEffectManagerTest, TheDayChangeEffectFillsTheTitlePagesObject) {
    auto* effect = GameEffectManager::Instance().Get<Engine::ParticleSystem>("UI/05.Particle/eu_004");
    ASSERT_NE(effect, nullptr);
    auto* title = Engine::World::Instance().Find("Canvas/SafeArea/StartGameUIPage");
    // The parent is checked first because equal rectangles mean a filled page only if the effect
    // hangs directly under the title object.
    EXPECT_EQ(effect->GetGameObject().GetParent(), title);
    EXPECT_EQ(effect->GetTransform().GetRect(), title->GetTransform().GetRect()) << "stretched over its parent";
    // Any other scale would draw the effect larger or smaller than the page even with a matching
    // rectangle.
    EXPECT_EQ(effect->GetTransform().GetLocalScale(), (Engine::Vector3{1, 1, 1}));

    // The pool keeps the object alive, so asking for the same path must return the same pointer; a
    // newly made effect would have a different address.
    OstrelGameCore::Static::GameObjectPoolManager::Recycle(effect);
    EXPECT_EQ(GameEffectManager::Instance().Get<Engine::ParticleSystem>("UI/05.Particle/eu_004"), effect)
        << "a given-back effect is handed out again";
}

}  // namespace
