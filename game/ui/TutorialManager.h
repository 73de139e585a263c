#pragma once
// The tutorial of a player's first run: eleven panels, each with a next button, while the tutorial itself works
// the real pages (a film made, a day passed with fixed news, the film hurried and uploaded).

#include <cstdint>

#include "core/Manager.h"
#include "engine/ProcessState.h"
#include "engine/Ref.h"

namespace Vexalo::UI {

class TutorialUIPage;

// Runs the tutorial's steps once per profile; one per process, made on first use.
class TutorialManager : public OstrelGameCore::Interface::Manager {
public:
    // The manager, made on first use; making it finds the tutorial page.
    static TutorialManager& Instance();

    // Starts the tutorial unless it has started in this process: the profile's tutorial flag is cleared and
    // saved at once (a tutorial left halfway is not given again), and scripted events wait until its end.
    void StartTutorial();
    // Opens the tutorial page on the next step's panel.
    void ShowNext();
    // The next button of every panel: does the step's part on the real pages, then shows the next panel (at
    // once, or once what the step waits for has happened).
    void DoTutorial();

    // The step whose panel is shown; -1 before the tutorial has started in this process.
    int CurrentStep() const { return m_currentStep; }

private:
    friend class Engine::Singleton<TutorialManager>;
    TutorialManager();

    // The tutorial page; looked up again when the scene has changed.
    TutorialUIPage* Page();
    // Closes the tutorial page while the step's part plays on the real pages.
    void HidePage();

    // The tutorial page.
    Engine::Ref<TutorialUIPage> m_page;
    // The step whose panel is shown.
    int m_currentStep = -1;
    // The waiting steps' subscriptions: to the film made, the day started and the film uploaded.
    std::uint64_t m_filmMade = 0;
    std::uint64_t m_dayStarted = 0;
    std::uint64_t m_filmUploaded = 0;
};

}  // namespace Vexalo::UI
