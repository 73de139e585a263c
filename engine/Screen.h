#pragma once
// The size of the screen the game is shown on, in pixels (the window's drawable size; 1080 x 1920 headless).

namespace Engine {

// The screen's size; the window backend keeps it up to date.
class Screen {
public:
    static int Width();
    static int Height();
    static void SetSize(int width, int height);
};

}  // namespace Engine
