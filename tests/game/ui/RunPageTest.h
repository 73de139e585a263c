#pragma once
// A test of the pages of a run on the real main scene, started offline the way a player starts it: the title's
// start button, the first character chosen, its comic read, and the first goal closed.

#include <gtest/gtest.h>

#include <string>

#include "engine/AudioSource.h"
#include "engine/World.h"
#include "tests/game/run/RunSceneTest.h"

namespace VexaloTest {

class RunPageTest : public RunSceneTest {
protected:
    // Starts a new run with the first character offered and plays on to its first day.
    void StartRun() {
        Run("press StartGameUIPage.Button_StartGame");
        Run("press SelectCharacterUIPage.Button_Select");
        ReadTheOpening();
        CloseGoals();
    }

    // The source the sound effects play through.
    static Engine::AudioSource& Effects() {
        return *Engine::World::Instance().Find("SoundEffectPlayer")->GetComponent<Engine::AudioSource>();
    }
    // The clip of the last sound effect, and how many have played, as "SE/Click x3".
    static std::string LastSound() {
        return Effects().GetClip().Path + " x" + std::to_string(Effects().GetPlayCount());
    }
    // The object at a path of the scene; the test fails when there is none.
    static Engine::GameObject& At(const std::string& path) {
        Engine::GameObject* object = Engine::World::Instance().Find(path);
        EXPECT_NE(object, nullptr) << path;
        return *object;
    }
    // Whether the object at a path is shown.
    static bool Shown(const std::string& path) { return At(path).ActiveInHierarchy(); }
};

}  // namespace VexaloTest
