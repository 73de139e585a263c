#pragma once
// The making of films: the budget of the film being planned, the film itself, shortening its wait, the start
// of its upload, and the announcements of films made and uploaded.

#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/CallbackList.h"
#include "core/Manager.h"
#include "engine/ProcessState.h"
#include "engine/Ref.h"
#include "game/data/UploadedFilmData.h"
#include "game/data/WaitingFilmData.h"

namespace Vexalo::UI {
class FilmStorageUIPage;
class FilmingUIPage;
class FilmingSupportItem;
class NumberSlider;
}  // namespace Vexalo::UI

namespace Vexalo::Manager {

// One per process, made on first use once the scene's pages have registered. The budget, the filming days and
// the support item's numbers are kept between visits to the filming page and never saved.
class FilmManager : public OstrelGameCore::Interface::Manager {
public:
    // The effect of a film being made; it ends with the film's announcement.
    static constexpr const char* FILMING_EFFECT = "UI/05.Particle/eu_005";
    // The effect of uploading a film the news favours.
    static constexpr const char* HOT_FILM_EFFECT = "UI/05.Particle/eu_006";
    // The effect of uploading a film the news hurts.
    static constexpr const char* DOWN_FILM_EFFECT = "UI/05.Particle/eu_007";
    // The table film titles are drawn from.
    static constexpr const char* FILM_TITLE_TABLE = "FilmTitleData";
    // Shown for a film with a budget of nothing; fixed rather than keyed, as it always was.
    static constexpr const char* ZERO_BUDGET_MESSAGE = "0元影片沒有意義";

    // The manager, made on first use.
    static FilmManager& Instance();

    // Told once a made film has been announced, with its final worth under today's news (the tutorial).
    OstrelGameCore::Interface::CallbackList<const Data::WaitingFilmData&> OnFilmMade;
    // Told after an upload has been processed, with the run's last uploaded film.
    OstrelGameCore::Interface::CallbackList<const Data::UploadedFilmData&> OnFilmUploaded;

    // Keeps the total budget the slider shows and the filming days it buys.
    void SetTotalBudget(int value);
    // The total budget last set.
    int GetTotalBudget() const { return m_currentTotalBudget; }
    // The filming days of the total budget last set.
    int GetFilmingCostDays() const { return m_currentFilmingCostDays; }
    // The part of the total budget that buys subscribers: less the support item's cost, never below 0.
    int GetFilmingBudget() const;
    // Takes the numbers of the support item chosen on the filming page: its cost, the least budget and the
    // greatest budget it allows.
    void SetSupportItem(int basicCost, int minPay, int filmLimit);
    // Takes the numbers of a support item of the filming page.
    void SetSupportItem(const UI::FilmingSupportItem& item);
    // The chosen support item's cost.
    int GetCurrentBasicCost() const { return m_currentBasicCost; }
    // The least budget the chosen support item allows.
    int GetCurrentMinPay() const { return m_currentMinPay; }
    // The greatest budget the chosen support item allows.
    int GetCurrentFilmLimit() const { return m_currentFilmLimit; }

    // The film type's number: its place in the tuning's film types, from 1; -1 for a name that is none.
    static int ConvertFilmType(const std::string& type);
    // A title for a new film of `type`, drawn at random from the title table's rows of that type. A type with
    // no titles (logged) gives its own name, so the film still has something to show.
    static std::string GetRandomFilmTitle(const std::string& type);
    // The title table grouped by film type, rows of types the tuning does not know left out; built once.
    static const std::unordered_map<std::string, std::vector<std::string>>& FilmTitles();

    // Makes a film of `type` with the stored budget, when the run has film quota and the budget is above 0;
    // otherwise tells the player why not. The film is saved at once, worth its budget; its announcement
    // follows the effect.
    void Film(const std::string& type);
    // Announces the film just made: its skills, then its worth under today's news (saved), then OnFilmMade.
    void TriggerOnFilmMakedEvent(const std::string& type);
    // The film just made takes today's news and is announced to whoever waits for it.
    void AnnounceMadeFilm();
    // Stops the running UI state, which closes the filming page.
    void ResetUI();
    // Redraws the film storage page's entries when it shows.
    void UpdateFilmObjects();
    // An upload is over: the storage page redrawn and OnFilmUploaded told.
    void OnFilmProcessed();
    // Shortens the film's wait when the run has the quota for it; otherwise offers the other way.
    void SkipFilmDays(Data::WaitingFilmData& data);
    // Shortens the film's wait by the tuning's skip days, for the tuning's quota, and saves the run.
    void ForceSkipDays(Data::WaitingFilmData& data);
    // Uploads a waiting film after the effect that shows how the news treats it.
    void Upload(const Data::WaitingFilmData& data);

private:
    friend class Engine::Singleton<FilmManager>;
    // Made with its pages looked up (the members below), so only once the scene's pages have registered.
    FilmManager() = default;

    // Runs the upload of the run's waiting film equal to `film`; nothing (logged) when it waits no more, so an
    // upload pressed twice uploads once.
    void ProcessUpload(const Data::WaitingFilmData& film);
    // Plays the effect at `path` and calls `onEnded` when it ends, at once when there is no effect.
    static void PlayEffect(const char* path, std::function<void()> onEnded);
    // The scene's film storage page, or an empty handle when it has none.
    static Engine::Ref<UI::FilmStorageUIPage> FindStoragePage();
    // The scene's filming page, or an empty handle when it has none.
    static Engine::Ref<UI::FilmingUIPage> FindFilmingPage();
    // The first budget slider the scene registered, or an empty handle when it has none.
    static Engine::Ref<UI::NumberSlider> FindNumberSlider();

    // The film storage page, looked up in the page registry when the manager is made.
    Engine::Ref<UI::FilmStorageUIPage> m_storageUIPage = FindStoragePage();

    // The filming page, looked up in the page registry when the manager is made; it shows the days.
    Engine::Ref<UI::FilmingUIPage> m_filmingUI = FindFilmingPage();
    // The budget slider, looked up when the manager is made; it follows the support item's bounds.
    Engine::Ref<UI::NumberSlider> m_numberSlider = FindNumberSlider();
    // (The bottom bar m_downUI is looked up here once the manager has a use for it.)
    // The total budget last set by the slider.
    int m_currentTotalBudget = 0;
    // The filming days of that budget.
    int m_currentFilmingCostDays = 0;
    // The chosen support item's cost.
    int m_currentBasicCost = 0;
    // The least budget the chosen support item allows.
    int m_currentMinPay = 0;
    // The greatest budget the chosen support item allows.
    int m_currentFilmLimit = 0;
};

}  // namespace Vexalo::Manager
