#pragma once
// The state of the room arrangement page, from the bottom bar or directly from the title page.

#include <memory>

#include "engine/Sprite.h"
#include "game/ui/state/UIStateBase.h"

namespace Vexalo::UI::UIState {

// Opens the arrangement page over everything (the bars and, outside a run, the title page are hidden while it
// runs) and passes the page's operations on to it.
class EditArrageState : public UIStateBase {
public:
    // Has every decoration put itself into the room as the profile says, then refreshes the page.
    void Refresh();
    // Shows or hides the page's selector area.
    void ShowSelecter(bool enable);
    // Puts a decoration on floor place B (`atRightPos`) or A; an empty sprite clears the place.
    void SetArrage(bool atRightPos, const std::shared_ptr<Engine::Sprite>& sprite);
    // Puts a wall decoration at position -1 (left), 0 (middle) or 1 (right), clearing the other two.
    void SetWallArrage(const std::shared_ptr<Engine::Sprite>& sprite, int pos);
    // Sets the wall picture.
    void SetWall(const std::shared_ptr<Engine::Sprite>& sprite);

protected:
    // Opens the page on its first tab and hides what it covers.
    void OnStart() override;
    // Closes the page, shows again what it covered and saves the profile.
    void OnStop() override;
};

}  // namespace Vexalo::UI::UIState
