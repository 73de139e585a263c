// Running chains of steps: immediate and waiting steps, ignored restarts, empty entries, referenced lists.
#include "core/Processer.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/GameStep.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ProcessState.h"
#include "engine/Ref.h"
#include "engine/TypeBuilder.h"
#include "engine/World.h"

namespace {

using Engine::LogCapture;
using Engine::LogLevel;
using Vexalo::Processer;

// A step that notes its run in a shared journal and finishes at once, or waits until told to finish.
class JournalStep : public Vexalo::GameStep {
public:
    // The journal is held by reference, so it has to outlive the step. Here it belongs to the
    // fixture, while the steps are locals of a test body.
    JournalStep(std::vector<std::string>& journal, std::string name, bool waits = false)
        : m_journal(journal), m_name(std::move(name)), m_waits(waits) {}

    void Process(std::function<void()> onDone) override {
        m_journal.push_back(m_name);
        if (m_waits) {
            // Only one report is held: a second Process before Finish would overwrite it, and the
            // first one would never be called.
            m_pending = std::move(onDone);
        } else if (onDone) {
            // Reporting from inside Process makes a chain of immediate steps run nested within the
            // call to Start, with no frame or event in between.
            onDone();
        }
    }
    // Finishes a waiting step, as a closed message window would.
    void Finish() {
        // The report is moved out and the member cleared before the call, because the call may
        // lead back into Process on this same step. Clearing afterwards would wipe the newly
        // stored report. A second Finish finds nothing pending and does nothing.
        auto onDone = std::move(m_pending);
        m_pending = nullptr;
        if (onDone) onDone();
    }

private:
    std::vector<std::string>& m_journal;
    std::string m_name;
    bool m_waits;
    std::function<void()> m_pending;
};

// A step that is a scene component, like a scripted command.
class TestCommandStep : public Engine::Component, public Vexalo::IProcessable {
    VEXALO_COMPONENT(TestCommandStep, Engine::Component)

public:
    // AddComponent is given no arguments, so the journal is set afterwards. It must be set before
    // the step runs, as Process uses it unchecked.
    std::vector<std::string>* Journal = nullptr;
    void Process(std::function<void()> onCompleted) override {
        // The name of the object carrying the component tells the steps apart in the journal.
        Journal->push_back(GetObjectName());
        if (onCompleted) onCompleted();
    }
};

VEXALO_DEFINE_COMPONENT(TestCommandStep)

class ProcesserTest : public ::testing::Test {
protected:
    // This runs after the test body has returned, so the local steps and processers are already
    // destroyed, while m_journal still exists.
    void TearDown() override { Engine::ProcessState::TearDown(); }

    // A callback that notes `name` in the journal.
    std::function<void()> Note(const std::string& name) {
        // The name is captured by value because the argument is often a temporary, as in
        // Note("done"). The fixture is captured by pointer and must outlive the callback.
        return [this, name] { m_journal.push_back(name); };
    }

