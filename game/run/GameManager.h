#pragma once
// The run manager: owns the run in progress, starts, continues, stops and ends runs, and drives the day loop
// from the end of one day, through the stage goals, to the start of the next.

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "core/CallbackList.h"
#include "core/Manager.h"
#include "core/Processer.h"
#include "engine/ProcessState.h"
#include "engine/Ref.h"
#include "game/data/BreakingNewsData.h"
#include "game/data/CharacterData.h"
#include "game/data/GameData.h"
#include "game/data/GameProperties.h"

namespace Vexalo {
class EndDayStep;
}

namespace Vexalo::Game {
class Milestone;
}

namespace Vexalo::UI {
class EndUIPage;
class StartGameUIPage;
class TopUIPage;
}  // namespace Vexalo::UI

namespace Vexalo::Manager {

class EndGameManager;
class GameEventManager;

// One per process, made on first use once the scene's pages have registered. Every other manager reaches the
// run through CurrentGame; a run is current from the choice of a character until EndGame or StopGame.
class GameManager : public OstrelGameCore::Interface::Manager {
public:
    // The totals of the day being ended, shared with the end-of-day steps; one object for the manager's life.
    class DayResultData {
    public:
        // How many days the ending moves forward.
        int totalSkipedDays = 0;
        // Money the subscribers earned over those days.
        int gainMoney = 0;
    };

    // A stage of the tuning asset; stages are told apart by identity, never by value.
    using CheckGameStage = Data::GameProperties::CheckGameStage;

    // The manager, made on first use: it loads the tuning asset and looks up its pages then.
    static GameManager& Instance();
    // The run manager, when one has been made; null otherwise. Lets the run record's setters stay quiet
    // outside a game instead of making a manager.
    static GameManager* Existing();

    // Raised once at the start of every new day, right after the day-started chain has begun.
    OstrelGameCore::Interface::CallbackList<> OnDayStarted;
    // While set, scripted events are not raised; the tutorial holds them back while it drives the pages.
    bool pauseEvent = false;

    // The tuning asset; null after an error when it could not be loaded.
    const Data::GameProperties* Properties() const { return m_gameProperties.get(); }
    // The run in progress; null when none.
    Data::GameData* CurrentGame() const { return m_currentGame.get(); }
    // The profile's record of the run's character; null with no run, or when the profile lacks it.
    Data::CharacterData* CurrentCharacter() const;

    // The title page's start: continues the saved run when the profile says one is in progress, else picks a
    // character.
    void StartGame();
    // Hides the title page and opens the character selection, outside the UI state machine.
    void StartSelectCharacter();
    // The title page's daily challenge: today's run with today's character, or the challenge run in progress
    // continued; with another run in progress the player is asked to finish it first.
    void StartDailyChallenge();
    // Makes the new run for the character current and shows the character's opening comic.
    void StartNewGame(int characterID);
    // The comic has been shown: the starting money, the saves, and the first stage's goal. Day 1 begins here
    // without the new-day sequence.
    void StartNewGame();
    // Shows the first stage's goal; closing it starts the tutorial the first time.
    void ShowStartShortTermGoal();
    // Loads the saved run and resumes it on its saved day; with nothing saved, opens the character selection.
    void ContinueGame();
    // Ends the current day: the day's pay, then the four end-of-day steps, the day-ended skills and the end
    // condition. `forceShowNews` is the news the day after must show (the tutorial's); empty for the usual draw.
    void SkipDays(int days, const std::vector<std::shared_ptr<Data::BreakingNewsData>>& forceShowNews = {});
    // The day-ended skills are over: the end condition decides how the run goes on.
    void OnDayEndedEventSkillActived();
    // Judges the run against its stages: the next day, a stage passed, or the end of the run. With
    // `skipNextDayAni` a run that simply goes on stays on its day (a continued run).
    void CheckGameEndCondition(bool skipNextDayAni);
    // Plays the day-change effect; the new day starts when it ends.
    void ShowNextDayAni();
    // Starts a new day: the day-started skills, events and news as one chain, then the day's quota and saves.
    void StartNewDay();
    // Ends the run with its awards; the run stays current until EndGame.
    void ForceEndGame();
    // Closes the run for good after the awards: the title page, the profile saved, the first-play gift.
    void EndGame();
    // Leaves the run for the title page; it stays saved and is continued by the next start.
    void StopGame();
    // Zeroes the day's totals.
    void ResetDayResultData();

