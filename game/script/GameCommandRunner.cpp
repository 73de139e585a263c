#include "game/script/GameCommandRunner.h"

#include <cstddef>
#include <memory>
#include <utility>

#include <fmt/format.h>

#include "core/Processer.h"
#include "engine/Barrier.h"
#include "engine/Log.h"

namespace Vexalo::GameCommand {

namespace {

struct Run;

// One command of a run, processed inside the barrier: a command that throws (an authoring fault, a value
// outside its enumeration) is logged and ends its own list at once, so the event or day waiting for the list
// goes on.
class GuardedCommand : public IProcessable {
public:
    GuardedCommand(Engine::Ref<GameCommandBase> command, Run* run, std::size_t index)
        : m_command(std::move(command)), m_run(run), m_index(index) {}
    void Process(std::function<void()> onCompleted) override;
    // The command, or null when it is gone.
    GameCommandBase* Command() const { return m_command.Get(); }

private:
    Engine::Ref<GameCommandBase> m_command;
    Run* m_run;
    std::size_t m_index;
};

// The list and the processer that walks it, kept together: the processer reads the list in place.
struct Run {
    explicit Run(const std::vector<Engine::Ref<GameCommandBase>>& list) : processer(steps) {
        steps.reserve(list.size());
        for (const auto& command : list) steps.emplace_back(command, this, steps.size());
    }
    // Completes the run once, whether the list ended or a command failed.
    void Finish() {
        if (finished) return;
        finished = true;
        std::function<void()> done = std::move(onCompleted);
        onCompleted = nullptr;
        self.reset();
        if (done) done();
    }

    std::vector<GuardedCommand> steps;
    Processer<GuardedCommand> processer;
    std::function<void()> onCompleted;
    bool finished = false;
    // Keeps the run alive until it finishes, however its last command reports.
    std::shared_ptr<Run> self;
};

void GuardedCommand::Process(std::function<void()> onCompleted) {
    // A list that ended on a failure takes no later report of the failed command.
    if (m_run->finished) return;
    GameCommandBase* command = Command();
    if (command == nullptr) {
        Engine::Log::Error(fmt::format("m_processableItems[{0}] == null", m_index));
        if (onCompleted) onCompleted();
        return;
    }
    std::shared_ptr<Run> keep = m_run->self;
    if (!Engine::Barrier::Run(command, "Process", [&] { command->Process(std::move(onCompleted)); })) {
        // The failed command may never report; what waits for the list must not wait for ever.
        if (keep) keep->Finish();
    }
}

}  // namespace

void GameCommandRunner::Run(const std::vector<Engine::Ref<GameCommandBase>>& commands,
                            std::function<void()> onCompleted) {
    auto run = std::make_shared<struct Run>(commands);
    run->self = run;
    run->onCompleted = std::move(onCompleted);
    std::weak_ptr<struct Run> weak = run;
    run->processer.Start([weak] {
        if (auto alive = weak.lock()) alive->Finish();
    });
}

}  // namespace Vexalo::GameCommand
