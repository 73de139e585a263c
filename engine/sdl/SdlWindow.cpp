#include "engine/sdl/SdlWindow.h"

#include <SDL_image.h>

#include "engine/Application.h"
#include "engine/Clipboard.h"
#include "engine/GameObject.h"
#include "engine/HitTest.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/PointerHandler.h"
#include "engine/RectTransform.h"
#include "engine/Screen.h"
#include "engine/ScrollRect.h"
#include "engine/TextElements.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/sdl/CanvasRenderer.h"
#include "engine/sdl/FontLibrary.h"
#include "engine/sdl/SpriteCache.h"

namespace Engine {

namespace {

// A press that moves further than this (pixels) is a drag, not a click.
constexpr float DRAG_THRESHOLD = 12.0f;
// How long the screen stays still before hidden pages' pictures are drawn ahead of their showing, and about how
// long a still frame may spend on them then.
constexpr Uint64 PREPARE_AFTER_MS = 1000;
constexpr double PREPARE_MS = 6.0;

ScrollRect* ScrollRectAbove(GameObject* object) {
    for (GameObject* o = object; o != nullptr; o = o->GetParent()) {
        if (auto* scroll = o->GetComponent<ScrollRect>(); scroll != nullptr && scroll->IsActiveAndEnabled())
            return scroll;
    }
    return nullptr;
}

}  // namespace

SdlWindow::SdlWindow() = default;

SdlWindow::~SdlWindow() {
    m_canvas.reset();
    m_fonts.reset();
    if (m_renderer != nullptr) SDL_DestroyRenderer(m_renderer);
    if (m_window != nullptr) SDL_DestroyWindow(m_window);
    if (m_window != nullptr) {
        Clipboard::Use(nullptr, nullptr);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    }
}

bool SdlWindow::Open(const std::string& title, int width, int height, std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return false;
    }
    m_fonts = std::make_unique<FontLibrary>();
    if (!m_fonts->Available()) {
        error = std::string("no font can be opened; ") + FontLibrary::MISSING_FONT_HELP;
        return false;
    }
    m_window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (m_window == nullptr) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return false;
    }
    m_renderer = SDL_CreateRenderer(m_window, -1, SDL_RENDERER_ACCELERATED);
    if (m_renderer == nullptr) m_renderer = SDL_CreateRenderer(m_window, -1, SDL_RENDERER_SOFTWARE);
    if (m_renderer == nullptr) {
        error = std::string("cannot draw in the window: ") + SDL_GetError();
        return false;
    }
    Clipboard::Use([](const std::string& text) { return SDL_SetClipboardText(text.c_str()) == 0; },
                   [] {
                       char* text = SDL_GetClipboardText();
                       std::string copy = text != nullptr ? text : "";
                       SDL_free(text);
                       return copy;
                   });
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(m_renderer, &info);
    Log::Info(std::string("Window renderer: ") + info.name);
    m_canvas = std::make_unique<CanvasRenderer>(m_renderer, *m_fonts, SDL_GetWindowPixelFormat(m_window));
    // The title page's large pictures are the most of a start's first frame: kept beside the saves, the next
    // start reads them instead of drawing them again.
    m_canvas->Sprites().UsePictureFiles([] { return Application::PersistentDataPath() / PICTURE_FOLDER; });
    // A page sliding in is drawn once and moved, rather than drawn again part by part every frame of it.
    m_canvas->SetSlideLayers(true);
    int w = 0;
    int h = 0;
    SDL_GetRendererOutputSize(m_renderer, &w, &h);
    Screen::SetSize(w, h);
    SDL_StopTextInput();
    m_frameStart = SDL_GetTicks64();
    return true;
}

SDL_FPoint SdlWindow::ToPixels(int x, int y) const {
    int ww = 1;
    int wh = 1;
    int pw = 1;
    int ph = 1;
    SDL_GetWindowSize(m_window, &ww, &wh);
    SDL_GetRendererOutputSize(m_renderer, &pw, &ph);
    return SDL_FPoint{static_cast<float>(x) * static_cast<float>(pw) / static_cast<float>(std::max(1, ww)),
                      static_cast<float>(y) * static_cast<float>(ph) / static_cast<float>(std::max(1, wh))};
}

void SdlWindow::Focus(InputField* field) {
    InputField* current = m_focused.Get();
    if (current == field) return;
    if (current != nullptr) current->EndEdit();
    m_focused = field;
    if (field != nullptr) {
        SDL_StartTextInput();
    } else {
        SDL_StopTextInput();
    }
}

Vector2 SdlWindow::ToCanvas(float x, float y) const {
    return m_canvas->Viewport().ToCanvas({x, y}, RectTransform::GetRootSize());
}

void SdlWindow::TrackPointer(float x, float y) { Input::SetPointerPosition(ToCanvas(x, y)); }

void SdlWindow::PointerDown(float x, float y) {
    TrackPointer(x, y);
    GameObject* target = HitTest::TargetAt(ToCanvas(x, y));
    m_pressed = target;
    m_pressPoint = m_lastPoint = SDL_FPoint{x, y};
    m_dragging = false;
    InputField* field = target != nullptr ? target->GetComponent<InputField>() : nullptr;
    if (field == nullptr) Focus(nullptr);
    if (target != nullptr) {
        for (auto* h : HitTest::HandlersOf(*target)) h->OnPointerDown();
    }
}

