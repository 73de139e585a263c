#pragma once
// The base of the game's commands: small authored actions on the current run, placed on scene objects and run
// in order, each started when the one before it has reported completion.

#include <functional>

#include "core/IProcessable.h"
#include "core/View.h"

namespace Vexalo::GameCommand {

// A registered scene component that acts on the run when processed; it keeps nothing between runs beyond its
// authored fields, so the same command may run many times.
class GameCommandBase : public OstrelGameCore::Interface::View, public IProcessable {
    VEXALO_COMPONENT(GameCommandBase, OstrelGameCore::Interface::View)

public:
    // Performs the command and calls `onCompleted` once it is over; an empty `onCompleted` is not called.
    void Process(std::function<void()> onCompleted) override = 0;

    // The command's authored identity, unique among commands: what a saved run stores to find it again (the
    // mail waiting to be opened), whatever object holds it and wherever that object is moved.
    int GetID() const { return m_id; }
    // The registered command with this identity, or null.
    static GameCommandBase* Find(int id);

private:
    int m_id = 0;
};

}  // namespace Vexalo::GameCommand
