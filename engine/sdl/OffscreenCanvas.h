#pragma once
// Draws frames with no window: the same canvas renderer on SDL's software renderer over a surface, for the
// headless game's pictures.

#include <memory>
#include <string>

#include <SDL.h>

namespace Engine {

class CanvasRenderer;
class FontLibrary;

// An off-screen picture of the reference canvas's size (or another).
class OffscreenCanvas {
public:
    OffscreenCanvas(int width, int height);
    ~OffscreenCanvas();
    OffscreenCanvas(const OffscreenCanvas&) = delete;
    OffscreenCanvas& operator=(const OffscreenCanvas&) = delete;

    // Draws the current frame onto the surface.
    void Draw();
    // Draws the current frame and writes it to a PNG file.
    bool SavePicture(const std::string& file, std::string& error);
    // The surface drawn on (RGBA, 8 bits a channel), for tests and benchmarks.
    SDL_Surface* Surface() const { return m_surface; }
    CanvasRenderer& Canvas() { return *m_canvas; }
    bool Ok() const { return m_canvas != nullptr; }

private:
    SDL_Surface* m_surface = nullptr;
    SDL_Renderer* m_renderer = nullptr;
    std::unique_ptr<FontLibrary> m_fonts;
    std::unique_ptr<CanvasRenderer> m_canvas;
};

}  // namespace Engine
