#include "game/script/SecretWordManager.h"

#include <memory>
#include <utility>
#include <vector>

#include "core/Processer.h"
#include "engine/Ref.h"
#include "game/script/SecretWord.h"

namespace Vexalo::Manager {

namespace {

// The matching words and the processer walking them, kept alive together until the last word is over: the
// words' commands may wait for the player.
struct Entry {
    Entry() : processer(words) {}

    std::vector<Engine::Ref<Game::SecretWord>> words;
    Processer<Game::SecretWord> processer;
    std::shared_ptr<Entry> self;
};

}  // namespace

void SecretWordManager::EnterSecretWord(const std::string& word, std::function<void()> onCompleted) {
    auto entry = std::make_shared<Entry>();
    for (Game::SecretWord* secret : GetViews<Game::SecretWord>()) {
        if (secret->IsAvailable() && secret->Word() == word) entry->words.emplace_back(secret);
    }
    entry->self = entry;
    Entry* raw = entry.get();
    raw->processer.Start([raw, onCompleted = std::move(onCompleted)] {
        // Dropped after the callback, which runs inside the processer that the entry owns.
        std::shared_ptr<Entry> keep = std::move(raw->self);
        if (onCompleted) onCompleted();
    });
}

}  // namespace Vexalo::Manager
