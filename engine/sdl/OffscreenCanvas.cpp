/*
 * Builds a surface, a software renderer over it, then fonts and the canvas renderer. When an SDL
 * step fails the canvas stays null, which drawing and saving test before touching the surface.
 */
#include "engine/sdl/OffscreenCanvas.h"

#include <SDL_image.h>

#include "engine/Log.h"
#include "engine/sdl/CanvasRenderer.h"
#include "engine/sdl/FontLibrary.h"

namespace Engine {

OffscreenCanvas::OffscreenCanvas(int width, int height) {
    m_surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (m_surface != nullptr) m_renderer = SDL_CreateSoftwareRenderer(m_surface);
    // Also catches a failed surface, since the renderer then keeps its initial null.
    if (m_renderer == nullptr) {
        Log::Error(std::string("Cannot draw off screen: ") + SDL_GetError());
        return;
    }
    m_fonts = std::make_unique<FontLibrary>();
    m_canvas = std::make_unique<CanvasRenderer>(m_renderer, *m_fonts, m_surface->format->format);
}

OffscreenCanvas::~OffscreenCanvas() {
    // Users go before what they were built on: canvas, fonts, renderer, then the surface it draws
    // into.
    m_canvas.reset();
    m_fonts.reset();
    if (m_renderer != nullptr) SDL_DestroyRenderer(m_renderer);
    if (m_surface != nullptr) SDL_FreeSurface(m_surface);
}

void OffscreenCanvas::Draw() {
    if (m_canvas == nullptr) return;
    m_canvas->Draw(m_surface->w, m_surface->h);
    // SDL may queue draw commands; flushing puts them in the surface before SavePicture or a
    // caller of Surface reads its pixels.
    SDL_RenderFlush(m_renderer);
}

bool OffscreenCanvas::SavePicture(const std::string& file, std::string& error) {
    if (m_canvas == nullptr) {
        error = "the off-screen canvas could not be made";
        return false;
    }
    Draw();
    if (IMG_SavePNG(m_surface, file.c_str()) != 0) {
        error = std::string("cannot write ") + file + ": " + SDL_GetError();
        return false;
    }
    return true;
}

}  // namespace Engine
