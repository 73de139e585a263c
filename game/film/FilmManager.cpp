/*
 * Makes films from the current filming settings and carries them through to their upload. Film
 * reads the values stored by SetTotalBudget and SetSupportItem, so these must be set first; it
 * then charges the run and appends the film to the waiting list. The end of the effect leads
 * through skills and a game event to AnnounceMadeFilm, which puts the news on the film and tells
 * the listeners. Upload works likewise: an optional effect, then ProcessUpload, then
 * OnFilmProcessed. Since these steps run as callbacks, each fetches the run again and copes with
 * there being none.
 */
#include "game/film/FilmManager.h"

#include <algorithm>
#include <memory>
#include <utility>

#include <fmt/format.h>

#include "core/GameDataManager.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Saturating.h"
#include "game/data/Const.h"
#include "game/data/FilmTitleData.h"
#include "game/film/BreakingNewsManager.h"
#include "game/film/FilmAnimation.h"
#include "game/progression/CharacterManager.h"
#include "game/progression/SkillManager.h"
#include "game/run/ConfirmWindowManager.h"
#include "game/run/GameEffectManager.h"
#include "game/run/GameManager.h"
#include "game/run/GameUtility.h"
#include "game/run/RunJournal.h"
#include "game/script/GameEventManager.h"
#include "game/ui/FilmObject.h"
#include "game/ui/FilmStorageUIPage.h"
#include "game/ui/FilmingSupportItem.h"
#include "game/ui/FilmingUIPage.h"
#include "game/ui/GeneralAnimationEventBoardcaster.h"
#include "game/ui/NumberSlider.h"
#include "game/ui/SoundEffectPlayer.h"
#include "game/ui/state/GameUIStateManager.h"

