// States: start and stop order, per-frame ticks through pooled tickers, pause, and stopping during a start.
#include "core/StateBase.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/CallbackList.h"
#include "core/StateTicker.h"
#include "engine/GameObject.h"
#include "engine/ProcessState.h"
#include "engine/World.h"

namespace {

using OstrelGameCore::Interface::CallbackList;
using OstrelGameCore::Interface::StateBase;
using OstrelGameCore::Static::StateTicker;

// A state that notes its hooks and its raised lists in a shared journal.
class JournalState : public StateBase {
public:
    // The subscriptions capture this object's address, so a state must not be copied or moved
    // afterwards. Subscribing in the constructor also puts them ahead of anything a test
    // subscribes.
    JournalState(std::vector<std::string>& journal, std::string name) : m_journal(journal), m_name(std::move(name)) {
        OnStarted.Subscribe([this] { Note("started"); });
        OnEnded.Subscribe([this] { Note("ended"); });
    }

    int Ticks = 0;
    // Run inside OnStart, after the note.
    std::function<void()> DuringStart;

protected:
    void OnStart() override {
        Note("OnStart");
        // The hook runs after the note, so whatever it causes, such as a stop, appears in the
        // journal behind "OnStart".
        if (DuringStart) DuringStart();
    }
    void OnTick() override { ++Ticks; }
    void OnStop() override { Note("OnStop"); }

private:
    void Note(const std::string& what) { m_journal.push_back(m_name + "." + what); }

    std::vector<std::string>& m_journal;
    std::string m_name;
};

class StateBaseTest : public ::testing::Test {
protected:
    void TearDown() override { Engine::ProcessState::TearDown(); }

    static void Frames(int count) {
        // The tests count frames, so the length of a frame, 0.2, plays no part in the results.
        for (int i = 0; i < count; ++i) Engine::World::Instance().Tick(0.2f);
    }

    static int TickerObjects() {
        int count = 0;
        // The comparison adds 1 for a match and 0 otherwise. A ticker that is used again still
        // counts once.
        for (auto* object : Engine::World::Instance().Objects()) count += object->GetName() == "[State Ticker]";
        return count;
    }

