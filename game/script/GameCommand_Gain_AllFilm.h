#pragma once
// The command that changes every film in production at once: days taken off, or subscribers added.

#include <functional>

#include "engine/Ref.h"
#include "game/data/GameData.h"
#include "game/script/GameCommandBase.h"
#include "game/script/GetValueBase.h"

namespace Vexalo::GameCommand {

// Adds an amount, asked afresh for each film, to one value of every film in production.
class GameCommand_Gain_AllFilm : public GameCommandBase {
    VEXALO_COMPONENT(GameCommand_Gain_AllFilm, GameCommandBase)

public:
    // Changes the films in the order made and completes at once; with none, nothing is asked.
    void Process(std::function<void()> onCompleted) override;

private:
    // The film value changed: the days left, or the base worth the shown worth is computed from.
    Data::GameData::FilmStatusType m_effectTo = Data::GameData::FilmStatusType::RemainingFilmDay;
    // The amount; a random source gives each film its own.
    Engine::Ref<Mathematics::GetValueBase> m_value;
};

}  // namespace Vexalo::GameCommand
