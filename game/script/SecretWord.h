#pragma once
// A word that, typed as the channel's name, runs commands; a one-time word works once per installation.

#include <functional>
#include <string>
#include <vector>

#include "core/IProcessable.h"
#include "core/View.h"
#include "engine/Ref.h"
#include "game/script/GameCommandBase.h"

namespace Vexalo::Game {

// A registered scene component. A one-time word that has been used is marked in the stored settings under the
// word itself and removes its own object, so it never matches again, in this process or a later one.
class SecretWord : public OstrelGameCore::Interface::View, public IProcessable {
    VEXALO_COMPONENT(SecretWord, OstrelGameCore::Interface::View)

public:
    // Runs the word's commands, then OnDone, then `onCompleted`.
    void Process(std::function<void()> onCompleted) override;
    // The commands are over: a one-time word is used up; then the remembered completion.
    void OnDone();

    // The word, matched exactly.
    const std::string& Word() const { return m_secretWord; }
    // Whether it can still match: not used up by an entry earlier in this frame (its object goes at the end of
    // the frame).
    bool IsAvailable() const { return !m_usedUp && !IsBeingDestroyed(); }

protected:
    // A one-time word used on this installation before goes at once.
    void Start() override;

private:
    // The word.
    std::string m_secretWord;
    // What it does.
    std::vector<Engine::Ref<GameCommand::GameCommandBase>> m_commands;
    // Whether it works only once per installation.
    bool m_oneTimeOnly = false;

    // The completion of the entry now running the word.
    std::function<void()> m_onCompleted;
    // Set when a one-time word has been used, before its object is gone.
    bool m_usedUp = false;
};

}  // namespace Vexalo::Game
