/*
 * Fills a row from one film of the run's waiting list and turns its two buttons into calls on the
 * film manager. SetData blanks the row, shows either the upload side or the days-left side, and
 * keeps the film's address rather than a copy; SetIcon looks the picture up separately by type
 * name. That address can go stale when the list changes, so both button handlers first pass
 * through LiveData, which looks for it among the current entries.
 */
#include "game/ui/FilmObject.h"

#include <algorithm>
#include <memory>
#include <string>
#include <utility>

#include "engine/Log.h"
#include "engine/StringFormat.h"
#include "engine/TypeBuilder.h"
#include "game/data/Const.h"
#include "game/film/FilmManager.h"
#include "game/run/GameManager.h"
#include "game/run/GameUtility.h"
#include "game/ui/SoundEffectPlayer.h"

namespace Vexalo::UI {

VEXALO_DEFINE_COMPONENT(FilmObject, type.Field("m_rect", &FilmObject::m_rect);
                        type.Field("m_subCountText", &FilmObject::m_subCountText);
                        type.Field("m_titleText", &FilmObject::m_titleText);
                        type.Field("m_remainingDaysText", &FilmObject::m_remainingDaysText);
                        type.Field("m_canUpLoadButton", &FilmObject::m_canUpLoadButton);
                        type.Field("m_remainingDaysHintObject", &FilmObject::m_remainingDaysHintObject);
                        type.Field("m_upIcons", &FilmObject::m_upIcons);
                        type.Field("m_downIcons", &FilmObject::m_downIcons);
                        type.Field("m_skipDaysButton", &FilmObject::m_skipDaysButton);
                        type.Field("m_filmIcon", &FilmObject::m_filmIcon); type.Handler("Upload", &FilmObject::Upload);
                        type.Handler("SkipFilmDays", &FilmObject::SkipFilmDays))

namespace {

// Shows or hides an object the row may lack.
void SetShown(const Engine::Ref<Engine::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

// Shows the first `count` arrows of a row and hides the rest; true when any shows.
bool ShowArrows(const std::vector<Engine::Ref<Engine::GameObject>>& arrows, int count) {
    // With three arrows, a count of 5 shows three and a count of -1 shows none and returns false.
    // A row without arrows returns false for every count.
    const int shown = std::clamp(count, 0, static_cast<int>(arrows.size()));
    for (int i = 0; i < static_cast<int>(arrows.size()); ++i) SetShown(arrows[static_cast<std::size_t>(i)], i < shown);
    return shown > 0;
}

}  // namespace

float FilmObject::Height() const { return m_rect ? m_rect->GetRect().height : 0.0f; }

void FilmObject::SetData(Data::WaitingFilmData& film) {
    // A reused row still shows its previous film, so the parts that are only switched on further
    // down are cleared first.
    m_up = false;
    m_down = false;
    SetShown(m_canUpLoadButton, false);
    SetShown(m_remainingDaysHintObject, false);
    ShowArrows(m_upIcons, 0);
    ShowArrows(m_downIcons, 0);

    if (m_titleText) m_titleText->SetText(film.Title);
    // The field refers to the button component, while showing and hiding works on its game object;
    // null lets both branches pass over a row without the button.
    Engine::GameObject* skip = m_skipDaysButton ? &m_skipDaysButton->GetGameObject() : nullptr;
    // Zero or fewer days means finished: 0 shows the upload button, 1 shows the hint and the skip
    // button.
    if (film.RemainingDays <= 0) {
        SetShown(m_canUpLoadButton, true);
        if (skip != nullptr) skip->SetActive(false);
    } else {
        if (m_remainingDaysText) {
            m_remainingDaysText->SetText(Engine::StringFormat::Format(
                Data::Const::Instance().GetConstString("REMAINING_DAYS_STRING_FORMAT"), film.RemainingDays));
        }
        SetShown(m_remainingDaysHintObject, true);
        if (skip != nullptr) skip->SetActive(true);
    }
    if (m_subCountText) {
        m_subCountText->SetText(std::to_string(film.CurrentSubCount));
        m_subCountText->SetColor(GameUtility::GetColor(film.SubTextColor));
    }
    // Green arrows are the news lifting the film, red ones the news pulling it down.
    m_up = ShowArrows(m_upIcons, film.GreenArrowNum);
    // The flags follow what is displayed, not the news: a count of 2 on a row with no falling
    // arrows leaves this one false.
    m_down = ShowArrows(m_downIcons, film.RedArrowNumber);
    // The argument has to be the list's own entry, since LiveData compares addresses and a copy
    // would never match.
    m_data = &film;
}

void FilmObject::SetIcon(const std::string& type) {
    if (!m_filmIcon) return;
    std::shared_ptr<Engine::Sprite> icon;
    if (const Data::GameProperties* properties = Manager::GameManager::Instance().Properties()) {
        // Film type numbers count from 1, so number 1 reads index 0; 0 or less leaves the icon
        // null.
        if (const int number = properties->FilmTypeNumber(type); number > 0) {
            icon = properties->filmTypeDatas[static_cast<std::size_t>(number - 1)].Icon();
        }
    }
    // A row with no icon shows no picture rather than a blank square.
    m_filmIcon->SetEnabled(icon != nullptr);
    // Moved last, because the null test above needs the pointer before it is given away.
    m_filmIcon->SetSprite(std::move(icon));
}

Data::WaitingFilmData* FilmObject::LiveData() const {
    Data::GameData* game = Manager::GameManager::Instance().CurrentGame();
    if (m_data != nullptr && game != nullptr && game->WaitingFilmDatas.has_value()) {
        for (Data::WaitingFilmData& film : *game->WaitingFilmDatas) {
            // Only addresses are compared, so a stale pointer is never read through. The test
            // can't tell that another film now sits at the same address, which is why rows must be
            // refilled after the list is reordered.
            if (&film == m_data) return m_data;
        }
    }
    Engine::Log::Warning("[FilmObject] " + Describe() + " shows no film of the run");
    return nullptr;
}

void FilmObject::Upload() {
    SoundEffectPlayer::PlayEffect(SoundEffectPlayer::DefaultSoundEffect::ButtonClick);
    // The manager receives the list's entry itself, and nothing here uses it after the call, so
    // the call is free to change the list.
    if (Data::WaitingFilmData* film = LiveData()) Manager::FilmManager::Instance().Upload(*film);
}

void FilmObject::SkipFilmDays() {
    SoundEffectPlayer::PlayEffect(SoundEffectPlayer::DefaultSoundEffect::ButtonClick);
    if (Data::WaitingFilmData* film = LiveData()) Manager::FilmManager::Instance().SkipFilmDays(*film);
}

}  // namespace Vexalo::UI
