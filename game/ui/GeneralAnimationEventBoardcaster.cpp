#include "game/ui/GeneralAnimationEventBoardcaster.h"

#include <utility>

#include "core/GameObjectPoolManager.h"
#include "core/TimerManager.h"
#include "engine/Log.h"
#include "engine/TypeBuilder.h"

namespace Vexalo::UI {

VEXALO_DEFINE_COMPONENT(GeneralAnimationEventBoardcaster,
                        type.Field("m_animation", &GeneralAnimationEventBoardcaster::m_animation))

void GeneralAnimationEventBoardcaster::Play(std::function<void()> onEnded) {
    if (m_isPlaying) return;
    m_onEnded = std::move(onEnded);
    m_isPlaying = true;
    float length = 0.0f;
    if (Engine::Animation* animation = m_animation.Get()) {
        animation->Play();
        length = animation->GetClipLength();
    } else {
        // Still reports its end, so a chain waiting on the effect goes on without the picture.
        Engine::Log::Error("[GeneralAnimationEventBoardcaster] " + Describe() + " has no animation to play");
    }
    Engine::Ref<GeneralAnimationEventBoardcaster> self(this);
    OstrelGameCore::Static::TimerManager::Schedule(length + END_DELAY, [self] {
        if (GeneralAnimationEventBoardcaster* effect = self.Get()) effect->OnAnimationTimeOut();
    });
}

void GeneralAnimationEventBoardcaster::OnAnimationTimeOut() {
    m_isPlaying = false;
    std::function<void()> onEnded = std::move(m_onEnded);
    m_onEnded = nullptr;
    Engine::Ref<GeneralAnimationEventBoardcaster> self(this);
    if (onEnded) onEnded();
    // An effect placed on a page (the goal's completion mark, the end page's history lines) stays where it
    // is; only the pool's copies go back, so a normal run logs no error for the placed ones.
    if (self && OstrelGameCore::Static::GameObjectPoolManager::IsPooled(this)) {
        OstrelGameCore::Static::GameObjectPoolManager::Recycle(this);
    }
}

}  // namespace Vexalo::UI
