#pragma once
// The opening comic shown when a new run starts: the character's panels fade in one by one, each waiting for a
// tap, and a tap after the last closes the comic and lets the run begin.

#include <functional>
#include <vector>

#include "core/UIView.h"
#include "engine/PointerHandler.h"
#include "engine/Routine.h"
#include "game/ui/OpeningComicObject.h"

namespace Vexalo::UI {

// The opening page. Its own object covers the screen while a comic is shown and takes every tap: a tap moves
// the comic on, and the full-screen button on the object, bound to DisableComic, closes it once it is read.
// It has no owner and ignores EnablePage.
class OpeningUIPage : public OstrelGameCore::Interface::UIView, public Engine::PointerHandler {
    VEXALO_COMPONENT(OpeningUIPage, OstrelGameCore::Interface::UIView)

public:
    // Whether a comic is shown.
    bool IsEnabled() const override;
    // Does nothing: the comic opens through StartShowComic and closes itself.
    void EnablePage(OstrelGameCore::Interface::Manager* manager, bool enable) override;

    // Shows the comic of the character (comics are indexed by character id) and calls `onComicShown` once it
    // has been read and closed. A character without a comic is logged and called back at once; a call while a
    // comic is shown is ignored, its callback never called.
    void StartShowComic(int characterID, std::function<void()> onComicShown);
    // The full-screen button: once every panel has been shown and tapped, hides the comic and calls back;
    // before that it does nothing.
    void DisableComic();

    // A press anywhere over the comic; the panel waiting for a tap moves on at the next frame.
    void OnPointerDown() override;

    // The comic shown, -1 when none.
    int CurrentComicID() const { return m_currentComicID; }
    // The panel being shown (the number of panels once all are shown and tapped).
    int CurrentCrsID() const { return m_currentCrsID; }

private:
    // Fades each panel in from the current one, waiting for a tap after each.
    Engine::Routine IEShowCrs();

    // One comic per character, indexed by character id.
    std::vector<OpeningComicObject> m_comics;
    // Seconds one panel takes to fade in.
    float m_fadeOutTime = 1.0f;
    // The comic shown, -1 when none.
    int m_currentComicID = -1;
    // Index of the panel being shown.
    int m_currentCrsID = -1;
    // Called once the comic shown has been closed.
    std::function<void()> m_onComicShown;
    // Presses seen so far; a panel waits for this to change.
    int m_pointerDowns = 0;
};

}  // namespace Vexalo::UI