    // The stage being played: the one the run's day belongs to (days past the last stage's day belong to the
    // last stage), except that a stage given extra end days stays current until it is judged. Null with no
    // stages, no tuning or no run.
    const CheckGameStage* GetCurrentGameStage() const;
    // The current stage's place in the tuning's stage list; -1 with none.
    int GetCurrentGameStageIndex() const { return IndexOfStage(GetCurrentGameStage()); }
    // The stage before the current one; null for the first stage or with no current stage.
    const CheckGameStage* GetPreviousGameStage() const;
    // The stage after the current one; null for the last stage or with no current stage.
    const CheckGameStage* GetNextGameStage() const;
    // The day the current stage is judged on: its own day with the run's extra end days; end-day skills
    // lengthen the last stage only.
    int GetCurrentStageEndDay() const;
    // Days from the run's day to the current stage's last day.
    int GetCurrentStageRemainingDays() const;

    // Redraws the top bar from the current run; nothing with no run or no top bar.
    void UpdateAllGameRelatedUI();
    // Runs the milestone checks of the current run, then `onComplete`; a check asked for while one runs is
    // dropped with its callback.
    void CheckMilestone(std::function<void()> onComplete);
    // Opens the help pages from the top bar.
    void ShowTeach();

private:
    friend class Engine::Singleton<GameManager>;
    // Loads the tuning asset and looks up the top bar, the title page and the end page.
    GameManager();
    // Out of line: the steps and the end manager are complete only in the source.
    ~GameManager() override;

    // Shows the goals page for a stage, with or without the completion mark, then runs `onClosed` on closing.
    // False when the scene has no goals page.
    bool ShowStageGoal(const CheckGameStage& stage, bool showComplete, std::function<void()> onClosed);
    // Tells the player the run's subscribers fall short of the stage's goal; the run ends once that is read.
    void ShowStageNotPassed(const CheckGameStage& stage);
    // Clears what closing the goals page would do, when the scene has one.
    static void ClearGoalsPageClosing();
    // Shows or hides the title page on this manager's behalf.
    void EnableTitlePage(bool enable);
    // Gives the top bar the run character's portrait.
    void SetTopBarCharacterImage();
    // Sets the finished-films badge of the bottom bar, when the scene has one.
    static void SetFilmTipBall(int count);
    // Index of a stage in the tuning's stage list; -1 for none.
    int IndexOfStage(const CheckGameStage* stage) const;
    // The stage the run's day belongs to by the stages' own days alone.
    const CheckGameStage* StageOfDay(int day) const;

    // The tuning asset, shared with the resource cache.
    std::shared_ptr<Data::GameProperties> m_gameProperties;
    // The top bar.
    Engine::Ref<UI::TopUIPage> m_topUI;
    // The title page.
    Engine::Ref<UI::StartGameUIPage> m_startGameUI;
    // The end-of-run page.
    Engine::Ref<UI::EndUIPage> m_endUI;
    // The manager's own event manager, for the day-started events.
    std::shared_ptr<GameEventManager> m_gameEventManager;

    // The run in progress; null when none.
    std::unique_ptr<Data::GameData> m_currentGame;
    // Every registered milestone, by sort index, as they were when the manager was made.
    std::vector<Engine::Ref<Game::Milestone>> m_milestones;
    // Tests the milestones one after the other whenever the run's subscribers are written.
    Processer<Game::Milestone> m_milestoneChecker{m_milestones};

    // The four end-of-day steps, built at the first end of a day and kept.
    std::vector<std::unique_ptr<EndDayStep>> m_endDaySteps;
    // Runs the end-of-day steps; made with them.
    std::unique_ptr<Processer<EndDayStep>> m_endDayStepProcesser;
    // The totals of the day being ended.
    DayResultData m_dayResult;
    // The end of the run now being played, kept until the next one so its page and timers may still call it.
    std::shared_ptr<EndGameManager> m_endGameManager;
    // The days left the top bar keeps showing from the end of a day until the day-change card has counted them
    // down (the card says when the count changes); empty when the bar shows the run's own count.
    std::optional<int> m_daysShownUntilCard;
};

}  // namespace Vexalo::Manager
