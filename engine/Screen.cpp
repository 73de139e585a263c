/*
 * Holds one process-wide width and height, 1080 by 1920 until SetSize replaces both; Width and
 * Height read that same pair, so the next call sees a new size.
 */
#include "engine/Screen.h"

#include "engine/ProcessState.h"

namespace Engine {

namespace {

constexpr int DEFAULT_WIDTH = 1080;
constexpr int DEFAULT_HEIGHT = 1920;

struct ScreenSize {
    int width = DEFAULT_WIDTH;
    int height = DEFAULT_HEIGHT;
};

ScreenSize& Size() { return Singleton<ScreenSize>::Instance(); }

}  // namespace

int Screen::Width() { return Size().width; }
int Screen::Height() { return Size().height; }

void Screen::SetSize(int width, int height) {
    Size().width = width;
    Size().height = height;
}

}  // namespace Engine
