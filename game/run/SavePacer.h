#pragma once
// Keeps the window's frames to one save file written each: later saves of a frame wait for the next frames.

namespace Vexalo {

// Paces the saves made through GameUtility. While on, a save asked for after a file has been written in the
// frame, or while earlier ones wait, is made at the start of a later frame, one a frame, in the order asked.
// A waiting save writes the record as it is when made, so it never writes anything older than asked. Main
// thread only.
class SavePacer {
public:
    // What a waiting save writes.
    enum class Save { Run, Profile };

    // Turns pacing on or off; off makes every waiting save at once first.
    static void SetOn(bool on);
    static bool IsOn();
    // Whether `save` has to wait; if so it is queued (after the others). False while pacing is off, while the
    // frame has written nothing and nothing waits, and while waiting saves are being made.
    static bool Defer(Save save);
    // Notes that a save file was written in this frame.
    static void Wrote();
    // The start of a frame: the first waiting save is made.
    static void BeginFrame();
    // Makes every waiting save now (before a save is read back, and when the game closes).
    static void Flush();
    // How many saves wait.
    static int Waiting();
};

}  // namespace Vexalo
