/*
 * Takes the day result's skipped days off each waiting film; without a run, a result or a film
 * list it only calls onDone.
 */
#include "game/run/CheckUploadableFilmStep.h"

namespace Vexalo::Game {

void CheckUploadableFilmStep::Process(std::function<void()> onDone) {
    Data::GameData* game = Manager::GameManager::Instance().CurrentGame();
    if (game != nullptr && m_dayResult != nullptr && game->WaitingFilmDatas.has_value()) {
        for (Data::WaitingFilmData& film : *game->WaitingFilmDatas) {
            film.RemainingDays -= m_dayResult->totalSkipedDays;
        }
    }
    if (onDone) onDone();
}

}  // namespace Vexalo::Game
