/*
 * Shows the filming page with this state as its owner and hides it on stop; the page is kept after
 * the first lookup, and a missing one is logged.
 */
#include "game/ui/state/FilmingState.h"

#include "engine/Log.h"
#include "game/ui/FilmingUIPage.h"

namespace Vexalo::UI::UIState {

void FilmingState::OnStart() {
    if (!m_filmingUI) m_filmingUI = GetPage<FilmingUIPage>();
    if (FilmingUIPage* page = m_filmingUI.Get()) {
        page->EnablePage(this, true);
    } else {
        Engine::Log::Error("[FilmingState] the scene has no filming page");
    }
}

void FilmingState::OnStop() {
    if (FilmingUIPage* page = m_filmingUI.Get()) page->EnablePage(this, false);
}

}  // namespace Vexalo::UI::UIState