namespace Vexalo::Manager {

namespace {

// A keyed text.
std::string Text(const char* key) { return Data::Const::Instance().GetConstString(key); }

// The run in progress; null when none.
Data::GameData* CurrentGame() { return GameManager::Instance().CurrentGame(); }

}  // namespace

FilmManager& FilmManager::Instance() { return Engine::Singleton<FilmManager>::Instance(); }

void FilmManager::SetTotalBudget(int value) {
    m_currentTotalBudget = value;
    // The days follow from the whole budget, not from what is left after the support item's cost.
    m_currentFilmingCostDays = GameUtility::GetFilmingCostDays(value);
    if (UI::FilmingUIPage* page = m_filmingUI.Get()) page->SetFilmCostDays(m_currentFilmingCostDays);
}

// With a total of 500 and a basic cost of 200, 300 goes into the film; with a total of 100 the
// result is 0, not -100. Film bases the subscriber gain on this amount but charges the full total.
int FilmManager::GetFilmingBudget() const { return std::max(0, m_currentTotalBudget - m_currentBasicCost); }

void FilmManager::SetSupportItem(int basicCost, int minPay, int filmLimit) {
    // All three values are stored before the slider is updated, so that it doesn't work with the
    // previous item's bounds.
    m_currentBasicCost = basicCost;
    m_currentMinPay = minPay;
    m_currentFilmLimit = filmLimit;
    // The slider reads its number off the thumb again, within the new item's bounds.
    if (UI::NumberSlider* slider = m_numberSlider.Get()) slider->ForceUpdate();
}

void FilmManager::SetSupportItem(const UI::FilmingSupportItem& item) {
    SetSupportItem(item.GetCost(), item.GetMinPay(), item.GetFilmLimit());
}

int FilmManager::ConvertFilmType(const std::string& type) {
    const Data::GameProperties* properties = GameManager::Instance().Properties();
    // Missing tuning gives the same -1 as an unknown type, so callers can't tell the two apart.
    return properties != nullptr ? properties->FilmTypeNumber(type) : -1;
}

const std::unordered_map<std::string, std::vector<std::string>>& FilmManager::FilmTitles() {
    // A process-state instance, so a fresh process state (the tests') groups the table afresh.
    struct Titles {
        std::unordered_map<std::string, std::vector<std::string>> byType;
    };
    Titles& titles = Engine::Singleton<Titles>::Instance();
    // An empty map stands for "not grouped yet". If no row is kept, for example because the tuning
    // is missing and every type converts to -1, the next call reads the table again.
    if (titles.byType.empty()) {
        for (const auto& row :
             OstrelGameCore::Static::GameDataManager::LoadGameData<Data::FilmTitleData>(FILM_TITLE_TABLE)) {
            if (row == nullptr) continue;
            if (ConvertFilmType(row->Type) < 0) {
                Engine::Log::Warning(
                    fmt::format("[FilmManager] Title row {0} names no film type: {1}", row->ID, row->Type));
                continue;
            }
            titles.byType[row->Type].push_back(row->Title);
        }
    }
    return titles.byType;
}

std::string FilmManager::GetRandomFilmTitle(const std::string& type) {
    const auto& titles = FilmTitles();
    auto found = titles.find(type);
    if (found == titles.end() || found->second.empty()) {
        Engine::Log::Error(fmt::format("[FilmManager] No film title for type {0}", type));
        // The type name serves as the title, so a film can still be made for a type without
        // titles.
        return type;
    }
    const auto& list = found->second;
    return list[static_cast<std::size_t>(Engine::Random::Range(0, static_cast<int>(list.size())))];
}

void FilmManager::Film(const std::string& type) {
    Data::GameData* game = CurrentGame();
    if (game == nullptr) {
        Engine::Log::Error("[FilmManager] no run to make a film in");
        return;
    }
    // Both refusals come before anything is changed, so a refused film costs neither quota nor
    // money.
    if (game->FilmQuota() <= 0) {
        ConfirmWindowManager::Instance().ShowCommonMessage(Text("NOT_ENOUGH_FILM_QUOTA"), Text("CONFIRM_TITLE_EVENT"),
                                                           nullptr);
        return;
    }
    if (m_currentTotalBudget <= 0) {
        ConfirmWindowManager::Instance().ShowCommonMessage(ZERO_BUDGET_MESSAGE, Text("CONFIRM_TITLE_EVENT"), nullptr);
        return;
    }

    Data::WaitingFilmData film;
    film.Title = GetRandomFilmTitle(type);
    film.OriginalSubCount = GameUtility::GetFilmOriginalSubscribe(GetFilmingBudget());
    film.Type = type;
    film.RemainingDays = m_currentFilmingCostDays;
    // Its worth until the announcement puts today's news on it: a film saved during the effect and continued
    // after a restart is worth its budget, never nothing.
    film.CurrentSubCount = film.OriginalSubCount;

    game->SetFilmQuota(game->FilmQuota() - 1);
    // The journal entry reads film.Title, so this must stay ahead of the move into the waiting
    // list, which leaves the local film without usable contents.
    RunJournal::As({"filming", film.Title, {}, type, -1},
                   [&] { game->SetMoney(Engine::Saturating::Subtract(game->Money(), m_currentTotalBudget)); });
    GameManager::Instance().UpdateAllGameRelatedUI();

    // The list is optional and is created with the first film. The new film goes to the end, where
    // AnnounceMadeFilm looks for it.
    if (!game->WaitingFilmDatas.has_value()) game->WaitingFilmDatas.emplace();
    game->WaitingFilmDatas->push_back(std::move(film));

    auto* effect = GameEffectManager::Instance().Get<UI::FilmAnimation>(FILMING_EFFECT);
    if (effect != nullptr) {
        // Without a current character the effect still plays, with the picture it already has.
        if (const Data::CharacterData* character = GameManager::Instance().CurrentCharacter()) {
            effect->ChangeChacter(CharacterManager::GetCharacterSprite(*character));
        }
        // The type is captured by value, because the caller's string may be gone when the effect
        // ends.
        effect->Play([this, type] { TriggerOnFilmMakedEvent(type); });
    }
    // The film is saved before its effect ends, so leaving the game during the effect keeps it.
    GameUtility::SaveGame();
    // Tested after the save, so that the film is stored before its announcement on this path as
    // well.
    if (effect == nullptr) {
        // The pool has logged why; the film is still announced, only without its effect.
        TriggerOnFilmMakedEvent(type);
    }
}

void FilmManager::TriggerOnFilmMakedEvent(const std::string& type) {
    // The nesting sets the order: the skills finish first, then the game event is raised, and only
    // its completion announces the film. A step that did not call its callback would leave the
    // film unannounced and the filming state running.
    SkillManager::Instance().ActiveOnFilmMadeEventSkill([this, type] {
        std::make_shared<GameEventManager>()->RiseGameEvent(GameEventManager::TriggerType::OnFilmMaked,
                                                            {0, ConvertFilmType(type)}, [this] { AnnounceMadeFilm(); });
    });
}

void FilmManager::AnnounceMadeFilm() {
    // The state is stopped before the checks, so the player gets out of filming even if there is
    // no film left to announce.
    ResetUI();
    Data::GameData* game = CurrentGame();
    if (game == nullptr || !game->WaitingFilmDatas.has_value() || game->WaitingFilmDatas->empty()) return;
    // Takes the newest film by position, so nothing may append another film or re-sort the list
    // between the making and this point.
    Data::WaitingFilmData& film = game->WaitingFilmDatas->back();
    // The news update skips a film whose type has no news today; starting from the base gain
    // leaves such a film at exactly that.
    film.CurrentSubCount = film.OriginalSubCount;
    BreakingNewsManager::Instance().UpdateWaitingFilmSubCount(film);
    // Saved again with its worth: the save at the making came before the news was put on it.
    GameUtility::SaveGame();
    if (OnFilmMade.Count() > 0) {
        // Listeners get a copy, because a reference into the list would dangle if one of them
        // added or removed films.
        const Data::WaitingFilmData made = film;
        OnFilmMade.Invoke(made);
    }
}

void FilmManager::ResetUI() { UI::UIState::GameUIStateManager::Instance().Stop(); }

void FilmManager::UpdateFilmObjects() {
    if (UI::FilmStorageUIPage* page = m_storageUIPage.Get(); page != nullptr && page->IsEnabled()) {
        page->UpdateAllFilmObjects();
    }
}

void FilmManager::OnFilmProcessed() {
    // The page is refreshed before the early return, so it is brought up to date even when nobody
    // listens for uploads.
    UpdateFilmObjects();
    Data::GameData* game = CurrentGame();
    if (OnFilmUploaded.Count() == 0 || game == nullptr || !game->UploadedFilmDatas.has_value() ||
        game->UploadedFilmDatas->empty()) {
        return;
    }
    // The last uploaded entry is taken to be the film just processed, so uploads must be appended
    // at the end. It is copied for the same reason as in AnnounceMadeFilm.
    const Data::UploadedFilmData uploaded = game->UploadedFilmDatas->back();
    OnFilmUploaded.Invoke(uploaded);
}

void FilmManager::SkipFilmDays(Data::WaitingFilmData& data) {
    Data::GameData* game = CurrentGame();
    const Data::GameProperties* properties = GameManager::Instance().Properties();
    if (game == nullptr || properties == nullptr) return;
    // A quota equal to the requirement is enough. The check is made only here: ForceSkipDays takes
    // the quota without testing it.
    if (game->FilmQuota() < properties->skipFilmDaysRequireFilmQuota) {
        Engine::Log::Info(fmt::format("[FilmManager] Not enough film quota to skip the days of {0}", data.Title));
        if (UI::FilmStorageUIPage* page = m_storageUIPage.Get()) page->EnableFilmNotEnoughPanel(data);
        return;
    }
    ForceSkipDays(data);
}

void FilmManager::ForceSkipDays(Data::WaitingFilmData& data) {
    Data::GameData* game = CurrentGame();
    const Data::GameProperties* properties = GameManager::Instance().Properties();
    if (game == nullptr || properties == nullptr) return;
    // The change is made in place, so the argument must be the run's own entry; a copy would lose
    // the skipped days while the quota is still spent. There is no floor: 2 days less a skip of 3
    // gives -1, which counts as ready.
    data.RemainingDays -= properties->skipFilmDays;
    if (UI::FilmStorageUIPage* page = m_storageUIPage.Get()) {
        if (UI::FilmObject* row = page->GetFilmObjectByData(data)) row->SetData(data);
    }
    game->SetFilmQuota(game->FilmQuota() - properties->skipFilmDaysRequireFilmQuota);
    GameUtility::SaveGame();
}

void FilmManager::Upload(const Data::WaitingFilmData& data) {
    // The film is kept by value across the effect: the waiting list may move its entries meanwhile.
    const Data::WaitingFilmData film = data;
    // For a base gain of 100, a current gain of 120 plays the hot effect and 80 the down effect;
    // at exactly 100 the upload starts at once.
    if (film.CurrentSubCount > film.OriginalSubCount) {
        UI::SoundEffectPlayer::PlayEffect(UI::SoundEffectPlayer::DefaultSoundEffect::HotFilm);
        PlayEffect(HOT_FILM_EFFECT, [this, film] { ProcessUpload(film); });
    } else if (film.CurrentSubCount < film.OriginalSubCount) {
        UI::SoundEffectPlayer::PlayEffect(UI::SoundEffectPlayer::DefaultSoundEffect::DownFilm);
        PlayEffect(DOWN_FILM_EFFECT, [this, film] { ProcessUpload(film); });
    } else {
        ProcessUpload(film);
    }
}

void FilmManager::ProcessUpload(const Data::WaitingFilmData& film) {
    Data::GameData* game = CurrentGame();
    if (game != nullptr && game->WaitingFilmDatas.has_value()) {
        for (Data::WaitingFilmData& waiting : *game->WaitingFilmDatas) {
            // The match is on contents, so a film whose values changed during the effect is no
            // longer found and ends at the warning below. Of two identical films the first is
            // taken, which makes no difference.
            if (waiting.SameRecord(film)) {
                waiting.Process([this] { OnFilmProcessed(); });
                // The loop must end here, since the upload may take the entry out of the list and
                // invalidate the iteration.
                return;
            }
        }
    }
    Engine::Log::Warning(fmt::format("[FilmManager] {0} is not waiting for an upload any more", film.Title));
}

Engine::Ref<UI::FilmStorageUIPage> FilmManager::FindStoragePage() { return GetPage<UI::FilmStorageUIPage>(); }

Engine::Ref<UI::FilmingUIPage> FilmManager::FindFilmingPage() { return GetPage<UI::FilmingUIPage>(); }

Engine::Ref<UI::NumberSlider> FilmManager::FindNumberSlider() {
    const std::vector<UI::NumberSlider*> sliders = GetViews<UI::NumberSlider>();
    // With several sliders in the scene the first one listed is used; with none the reference is
    // empty and SetSupportItem skips its update.
    return sliders.empty() ? nullptr : sliders.front();
}

void FilmManager::PlayEffect(const char* path, std::function<void()> onEnded) {
    // For Upload, onEnded is the upload itself, so each path has to run it or hand it on; dropping
    // it would leave the film waiting.
    auto* effect = GameEffectManager::Instance().Get<UI::GeneralAnimationEventBoardcaster>(path);
    if (effect == nullptr) {
        // The pool has logged why; the upload goes on without its effect.
        onEnded();
        return;
    }
    effect->Play(std::move(onEnded));
}

}  // namespace Vexalo::Manager
