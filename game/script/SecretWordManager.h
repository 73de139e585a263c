#pragma once
// Runs the secret words matching what the player typed as the channel's name.

#include <functional>
#include <string>

#include "core/Manager.h"

namespace Vexalo::Manager {

// Made by its user for each entry; it keeps nothing, so it may go as soon as EnterSecretWord returns.
class SecretWordManager : public OstrelGameCore::Interface::Manager {
public:
    // Runs every registered secret word equal to `word` (exactly, case included), one after the other in
    // registry order, then `onCompleted`; with no match `onCompleted` is called at once.
    void EnterSecretWord(const std::string& word, std::function<void()> onCompleted);
};

}  // namespace Vexalo::Manager
