/*
 * Builds a film from three authored value sources and puts it among the run's waiting films. The
 * type index is checked twice: at load when it is a constant, and again in Process, where its
 * value is known whatever the source. Process fills in the whole film before it touches the run's
 * list, then completes directly or through the tip.
 */
#include "game/script/GameCommand_AddFilm.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <utility>

#include "core/GameResourcesManager.h"
#include "engine/Log.h"
#include "engine/TypeBuilder.h"
#include "game/data/GameProperties.h"
#include "game/data/WaitingFilmData.h"
#include "game/film/FilmManager.h"
#include "game/run/GameManager.h"
#include "game/script/GetValue_ConstValue.h"
#include "game/script/ScriptContext.h"

namespace Vexalo::GameCommand {

VEXALO_DEFINE_COMPONENT(GameCommand_AddFilm,
                        type.Field("m_remainingDays", &GameCommand_AddFilm::m_remainingDays).Required();
                        type.Field("m_gainSubs", &GameCommand_AddFilm::m_gainSubs).Required();
                        type.Field("m_filmTypeIndex", &GameCommand_AddFilm::m_filmTypeIndex).Required();
                        type.Field("m_addFilmTip", &GameCommand_AddFilm::m_addFilmTip);
                        type.Check(&GameCommand_AddFilm::CheckAuthored))

void GameCommand_AddFilm::CheckAuthored(Engine::LoadContext& ctx) const {
    // Only a constant can be judged at load; other sources give their value when the command runs.
    const auto* constant = dynamic_cast<const Mathematics::GetValue_ConstValue*>(m_filmTypeIndex.Get());
    if (constant == nullptr) return;
    // The tuning's own faults are reported where the tuning is checked, not again for every command.
    std::shared_ptr<Data::GameProperties> properties;
    {
        // The capture lasts to the end of this block, so the error reported below is outside it.
        Engine::LogCapture quiet;
        properties = OstrelGameCore::Static::GameResourcesManager::LoadResource<Data::GameProperties>(
            Data::GameProperties::RESOURCE_NAME);
    }
    // Without the tuning there is no range to check against, so the check is skipped.
    if (constant == nullptr || properties == nullptr) return;
    const int types = static_cast<int>(properties->filmTypeDatas.size());
    // With 4 film types, 0 to 3 pass and 4 is reported as outside "0 to 3".
    if (constant->Constant() < 0 || constant->Constant() >= types) {
        ctx.Error("m_filmTypeIndex " + std::to_string(constant->Constant()) + " is no film type of the tuning (0 to " +
                  std::to_string(types - 1) + ")");
    }
}

void GameCommand_AddFilm::Process(std::function<void()> onCompleted) {
    Data::GameData& game = ScriptContext::CurrentRun(*this);
    Data::WaitingFilmData film;
    // The values are asked before the list is changed, so a source that throws adds no film.
    film.OriginalSubCount = ScriptContext::Ask(m_gainSubs, *this, "m_gainSubs");
    film.RemainingDays = ScriptContext::Ask(m_remainingDays, *this, "m_remainingDays");
    const int index = ScriptContext::Ask(m_filmTypeIndex, *this, "m_filmTypeIndex");
    const Data::GameProperties* tuning = Manager::GameManager::Instance().Properties();
    // The sign is tested before the cast, as a negative index would turn into a huge unsigned
    // number. The exception leaves the run's films as they were, and when the command runs in a
    // GameCommandRunner list, its barrier catches it and ends that list.
    if (tuning == nullptr || index < 0 || static_cast<std::size_t>(index) >= tuning->filmTypeDatas.size()) {
        // An authoring fault the content checker reports; stopped here rather than read past the list.
        throw std::out_of_range(Describe() + ": film type " + std::to_string(index) + " is not in the tuning");
    }
    film.Type = tuning->filmTypeDatas[static_cast<std::size_t>(index)].Type();
    // Worth its base until the next news puts its type's news on it.
    film.CurrentSubCount = film.OriginalSubCount;
    // Needs the type set above, since the title is drawn for that type.
    film.Title = Manager::FilmManager::GetRandomFilmTitle(film.Type);
    // The list is optional and may not exist yet; it has to be created before the film is
    // appended.
    if (!game.WaitingFilmDatas.has_value()) game.WaitingFilmDatas.emplace();
    game.WaitingFilmDatas->push_back(std::move(film));

    // The film is in the list by now, so the tip affects only when the command completes.
    if (m_addFilmTip.empty()) {
        if (onCompleted) onCompleted();
        return;
    }
    ShowMessage(m_addFilmTip, std::move(onCompleted));
}

}  // namespace Vexalo::GameCommand
