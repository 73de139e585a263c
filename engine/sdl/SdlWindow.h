#pragma once
// The game's window: a resizable portrait window, its frame loop, and the pointer and keyboard routed into the
// scene (mouse and touch as one pointer; text typed into the focused input field, Chinese included).

#include <cstddef>
#include <memory>
#include <string>

#include <SDL.h>

#include "engine/InputField.h"
#include "engine/Math.h"
#include "engine/Ref.h"

namespace Engine {

class CanvasRenderer;
class FontLibrary;
class GameObject;

// One window and everything it draws with.
class SdlWindow {
public:
    static constexpr int DEFAULT_WIDTH = 540;
    static constexpr int DEFAULT_HEIGHT = 960;
    // The folder of drawn pictures kept between starts, inside the data folder.
    static constexpr const char* PICTURE_FOLDER = "PictureCache";

    SdlWindow();
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    // Opens the window; on failure returns false with the reason (no display, no font at all).
    bool Open(const std::string& title, int width, int height, std::string& error);
    // One frame: take the events, run the World's frame, draw, present, then wait out the frame's time.
    void RunFrame();
    // Whether the player closed the window.
    bool QuitRequested() const { return m_quit; }
    // Writes the frame now on screen to a PNG file (drawn afresh).
    bool SavePicture(const std::string& file, std::string& error);
    // Frames drawn and presented so far (a frame like the one on screen is not).
    std::size_t PresentedFrames() const { return m_presentedFrames; }

    CanvasRenderer& Canvas() { return *m_canvas; }
    SDL_Window* Handle() const { return m_window; }

private:
    void HandleEvent(const SDL_Event& event);
    // A drawable pixel as a canvas point.
    Vector2 ToCanvas(float x, float y) const;
    // Keeps the pointer's canvas position (Input) up to date from a drawable pixel.
    void TrackPointer(float x, float y);
    void PointerDown(float x, float y);
    void PointerMove(float x, float y);
    void PointerUp(float x, float y);
    void Focus(InputField* field);
    // Window coordinates to drawable pixels (they differ on high-density screens).
    SDL_FPoint ToPixels(int x, int y) const;
    void Draw();

    SDL_Window* m_window = nullptr;
    SDL_Renderer* m_renderer = nullptr;
    std::unique_ptr<FontLibrary> m_fonts;
    std::unique_ptr<CanvasRenderer> m_canvas;
    Ref<GameObject> m_pressed;
    Ref<InputField> m_focused;
    SDL_FPoint m_pressPoint{0.0f, 0.0f};
    SDL_FPoint m_lastPoint{0.0f, 0.0f};
    bool m_dragging = false;
    bool m_quit = false;
    Uint64 m_frameStart = 0;
    std::size_t m_presentedFrames = 0;
    // When the screen last stopped changing (0 while it changes), for drawing hidden pages' pictures ahead.
    Uint64 m_stillSince = 0;
};

}  // namespace Engine
