/*
 * Drives the tutorial as a chain of steps counted by m_currentStep. ShowNext raises the step and
 * opens its panel; the panel's next button comes back to DoTutorial, which acts on the real pages
 * for that step and calls ShowNext again. Steps 3, 4 and 8 instead hide the panel and subscribe to
 * an event whose handler unsubscribes itself and goes on. StartTutorial sets pauseEvent and the
 * last step clears it.
 */
#include "game/ui/TutorialManager.h"

#include <memory>
#include <vector>

#include "core/GameDataManager.h"
#include "engine/Log.h"
#include "game/data/BreakingNewsData.h"
#include "game/data/PlayerManager.h"
#include "game/film/BreakingNewsManager.h"
#include "game/film/FilmManager.h"
#include "game/run/GameManager.h"
#include "game/run/GameUtility.h"
#include "game/ui/FilmObject.h"
#include "game/ui/FilmStorageUIPage.h"
#include "game/ui/FilmingUIPage.h"
#include "game/ui/NumberSlider.h"
#include "game/ui/SoundEffectPlayer.h"
#include "game/ui/TutorialUIPage.h"
#include "game/ui/state/FilmingState.h"
#include "game/ui/state/GameUIStateManager.h"
#include "game/ui/state/ManageFilmState.h"

namespace Vexalo::UI {

namespace {

using Sound = SoundEffectPlayer::DefaultSoundEffect;

// The news of the day the tutorial passes to: a day of everyday life and unboxing, the fourth film type the
// tutorial's film is made in.
constexpr int TUTORIAL_NEWS[] = {1, 14};

void Click() { SoundEffectPlayer::PlayEffect(Sound::ButtonClick); }

// The run's newest film in production; null with none.
Data::WaitingFilmData* LastFilm() {
    // Null also covers having no run or no list. The result points into the run's own list, so
    // callers fetch it afresh for each use instead of keeping it.
    Data::GameData* game = Vexalo::Manager::GameManager::Instance().CurrentGame();
    if (game == nullptr || !game->WaitingFilmDatas || game->WaitingFilmDatas->empty()) return nullptr;
    return &game->WaitingFilmDatas->back();
}

}  // namespace

TutorialManager& TutorialManager::Instance() { return Engine::Singleton<TutorialManager>::Instance(); }

TutorialManager::TutorialManager() : m_page(GetPage<TutorialUIPage>()) {}

TutorialUIPage* TutorialManager::Page() {
    // The reference is tested on every call, so a page missing when the manager was made can still
    // be found later.
    if (!m_page) m_page = GetPage<TutorialUIPage>();
    return m_page.Get();
}

void TutorialManager::HidePage() {
    if (TutorialUIPage* page = Page()) page->EnablePage(this, false);
}

void TutorialManager::StartTutorial() {
    // The step never returns to -1, not even after the last panel, so a second call in the same
    // process does nothing.
    if (m_currentStep != -1) return;
    // The flag has to be cleared before SavePlayer, or the saved profile would still ask for the
    // tutorial.
    if (Data::PlayerData* player = Vexalo::Manager::PlayerManager::Instance().Player()) player->ShowTutorial = false;
    Vexalo::Manager::GameManager::Instance().pauseEvent = true;
    GameUtility::SavePlayer();
    ShowNext();
}

void TutorialManager::ShowNext() {
    TutorialUIPage* page = Page();
    // The step is raised before the page is checked, so it advances even when there is no page to
    // show it.
    ++m_currentStep;
    if (page == nullptr) {
        Engine::Log::Error("[TutorialManager] the scene has no tutorial page");
        return;
    }
    // EnablePage hides every panel, so it must come before Show; the other way round the page
    // would open blank.
    page->EnablePage(this, true);
    page->Show(m_currentStep);
}

void TutorialManager::DoTutorial() {
    using UIState::GameUIStateManager;
    Vexalo::Manager::GameManager& run = Vexalo::Manager::GameManager::Instance();
    Vexalo::Manager::FilmManager& films = Vexalo::Manager::FilmManager::Instance();
    // Each case is the step whose panel was just confirmed, not the one about to open.
    switch (m_currentStep) {
        case 0:
            Click();
            GameUIStateManager::Instance().GoTo(std::make_shared<UIState::FilmingState>());
            ShowNext();
            break;
        case 1:
            Click();
            if (auto* filming = GetPage<FilmingUIPage>()) filming->SwitchSubPage(3);
            ShowNext();
            break;
        case 2:
            if (auto* filming = GetPage<FilmingUIPage>()) {
                if (NumberSlider* slider = filming->GetNumberSlider()) {
                    // AddNumber is given the difference to the limit: with a limit of 5 and the
                    // slider at 2 it gets 3. The thumb is then updated separately.
                    slider->AddNumber(films.GetCurrentFilmLimit() - slider->CurrentNumber());
                    slider->UpdateThumbPosByCurrentNumber();
                }
            }
            ShowNext();
            break;
        case 3:
            HidePage();
            // Without the quota or the money the film button only says so; the tutorial goes on once the player
            // makes the film by hand.
            m_filmMade = films.OnFilmMade.Subscribe([this](const Data::WaitingFilmData&) {
                // Unsubscribing at the first film makes this a one-time wait; otherwise every
                // later film would push the tutorial on another step.
                Vexalo::Manager::FilmManager::Instance().OnFilmMade.Unsubscribe(m_filmMade);
                ShowNext();
            });
            if (auto* filming = GetPage<FilmingUIPage>()) filming->Button_EnableConfirmUI();
            break;
        case 4: {
            Click();
            HidePage();
            // The subscription comes before SkipDays, so a day started during that call isn't
            // missed.
            m_dayStarted = run.OnDayStarted.Subscribe([this] {
                Vexalo::Manager::GameManager::Instance().OnDayStarted.Unsubscribe(m_dayStarted);
                ShowNext();
            });
            Vexalo::Manager::BreakingNewsManager::NewsList news;
            for (int id : TUTORIAL_NEWS) {
                auto row = OstrelGameCore::Static::GameDataManager::LoadGameData<Data::BreakingNewsData>(
                    Vexalo::Manager::BreakingNewsManager::NEWS_TABLE, id);
                // A news row that fails to load is left out, and the day is passed with the rest.
                if (row) news.push_back(std::move(row));
            }
            run.SkipDays(1, news);
            break;
        }
        case 5:
            SoundEffectPlayer::PlayEffect(Sound::Cancel);
            GameUIStateManager::Instance().Stop();
            ShowNext();
            break;
        case 6:
            Click();
            GameUIStateManager::Instance().GoTo(std::make_shared<UIState::ManageFilmState>());
            ShowNext();
            break;
        case 7:
            Click();
            // LastFilm is checked before it is dereferenced. Without the page, the film or its
            // row, nothing is skipped and the tutorial still moves on.
            if (auto* storage = GetPage<FilmStorageUIPage>(); storage != nullptr && LastFilm() != nullptr) {
                if (FilmObject* row = storage->GetFilmObjectByData(*LastFilm())) row->SkipFilmDays();
            }
            ShowNext();
            break;
        case 8:
            HidePage();
            // Subscribed before Upload for the same reason as the day in step 4. The handler stops
            // the page's state first, then shows the next panel.
            m_filmUploaded = films.OnFilmUploaded.Subscribe([this](const Data::UploadedFilmData&) {
                Vexalo::Manager::FilmManager::Instance().OnFilmUploaded.Unsubscribe(m_filmUploaded);
                GameUIStateManager::Instance().Stop();
                ShowNext();
            });
            if (Data::WaitingFilmData* film = LastFilm()) films.Upload(*film);
            break;
        case 9: ShowNext(); break;
        case 10:
            Click();
            HidePage();
            run.SkipDays(1);
            // Cleared only after SkipDays returns, so that call is still made with events paused.
            // No ShowNext follows: the step stays at 10 and the page stays closed.
            run.pauseEvent = false;
            break;
        default: break;
    }
}

}  // namespace Vexalo::UI
