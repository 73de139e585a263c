/*
 * Ties a word's commands to its one-time mark. Process hands the commands to the runner, whose
 * completion comes back through OnDone, and OnDone writes the setting that Start reads at a later
 * launch.
 */
#include "game/script/SecretWord.h"

#include <utility>

#include "engine/GameObject.h"
#include "engine/Settings.h"
#include "engine/TypeBuilder.h"
#include "game/script/GameCommandRunner.h"

namespace Vexalo::Game {

namespace {

// The stored value that marks a one-time word as used on this installation.
constexpr int USED = 1;

}  // namespace

VEXALO_DEFINE_COMPONENT(SecretWord, type.Field("m_secretWord", &SecretWord::m_secretWord).Required();
                        type.Field("m_commands", &SecretWord::m_commands);
                        type.Field("m_oneTimeOnly", &SecretWord::m_oneTimeOnly))

void SecretWord::Start() {
    if (m_oneTimeOnly && Engine::Settings::GetInt(m_secretWord) == USED) {
        m_usedUp = true;
        Engine::Destroy(&GetGameObject());
    }
}

void SecretWord::Process(std::function<void()> onCompleted) {
    m_onCompleted = std::move(onCompleted);
    Engine::Ref<SecretWord> self(this);
    GameCommand::GameCommandRunner::Run(m_commands, [self] {
        if (SecretWord* word = self.Get()) word->OnDone();
    });
}

void SecretWord::OnDone() {
    if (m_oneTimeOnly) {
        // Written only once the commands are over, so a one-time word whose commands never
        // completed can still be used after a restart.
        Engine::Settings::SetInt(m_secretWord, USED);
        m_usedUp = true;
        Engine::Destroy(&GetGameObject());
    }
    // Moved to a local and cleared before the call, so a completion that sets a new m_onCompleted
    // does not have it wiped afterwards.
    std::function<void()> onCompleted = std::move(m_onCompleted);
    m_onCompleted = nullptr;
    if (onCompleted) onCompleted();
}

}  // namespace Vexalo::Game
