#include "game/script/GameCommandRunner.h"

#include <memory>
#include <utility>

#include "core/Processer.h"

namespace Vexalo::GameCommand {

namespace {

// The list and the processer that walks it, kept together: the processer reads the list in place.
struct Run {
    explicit Run(std::vector<Engine::Ref<GameCommandBase>> list) : commands(std::move(list)), processer(commands) {}
    std::vector<Engine::Ref<GameCommandBase>> commands;
    Processer<GameCommandBase> processer;
};

}  // namespace

void GameCommandRunner::Run(std::vector<Engine::Ref<GameCommandBase>> commands, std::function<void()> onCompleted) {
    auto run = std::make_shared<struct Run>(std::move(commands));
    // The run keeps itself alive through its own completion callback until the last command reports; the
    // processer lets go of that callback before calling it.
    run->processer.Start([run, onCompleted = std::move(onCompleted)]() mutable {
        std::function<void()> done = std::move(onCompleted);
        if (done) done();
    });
}

}  // namespace Vexalo::GameCommand