    std::vector<std::string> m_journal;
};

TEST_F(StateBaseTest, ARunningStateIsTickedEveryFrameUnlessPaused) {
    JournalState state(m_journal, "s");
    state.Start();
    EXPECT_EQ(m_journal, (std::vector<std::string>{"s.OnStart", "s.started"}));
    // This has to be fatal, as the next line goes through the pointer.
    ASSERT_NE(state.GetTicker(), nullptr);
    EXPECT_EQ(state.GetTicker()->GetGameObject().GetName(), "[State Ticker]");
    EXPECT_EQ(state.Ticks, 0);  // ticking begins with the next frame

    Frames(3);
    EXPECT_EQ(state.Ticks, 3);
    state.pause = true;
    Frames(2);
    EXPECT_EQ(state.Ticks, 3);
    state.pause = false;
    Frames(1);
    // Ticks missed during the pause are not made up: the count goes from 3 to 4, not to 6.
    EXPECT_EQ(state.Ticks, 4);

    // The pointer is fetched before the stop because the state gives its ticker up there and
    // returns null afterwards.
    StateTicker* ticker = state.GetTicker();
    state.Stop();
    EXPECT_EQ(m_journal, (std::vector<std::string>{"s.OnStart", "s.started", "s.OnStop", "s.ended"}));
    // The ticker's object is switched off and detached from the state but not destroyed, so a
    // later start can use it again.
    EXPECT_FALSE(ticker->GetGameObject().ActiveSelf());
    EXPECT_EQ(ticker->GetCurrentState(), nullptr);
    EXPECT_EQ(state.GetTicker(), nullptr);
    Frames(2);
    EXPECT_EQ(state.Ticks, 4);
}

TEST_F(StateBaseTest, StopStartsTheNextStateAfterRaisingEnded) {
    JournalState a(m_journal, "a"), b(m_journal, "b");
    a.Start();
    a.Stop(&b);
    EXPECT_EQ(m_journal,
              (std::vector<std::string>{"a.OnStart", "a.started", "a.OnStop", "a.ended", "b.OnStart", "b.started"}));
    // The ticker a gave back is the one b took.
    EXPECT_EQ(TickerObjects(), 1);
    Frames(1);
    // No frame passed while a was running, so it was never ticked; the single frame goes to b.
    EXPECT_EQ(a.Ticks, 0);
    EXPECT_EQ(b.Ticks, 1);
}

TEST_F(StateBaseTest, AStateStoppedDuringItsOwnStartNeverTakesATicker) {
    JournalState state(m_journal, "s");
    // The stop happens inside OnStart, before Start has finished its own work.
    state.DuringStart = [&] { state.Stop(); };
    state.Start();
    // Start carries on after the stop, so "started" is still raised, behind "ended".
    EXPECT_EQ(m_journal, (std::vector<std::string>{"s.OnStart", "s.OnStop", "s.ended", "s.started"}));
    EXPECT_EQ(state.GetTicker(), nullptr);
    // No ticker object was made at all, not even one handed straight back.
    EXPECT_EQ(TickerObjects(), 0);
    Frames(2);
    EXPECT_EQ(state.Ticks, 0);

    // The flag only covers that one start.
    state.DuringStart = nullptr;
    state.Start();
    Frames(1);
    // If the mark from the earlier stop had survived, this start would take no ticker and the
    // count would stay at 0.
    EXPECT_EQ(state.Ticks, 1);
}

TEST_F(StateBaseTest, TickersArePooledAndMadeOnlyWhenAllAreInUse) {
    JournalState a(m_journal, "a"), b(m_journal, "b"), c(m_journal, "c");
    a.Start();
    // The only ticker is lent to a at this point, so a second one has to be made.
    b.Start();
    EXPECT_NE(a.GetTicker(), b.GetTicker());
    EXPECT_EQ(TickerObjects(), 2);

    StateTicker* first = a.GetTicker();
    a.Stop();
    c.Start();
    // The ticker a gave back is reused for c, and the total stays at two.
    EXPECT_EQ(c.GetTicker(), first);
    EXPECT_EQ(TickerObjects(), 2);

    // A second stop of a must not take back the ticker now lent to c.
    a.Stop();
    Frames(1);
    EXPECT_EQ(b.Ticks, 1);
    EXPECT_EQ(c.Ticks, 1);
}

TEST_F(StateBaseTest, AStateGoneWhileRunningGivesItsTickerBack) {
    StateTicker* ticker = nullptr;
    {
        // The inner scope destroys the state while it is still running, without a call to Stop.
        JournalState state(m_journal, "s");
        state.Start();
        ticker = state.GetTicker();
    }
    // The ticker outlives the state and must have let go of it, or the next frame would call into
    // a dead object.
    EXPECT_EQ(ticker->GetCurrentState(), nullptr);
    Frames(1);  // would tick a destroyed state otherwise
    JournalState next(m_journal, "n");
    next.Start();
    EXPECT_EQ(next.GetTicker(), ticker);
}

TEST(CallbackListTest, SubscribersAreCalledInOrderAndChangesApplyFromTheNextRaise) {
    CallbackList<int> list;
    std::vector<std::string> calls;
    // The token is declared ahead of the callback so that it can be captured by reference. It gets
    // its value when Subscribe returns, before the first raise.
    CallbackList<int>::Token second = 0;
    list.Subscribe([&](int v) { calls.push_back("first" + std::to_string(v)); });
    second = list.Subscribe([&](int v) {
        calls.push_back("second" + std::to_string(v));
        // The callback removes itself and adds another in the middle of a raise. The raise under
        // way still goes on to "third" and does not call "late".
        list.Unsubscribe(second);
        list.Subscribe([&](int w) { calls.push_back("late" + std::to_string(w)); });
    });
    list.Subscribe([&](int v) { calls.push_back("third" + std::to_string(v)); });

    list.Invoke(1);
    list.Invoke(2);
    // An unknown token is ignored.
    list.Unsubscribe(12345);
    // The second raise skips "second" and calls "late" last, in order of subscription. As "second"
    // ran just once, "late" was added just once.
    EXPECT_EQ(calls, (std::vector<std::string>{"first1", "second1", "third1", "first2", "third2", "late2"}));
}

}  // namespace
