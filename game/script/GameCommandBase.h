#pragma once
// The base of the game's commands: small authored actions on the current run, placed on scene objects and run
// in order, each started when the one before it has reported completion.

#include <functional>
#include <string>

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

    // The identity a saved run stores to find this command again, -1 for a command no save names. Only mail
    // is named by a save (the mail waiting to be opened): its authored id, whatever object holds it.
    virtual int GetID() const { return -1; }
    // The registered mail command with this identity, or null.
    static GameCommandBase* Find(int id);

protected:
    // Shows `content` in the message window under the event title; `onClosed` (may be empty) runs when the
    // player closes it.
    static void ShowMessage(const std::string& content, std::function<void()> onClosed);
    // The tip for a change of `change`: `addTip` with the change when it is positive, `zeroTip` with 0, or
    // `minusTip` with the change's size when it is negative. An empty tip completes at once; any other is shown
    // and completes when closed.
    static void ShowTip(long long change, const std::string& addTip, const std::string& zeroTip,
                        const std::string& minusTip, std::function<void()> onCompleted);
};

}  // namespace Vexalo::GameCommand
