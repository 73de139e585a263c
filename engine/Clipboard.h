#pragma once
// The system's clipboard, for texts the player copies out of the game or pastes into it.

#include <functional>
#include <string>

namespace Engine {

// All static, main thread only. Without a window the clipboard is the process's own, so a headless session and
// its tests can copy and paste too.
class Clipboard {
public:
    // Puts a text on the clipboard; false when the system would not take it.
    static bool SetText(const std::string& text);
    // The clipboard's text; empty when it holds none.
    static std::string GetText();
    // The window's clipboard in place of the process's own; empty functions go back to the process's own.
    static void Use(std::function<bool(const std::string&)> set, std::function<std::string()> get);
};

}  // namespace Engine
