#pragma once
// The second end-of-day step: every film in production comes the ended days nearer to its upload.

#include "game/run/EndDayStep.h"

namespace Vexalo::Game {

// Counts the waiting films down; a film at 0 days or fewer can be uploaded.
class CheckUploadableFilmStep : public EndDayStep {
public:
    // Takes the ended days off every waiting film (below 0 too), then `onDone` at once.
    void Process(std::function<void()> onDone) override;
};

}  // namespace Vexalo::Game
