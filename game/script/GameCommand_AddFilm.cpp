#include "game/script/GameCommand_AddFilm.h"

#include <stdexcept>
#include <string>
#include <utility>

#include "engine/TypeBuilder.h"
#include "game/data/WaitingFilmData.h"
#include "game/film/FilmManager.h"
#include "game/run/GameManager.h"
#include "game/script/ScriptContext.h"

namespace Vexalo::GameCommand {

VEXALO_DEFINE_COMPONENT(GameCommand_AddFilm, type.Field("m_remainingDays", &GameCommand_AddFilm::m_remainingDays);
                        type.Field("m_gainSubs", &GameCommand_AddFilm::m_gainSubs);
                        type.Field("m_filmTypeIndex", &GameCommand_AddFilm::m_filmTypeIndex);
                        type.Field("m_addFilmTip", &GameCommand_AddFilm::m_addFilmTip))

void GameCommand_AddFilm::Process(std::function<void()> onCompleted) {
    Data::GameData& game = ScriptContext::CurrentRun(*this);
    Data::WaitingFilmData film;
    film.OriginalSubCount = ScriptContext::Ask(m_gainSubs, *this, "m_gainSubs");
    film.RemainingDays = ScriptContext::Ask(m_remainingDays, *this, "m_remainingDays");
    const int index = ScriptContext::Ask(m_filmTypeIndex, *this, "m_filmTypeIndex");
    const Data::GameProperties* tuning = Manager::GameManager::Instance().Properties();
    if (tuning == nullptr || index < 0 || static_cast<std::size_t>(index) >= tuning->filmTypeDatas.size()) {
        // An authoring fault the content checker reports; stopped here rather than read past the list.
        throw std::out_of_range(Describe() + ": film type " + std::to_string(index) + " is not in the tuning");
    }
    film.Type = tuning->filmTypeDatas[static_cast<std::size_t>(index)].Type();
    // Worth its base until the next news puts its type's news on it.
    film.CurrentSubCount = film.OriginalSubCount;
    film.Title = Manager::FilmManager::GetRandomFilmTitle(film.Type);
    if (!game.WaitingFilmDatas.has_value()) game.WaitingFilmDatas.emplace();
    game.WaitingFilmDatas->push_back(std::move(film));

    if (m_addFilmTip.empty()) {
        if (onCompleted) onCompleted();
        return;
    }
    ShowMessage(m_addFilmTip, std::move(onCompleted));
}

}  // namespace Vexalo::GameCommand