void SdlWindow::PointerMove(float x, float y) {
    TrackPointer(x, y);
    GameObject* pressed = m_pressed.Get();
    if (pressed == nullptr) return;
    float dx = x - m_pressPoint.x;
    float dy = y - m_pressPoint.y;
    if (!m_dragging && dx * dx + dy * dy > DRAG_THRESHOLD * DRAG_THRESHOLD) {
        if (ScrollRectAbove(pressed) != nullptr) m_dragging = true;
    }
    if (m_dragging) {
        if (ScrollRect* scroll = ScrollRectAbove(pressed)) {
            float scale = m_canvas->Viewport().Scale;
            // Pixels down the screen move the content up the canvas.
            scroll->Scroll({(x - m_lastPoint.x) / scale, -(y - m_lastPoint.y) / scale});
        }
    }
    m_lastPoint = SDL_FPoint{x, y};
}

void SdlWindow::PointerUp(float x, float y) {
    TrackPointer(x, y);
    Ref<GameObject> pressed = m_pressed;
    m_pressed = nullptr;
    if (!pressed) return;
    for (auto* h : HitTest::HandlersOf(*pressed)) h->OnPointerUp();
    if (m_dragging || !pressed || HitTest::TargetAt(ToCanvas(x, y)) != pressed.Get()) return;
    if (auto* field = pressed->GetComponent<InputField>(); field != nullptr && field->IsInteractable()) Focus(field);
    if (pressed) {
        for (auto* h : HitTest::HandlersOf(*pressed)) h->OnPointerClick();
    }
}

void SdlWindow::HandleEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT: m_quit = true; break;
        case SDL_RENDER_TARGETS_RESET:
        case SDL_RENDER_DEVICE_RESET: m_canvas->Invalidate(); break;
        case SDL_WINDOWEVENT:
            // Shown, exposed, resized, restored: what is on screen may be gone, so the next frame is drawn.
            m_canvas->Invalidate();
            if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                int w = 0;
                int h = 0;
                SDL_GetRendererOutputSize(m_renderer, &w, &h);
                Screen::SetSize(w, h);
            }
            break;
        // Touches arrive as mouse events too (SDL's default), so the pointer is the mouse alone.
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.button == SDL_BUTTON_LEFT) {
                SDL_FPoint p = ToPixels(event.button.x, event.button.y);
                PointerDown(p.x, p.y);
            }
            break;
        case SDL_MOUSEMOTION: {
            SDL_FPoint p = ToPixels(event.motion.x, event.motion.y);
            PointerMove(p.x, p.y);
            break;
        }
        case SDL_MOUSEBUTTONUP:
            if (event.button.button == SDL_BUTTON_LEFT) {
                SDL_FPoint p = ToPixels(event.button.x, event.button.y);
                PointerUp(p.x, p.y);
            }
            break;
        case SDL_MOUSEWHEEL:
            if (GameObject* under = HitTest::TargetAt(ToCanvas(m_lastPoint.x, m_lastPoint.y))) {
                if (ScrollRect* scroll = ScrollRectAbove(under)) scroll->Scroll({0.0f, -event.wheel.preciseY * 80.0f});
            }
            break;
        case SDL_TEXTINPUT:
            if (InputField* field = m_focused.Get()) field->SetText(field->GetText() + event.text.text);
            break;
        case SDL_KEYDOWN:
            if (InputField* field = m_focused.Get()) {
                if (event.key.keysym.sym == SDLK_BACKSPACE) {
                    field->SetText(TextElements::WithoutLast(field->GetText()));
                } else if (event.key.keysym.sym == SDLK_RETURN || event.key.keysym.sym == SDLK_KP_ENTER) {
                    Focus(nullptr);
                }
            }
            break;
        default: break;
    }
}

void SdlWindow::Draw() {
    int w = 0;
    int h = 0;
    SDL_GetRendererOutputSize(m_renderer, &w, &h);
    m_canvas->Draw(w, h);
}

void SdlWindow::RunFrame() {
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) HandleEvent(event);
    World::Instance().Step();
    // A frame that would look like the one on screen is neither drawn nor presented; the wait below still
    // keeps the frame rate, so game time, routines and sound go on as before.
    int w = 0;
    int h = 0;
    SDL_GetRendererOutputSize(m_renderer, &w, &h);
    if (m_canvas->DrawIfChanged(w, h)) {
        SDL_RenderPresent(m_renderer);
        ++m_presentedFrames;
        m_stillSince = 0;
    } else {
        // A screen still for a while has frames to spare: the pictures of pages not shown yet are drawn now, a
        // few a frame, rather than in the frame that opens their page. Not at once, so that a press soon after
        // the last change is answered by frames that do nothing else.
        const Uint64 now = SDL_GetTicks64();
        if (m_stillSince == 0) m_stillSince = now;
        if (now - m_stillSince >= PREPARE_AFTER_MS) m_canvas->PrepareHidden(PREPARE_MS);
    }
    // Keep to the target frame rate in real time; game time advances by whole frames either way.
    Uint64 frameMs = static_cast<Uint64>(Time::FrameDuration() * 1000.0f);
    Uint64 now = SDL_GetTicks64();
    if (now - m_frameStart < frameMs) SDL_Delay(static_cast<Uint32>(frameMs - (now - m_frameStart)));
    m_frameStart = SDL_GetTicks64();
}

bool SdlWindow::SavePicture(const std::string& file, std::string& error) {
    Draw();
    int w = 0;
    int h = 0;
    SDL_GetRendererOutputSize(m_renderer, &w, &h);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (surface == nullptr) {
        error = SDL_GetError();
        return false;
    }
    bool ok = SDL_RenderReadPixels(m_renderer, nullptr, SDL_PIXELFORMAT_RGBA32, surface->pixels, surface->pitch) == 0 &&
              IMG_SavePNG(surface, file.c_str()) == 0;
    if (!ok) error = std::string("cannot write ") + file + ": " + SDL_GetError();
    SDL_FreeSurface(surface);
    SDL_RenderPresent(m_renderer);
    return ok;
}

}  // namespace Engine