    std::vector<std::string> m_journal;
};

TEST_F(ProcesserTest, ImmediateStepsRunToTheEndBeforeStartReturns) {
    JournalStep a(m_journal, "a"), b(m_journal, "b"), c(m_journal, "c");
    std::vector<Vexalo::GameStep*> steps{&a, &b, &c};
    Processer<Vexalo::GameStep> processer(steps);

    processer.Start(Note("done"));
    EXPECT_EQ(m_journal, (std::vector<std::string>{"a", "b", "c", "done"}));
    EXPECT_FALSE(processer.IsRunning());

    // A finished run can be started again, from the first step; no callback is fine too.
    processer.Start(nullptr);
    // The first run left four entries. The second adds a, b and c but no "done", which makes 7,
    // and index 4 is where the second run begins.
    EXPECT_EQ(m_journal.size(), 7u);
    EXPECT_EQ(m_journal[4], "a");
}

TEST_F(ProcesserTest, AnEmptyListCompletesAtOnce) {
    std::vector<Vexalo::GameStep*> steps;
    Processer<Vexalo::GameStep> processer(steps);
    processer.Start(Note("done"));
    // This start is accepted because the first run had already ended inside its own Start. Had the
    // empty list left the processer running, "again" would be missing.
    processer.Start(Note("again"));
    EXPECT_EQ(m_journal, (std::vector<std::string>{"done", "again"}));
    EXPECT_FALSE(processer.IsRunning());
}

TEST_F(ProcesserTest, AStartWhileAStepWaitsIsIgnoredForGood) {
    // Only a waits, so Start returns with the run still open; b then finishes at once when its
    // turn comes.
    JournalStep a(m_journal, "a", true), b(m_journal, "b");
    std::vector<Vexalo::GameStep*> steps{&a, &b};
    Processer<Vexalo::GameStep> processer(steps);

    processer.Start(Note("first"));
    processer.Start(Note("second"));
    EXPECT_EQ(m_journal, (std::vector<std::string>{"a"}));
    EXPECT_TRUE(processer.IsRunning());

    // Finishing a resumes the chain on the spot: b runs and the first caller's callback follows
    // before Finish returns.
    a.Finish();
    EXPECT_EQ(m_journal, (std::vector<std::string>{"a", "b", "first"}));

    // The dropped caller's callback stays dropped on the next run.
    processer.Start(Note("third"));
    // The third run reached a again and a stored a fresh report, so it has to be finished once
    // more.
    a.Finish();
    EXPECT_EQ(m_journal, (std::vector<std::string>{"a", "b", "first", "a", "b", "third"}));
}

TEST_F(ProcesserTest, AStartFromInsideTheCompletionCallbackIsIgnored) {
    JournalStep a(m_journal, "a");
    std::vector<Vexalo::GameStep*> steps{&a};
    Processer<Vexalo::GameStep> processer(steps);
    // If the inner start were accepted, the journal would go on with a second "a" and then
    // "inner".
    processer.Start([&] {
        m_journal.push_back("done");
        processer.Start(Note("inner"));
    });
    EXPECT_EQ(m_journal, (std::vector<std::string>{"a", "done"}));
    EXPECT_FALSE(processer.IsRunning());
}

TEST_F(ProcesserTest, EmptyEntriesAreLoggedAndSkipped) {
    JournalStep a(m_journal, "a"), b(m_journal, "b");
    // The gaps stand at the start, side by side in the middle and at the end. The last one matters
    // for completion: the callback must still come when no step follows the gap.
    std::vector<Vexalo::GameStep*> steps{nullptr, &a, nullptr, nullptr, &b, nullptr};
    Processer<Vexalo::GameStep> processer(steps);

    LogCapture capture;
    processer.Start(Note("done"));
    EXPECT_EQ(m_journal, (std::vector<std::string>{"a", "b", "done"}));
    for (const char* message : {"m_processableItems[0] == null", "m_processableItems[2] == null",
                                "m_processableItems[3] == null", "m_processableItems[5] == null"}) {
        // The index in the message is the position in the list, counting the empty entries too.
        EXPECT_EQ(capture.Count(message, LogLevel::Error), 1u) << message;
    }
    // The four gaps account for everything logged, so valid steps and completion log nothing.
    EXPECT_EQ(capture.Entries().size(), 4u);
}

TEST_F(ProcesserTest, TheListIsReferencedSoLaterChangesAreRun) {
    JournalStep a(m_journal, "a"), b(m_journal, "b");
    std::vector<Vexalo::GameStep*> steps{&a};
    Processer<Vexalo::GameStep> processer(steps);
    // The push may move the vector's elements to new storage, so the processer has to refer to the
    // vector itself, not to its elements or to a size taken earlier.
    steps.push_back(&b);
    processer.Start(Note("done"));
    EXPECT_EQ(m_journal, (std::vector<std::string>{"a", "b", "done"}));
}

TEST_F(ProcesserTest, DestroyedComponentStepsReadAsEmptyEntries) {
    std::vector<Engine::Ref<TestCommandStep>> commands;
    for (const char* name : {"Give", "Gone", "Take"}) {
        auto* step = Engine::GameObject::Create(name)->AddComponent<TestCommandStep>();
        step->Journal = &m_journal;
        commands.emplace_back(step);
    }
    Engine::Destroy(&commands[1]->GetGameObject());
    // Destruction is flushed before the run. The list keeps its three entries, and the Ref at
    // index 1 now reads as null.
    Engine::World::Instance().FlushDestroyed();

    // The list holds references to the concrete component, while the processer sees each entry
    // through the IProcessable interface.
    Processer<Vexalo::IProcessable> processer(commands);
    LogCapture capture;
    processer.Start(Note("done"));
    EXPECT_EQ(m_journal, (std::vector<std::string>{"Give", "Take", "done"}));
    EXPECT_TRUE(capture.Contains("m_processableItems[1] == null", LogLevel::Error));
}

TEST_F(ProcesserTest, StepsHeldByValueOrOwnedAreRunInPlace) {
    std::vector<JournalStep> byValue{JournalStep(m_journal, "v1"), JournalStep(m_journal, "v2")};
    Processer<JournalStep> values(byValue);
    // With no callback, this run leaves just "v1" and "v2" in the journal.
    values.Start(nullptr);

    std::vector<std::unique_ptr<Vexalo::GameStep>> owned;
    owned.push_back(std::make_unique<JournalStep>(m_journal, "u1"));
    // An empty unique_ptr counts as an empty entry, just like a null raw pointer.
    owned.push_back(nullptr);
    Processer<Vexalo::GameStep> pointers(owned);
    LogCapture capture;
    pointers.Start(Note("done"));

    EXPECT_EQ(m_journal, (std::vector<std::string>{"v1", "v2", "u1", "done"}));
    EXPECT_TRUE(capture.Contains("m_processableItems[1] == null", LogLevel::Error));
}

TEST_F(ProcesserTest, AStepFinishingAfterItsProcesserIsGoneDoesNothing) {
    JournalStep a(m_journal, "a", true);
    std::vector<Vexalo::GameStep*> steps{&a};
    auto processer = std::make_unique<Processer<Vexalo::GameStep>>(steps);
    processer->Start(Note("done"));
    // The waiting step still holds the report it was given, and that report now outlives the
    // processer. Calling it must neither touch the processer nor note "done".
    processer.reset();
    a.Finish();  // would touch freed memory if the report were not dropped
    EXPECT_EQ(m_journal, (std::vector<std::string>{"a"}));
}

}  // namespace
