#pragma once
// The test driver: plays the game from a script of commands, one a line, printing one JSON object per command.
//
//   press TARGET | press-if TARGET | down TARGET | up TARGET | move DX DY | scroll TARGET DX DY | type TARGET TEXT
//   frames N | wait SECONDS | dump run|profile [FIELD...] | dump scene|log|buttons | dump page CLASS
//   shot FILE.png | replay JOURNAL [DIR] (see Replay)
//
// A TARGET is an object path from the scene root ("Canvas/Title/Start"), or Class.Method (the first shown
// button, in scene order, bound to that handler of that class, on a click or on the pointer's press or
// release), or Class (the object of the first component of that class, in scene order), or PATH[N] (the N-th
// object at that path, from 0 in scene order, where the rows of a list share a name). `press`, `down` and
// `up` put the pointer on the middle of their target as drawn and fail when the hit test gives something else
// there (what covers the target is named); `press-if` then does nothing. `move` moves the pointer by DX, DY
// canvas units (y up), as a drag does; `scroll` drags the scroll view the target is in by DX, DY, as a swipe.
// `dump buttons` lists, in scene order, every button `press` would press now (shown, pressable, reached at its
// middle) as {"object": path, "handlers": ["Class.Method", ...]}: what a player could do next. Tests and bots use the
// same class in-process.

#include <functional>
#include <istream>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace Engine {
class GameObject;
}

namespace App {

// Runs driver commands against the live World.
class Driver {
public:
    // What one command did: its JSON line, or why it failed (which stops a script).
    struct Result {
        bool Ok = true;
        nlohmann::ordered_json Output;
        std::string Error;
    };

    Driver();

    // Runs one command line (blank lines and lines starting with '#' do nothing and print nothing).
    Result Execute(const std::string& line);
    // Runs every line of `in`, printing each result to `out`; stops at the first failure with a message on
    // `err` naming the line. Returns the exit status: 0, or 1 after a failure.
    int RunScript(std::istream& in, std::ostream& out, std::ostream& err);

    // Finds a target as described above; null with the reason when there is none.
    static Engine::GameObject* ResolveTarget(const std::string& target, std::string& why);

    // What `dump NAME` prints for the records the game registers ("run", "profile"): the whole record when no
    // field is named, else only the named fields, in the order named (for a bot that reads a few numbers a
    // turn). Null when there is no such record; false, with the reason, when a name is no field of it.
    using DumpProvider =
        std::function<bool(const std::vector<std::string>& fields, nlohmann::ordered_json& out, std::string& why)>;
    static void RegisterDump(const std::string& name, DumpProvider provider);
    // Draws the current frame to a PNG file; set by the backend that can draw.
    using ShotProvider = std::function<bool(const std::string& file, std::string& error)>;
    static void SetShotProvider(ShotProvider provider);

    // Advances the game one frame (the window backend also draws and takes its events).
    std::function<void()> StepFrame;

private:
    Result Press(const std::string& target, bool onlyIfPressable);
    Result Pointer(const std::string& target, bool down);
    Result Move(const std::string& dx, const std::string& dy);
    Result Type(const std::string& target, const std::string& text);
    Result ScrollBy(const std::string& target, const std::string& distances);
    Result Frames(const std::string& count);
    Result Wait(const std::string& seconds);
    Result Dump(const std::string& what, const std::string& argument);
    Result Shot(const std::string& file);
    void Step();
    int m_lineNumber = 0;
    // Seconds a headless frame advances the game; 0 for the frame rate's own step.
    float m_headlessStep = 0.0f;
};

}  // namespace App
