#include "game/run/GameManager.h"

#include <algorithm>
#include <utility>

#include "core/GameDataManager.h"
#include "core/GameResourcesManager.h"
#include "core/SaveBatch.h"
#include "engine/Log.h"
#include "engine/Saturating.h"
#include "engine/Settings.h"
#include "engine/StringFormat.h"
#include "game/data/Const.h"
#include "game/data/PlayerManager.h"
#include "game/film/BreakingNewsManager.h"
#include "game/progression/CharacterManager.h"
#include "game/progression/SelectCharacterState.h"
#include "game/progression/SkillManager.h"
#include "game/run/CheckLoyaltyStep.h"
#include "game/run/CheckUploadableFilmStep.h"
#include "game/run/ConfirmWindowManager.h"
#include "game/run/DailyChallenge.h"
#include "game/run/EndDayStep.h"
#include "game/run/EndGameManager.h"
#include "game/run/GameEffectManager.h"
#include "game/run/GameUtility.h"
#include "game/run/RunJournal.h"
#include "game/run/ShowPreviousDaysResult.h"
#include "game/run/StartEndDayStep.h"
#include "game/script/GameCommandBase.h"
#include "game/script/GameEventManager.h"
#include "game/script/Milestone.h"
#include "game/ui/BreakingNewsUIPage.h"
#include "game/ui/ChangeDayAnimation.h"
#include "game/ui/DownUIPage.h"
#include "game/ui/EndUIPage.h"
#include "game/ui/OpeningUIPage.h"
#include "game/ui/ShortTermGoalsUIPage.h"
#include "game/ui/StartGameUIPage.h"
#include "game/ui/TeachUIPage.h"
#include "game/ui/TopUIPage.h"
#include "game/ui/TutorialManager.h"
#include "game/ui/state/GameUIStateManager.h"
#include "game/ui/state/ShowBreakingNewsState.h"

namespace Vexalo::Manager {

namespace {

// The effect played between two days, from the effect pool.
constexpr const char* CHANGE_DAY_EFFECT = "UI/05.Particle/eu_004";
// The stored setting that is 0 (or absent) until the first run on this installation has ended with awards.
constexpr const char* FIRST_PLAY_SETTING = "FirstPlay";
// Talent points the first run to end with awards brings.
constexpr int FIRST_PLAY_GIFT = 20;

// The profile, or null before start-up has prepared it.
Data::PlayerData* Player() { return PlayerManager::Instance().Player(); }

// A keyed text.
std::string Text(const char* key) { return Data::Const::Instance().GetConstString(key); }

}  // namespace

GameManager& GameManager::Instance() { return Engine::Singleton<GameManager>::Instance(); }

GameManager* GameManager::Existing() {
    return Engine::Singleton<GameManager>::Exists() ? &Engine::Singleton<GameManager>::Instance() : nullptr;
}

GameManager::GameManager()
    : m_gameProperties(OstrelGameCore::Static::GameResourcesManager::LoadResource<Data::GameProperties>(
          Data::GameProperties::RESOURCE_NAME)),
      m_topUI(GetPage<UI::TopUIPage>()),
      m_startGameUI(GetPage<UI::StartGameUIPage>()),
      m_endUI(GetPage<UI::EndUIPage>()) {
    if (m_gameProperties == nullptr) {
        Engine::Log::Error("[GameManager] No tuning asset \"GameProperties\": runs have no stages or starting values");
    }
    for (Game::Milestone* milestone : GetViews<Game::Milestone>()) m_milestones.emplace_back(milestone);
    std::stable_sort(m_milestones.begin(), m_milestones.end(),
                     [](const auto& a, const auto& b) { return a->SortIndex() < b->SortIndex(); });
    m_gameEventManager = std::make_shared<GameEventManager>();
}

GameManager::~GameManager() = default;

Data::CharacterData* GameManager::CurrentCharacter() const {
    Data::PlayerData* player = Player();
    if (m_currentGame == nullptr || player == nullptr) return nullptr;
    return player->FindCharacter(m_currentGame->Character);
}

void GameManager::StartGame() {
    if (Player() == nullptr) {
        // The saved profile could not be read at start-up; it is tried again, and told again when it fails.
        PlayerManager::Instance().InitPlayerData();
        if (Player() == nullptr) return;
    }
    const Data::PlayerData* player = Player();
    if (player != nullptr && player->IsPlaying) {
        ContinueGame();
    } else {
        StartSelectCharacter();
    }
}

void GameManager::StartSelectCharacter() {
    DailyChallenge::Left(false);
    EnableTitlePage(false);
    // Started directly, not through the UI state machine: the selection page keeps its owner alive.
    std::make_shared<UI::UIState::SelectCharacterState>()->Start();
}

void GameManager::StartDailyChallenge() {
    if (Player() == nullptr) {
        PlayerManager::Instance().InitPlayerData();
        if (Player() == nullptr) return;
    }
    if (Player()->IsPlaying) {
        if (DailyChallenge::MarkedDate() == DailyChallenge::Today()) {
            ContinueGame();
        } else {
            ConfirmWindowManager::Instance().ShowCommonMessage(Text("CHALLENGE_RUN_IN_PROGRESS_MSG"),
                                                               Text("CONFIRM_TITLE_EVENT"), nullptr);
        }
        return;
    }
    const int character = DailyChallenge::Begin();
    if (character < 0) return;
    EnableTitlePage(false);
    StartNewGame(character);
}

void GameManager::StartNewGame(int characterID) {
    UI::UIState::GameUIStateManager& states = UI::UIState::GameUIStateManager::Instance();
    if (states.GetRunningState() != nullptr) states.Stop();

    auto game = std::make_unique<Data::GameData>();
    game->SetDays(1);
    game->Milestone.emplace();
    if (m_gameProperties != nullptr) {
        game->SetFilmQuota(m_gameProperties->initFilmQuota);
        game->SetMoney(m_gameProperties->initMoney);
        game->SetSubs(m_gameProperties->initSubCount);
    }
    game->UploadedFilmDatas.emplace();
    game->WaitingFilmDatas.emplace();
    game->Character = characterID;
    // Set up before it is current, so none of the setters above redrew the screen or checked a milestone.
    m_currentGame = std::move(game);
    GameUtility::NewRunMade();
    m_daysShownUntilCard.reset();

    if (auto* opening = GetPage<UI::OpeningUIPage>()) {
        opening->StartShowComic(characterID, [this] { StartNewGame(); });
    } else {
        Engine::Log::Warning("[GameManager] no OpeningUIPage: the run starts without its opening comic");
        StartNewGame();
    }
}

void GameManager::StartNewGame() {
    if (m_currentGame == nullptr) {
        Engine::Log::Error("[GameManager] StartNewGame: no run was made for the opening to finish");
        return;
    }
    RunJournal::NewRun(*m_currentGame);
    DailyChallenge::RunStarted(*m_currentGame);
    int money = m_currentGame->Money();
    SkillManager::Instance().Active(SkillManager::ADD_INIT_MONEY, SkillManager::CalculateType::Add, money);
    RunJournal::As(RunJournal::Of("skill", SkillManager::ADD_INIT_MONEY), [&] { m_currentGame->SetMoney(money); });

    SetTopBarCharacterImage();
    SetFilmTipBall(0);
    if (Data::PlayerData* player = Player()) player->IsPlaying = true;
    // The run first: a profile that says a run is playing must never be on disk beside the run before it.
    {
        OstrelGameCore::Static::SaveBatch together;
        GameUtility::SaveGame();
        GameUtility::SavePlayer();
    }
    UpdateAllGameRelatedUI();
    ShowStartShortTermGoal();
}

void GameManager::ShowStartShortTermGoal() {
    auto* goals = GetPage<UI::ShortTermGoalsUIPage>();
    if (goals == nullptr) return;
    if (m_gameProperties == nullptr || m_gameProperties->gameStages.empty()) {
        Engine::Log::Error("[GameManager] ShowStartShortTermGoal: the tuning has no stages to show");
        return;
    }
    // What closing led to in a run left for the title page must not carry over into this one.
    goals->ClearOnClosedEvent();
    const Data::PlayerData* player = Player();
    if (player != nullptr && player->ShowTutorial) {
        goals->SetOnClosed([] {
            ClearGoalsPageClosing();
            UI::TutorialManager::Instance().StartTutorial();
        });
    }
    const CheckGameStage& first = m_gameProperties->gameStages.front();
    goals->SetCurrentSubs(m_currentGame != nullptr ? m_currentGame->Subs() : 0);
    goals->SetGoalSubs(first.needSubs);
    goals->SetMainText(first.mainText);
    goals->SetTitleText(first.titleString);
    goals->ShowComplete(false);
    goals->EnablePage(this, true);
}

void GameManager::ContinueGame() {
    m_currentGame = GameUtility::LoadSavedGame();
    m_daysShownUntilCard.reset();
    if (m_currentGame == nullptr &&
        GameUtility::LastLoadProblem() == OstrelGameCore::Static::SaveReadProblem::CannotRead) {
        // The run is there but the disk would not give it: a new run now would be saved over it. The title
        // stays, and the next start tries again.
        ConfirmWindowManager::Instance().ShowCommonMessage(Text("RUN_UNREADABLE_MSG"), Text("CONFIRM_TITLE_ERROR"),
                                                           nullptr);
        return;
    }
    if (m_currentGame == nullptr) {
        StartSelectCharacter();
        return;
    }
    RunJournal::Continued(*m_currentGame);
    DailyChallenge::Continued(*m_currentGame);
    if (m_currentGame->MailEventID != -1) {
        // The saved id is the mail command's authored id, so moving or renaming the objects around it keeps it.
        // The found command offers the same mail again; an id that names no command any more is cleared and
        // saved.
        if (GameCommand::GameCommandBase* mail = GameCommand::GameCommandBase::Find(m_currentGame->MailEventID)) {
            mail->Process(nullptr);
        } else {
            m_currentGame->MailEventID = -1;
            GameUtility::SaveGame();
        }
    }
    SetTopBarCharacterImage();
    UpdateAllGameRelatedUI();
    EnableTitlePage(false);
    CheckGameEndCondition(true);
}

void GameManager::SkipDays(int days, const std::vector<std::shared_ptr<Data::BreakingNewsData>>& forceShowNews) {
    if (m_currentGame == nullptr) {
        Engine::Log::Error("[GameManager] SkipDays: no run in progress");
        return;
    }
    if (m_endDayStepProcesser != nullptr && m_endDayStepProcesser->IsRunning()) {
        // The day is already ending; counting it again would move the upload streak and the totals twice.
        Engine::Log::Warning("[GameManager] SkipDays: the previous end of day is still running");
        return;
    }
    // Asked on this manager's behalf, so a page that a news state still owns stays as it is.
    if (UI::BreakingNewsUIPage* news = BreakingNewsManager::Instance().NewsUI()) news->EnablePage(this, false);
    if (BreakingNewsManager::Instance().GetQueuedNewsCount() == 0) {
        BreakingNewsManager::Instance().PushNewNews(
            false, forceShowNews.empty() ? std::nullopt : std::optional<BreakingNewsManager::NewsList>(forceShowNews));
    }
    // The day's messages come before its card: the bar keeps the day's count until the card has counted it.
    if (!m_daysShownUntilCard.has_value()) m_daysShownUntilCard = GetCurrentStageRemainingDays();
    m_currentGame->UploadDaysAgo = Engine::Saturating::Add(m_currentGame->UploadDaysAgo, days);

    m_dayResult.totalSkipedDays = days;
    m_dayResult.gainMoney = 0;
    for (int i = 0; i < days; ++i) {
        m_dayResult.gainMoney = Engine::Saturating::Add(m_dayResult.gainMoney, GameUtility::GetSubPayMoney());
    }

    if (m_endDayStepProcesser == nullptr) {
        m_endDaySteps.push_back(std::make_unique<Game::StartEndDayStep>());
        m_endDaySteps.push_back(std::make_unique<Game::CheckUploadableFilmStep>());
        m_endDaySteps.push_back(std::make_unique<Game::CheckLoyaltyStep>());
        m_endDaySteps.push_back(std::make_unique<Game::ShowPreviousDaysResult>());
        for (const std::unique_ptr<EndDayStep>& step : m_endDaySteps) step->Init(&m_dayResult);
        m_endDayStepProcesser = std::make_unique<Processer<EndDayStep>>(m_endDaySteps);
    }
    m_endDayStepProcesser->Start(
        [this] { SkillManager::Instance().ActiveOnDayEndedEventSkill([this] { OnDayEndedEventSkillActived(); }); });
}

void GameManager::OnDayEndedEventSkillActived() { CheckGameEndCondition(false); }

void GameManager::CheckGameEndCondition(bool skipNextDayAni) {
    if (m_currentGame == nullptr) return;
    if (m_gameProperties == nullptr || m_gameProperties->gameStages.empty()) {
        ConfirmWindowManager::Instance().ShowCommonMessage("Fatel Error: Game Stages == null", "ERROR", nullptr);
        return;
    }
    const int subs = m_currentGame->Subs();
    if (const CheckGameStage* previous = GetPreviousGameStage(); previous != nullptr && subs < previous->needSubs) {
        // Fallen below a stage already passed: the run ends, and the player is told why as on a deadline.
        ShowStageNotPassed(*previous);
        return;
    }
    const CheckGameStage* current = GetCurrentGameStage();
    const CheckGameStage* next = GetNextGameStage();
    const int remaining = GetCurrentStageRemainingDays();

    if (remaining > 0) {
        if (!skipNextDayAni) ShowNextDayAni();
        return;
    }
    if (current == nullptr) {
        Engine::Log::Error(
            "[GameManager] CheckGameEndCondition: the run's day is in no stage; are the stage days in order?");
        return;
    }
    if (subs >= current->needSubs) {
        // The stage is passed on its deadline day, and that day is skipped: play goes on at the next one.
        m_currentGame->SetTempAddCurrentStageEndDay(0);
        m_currentGame->SetDays(m_currentGame->Days() + 1);
        auto afterPassed = [this, next] {
            // Copied out first: showing the next goal replaces the page's closing callback, this one.
            GameManager* self = this;
            const CheckGameStage* nextStage = next;
            if (nextStage == nullptr) {
                self->ForceEndGame();
            } else if (!self->ShowStageGoal(*nextStage, false, [self] { self->ShowNextDayAni(); })) {
                self->ShowNextDayAni();
            }
        };
        if (!ShowStageGoal(*current, true, afterPassed)) {
            // Without a goals page the run still goes on, straight to what closing it would have led to.
            afterPassed();
        }
        return;
    }
    ShowStageNotPassed(*current);
}

void GameManager::ShowStageNotPassed(const CheckGameStage& stage) {
    ConfirmWindowManager::Instance().ShowCommonMessage(
        Engine::StringFormat::Format(Text("TIP_GAME_STAGE_NOT_PASSED"), stage.needSubs, m_currentGame->Subs()),
        Text("CONFIRM_TITLE_EVENT"), [this] { ForceEndGame(); });
}

void GameManager::ShowNextDayAni() {
    ClearGoalsPageClosing();
    auto* effect = GameEffectManager::Instance().Get<UI::ChangeDayAnimation>(CHANGE_DAY_EFFECT);
    if (effect == nullptr) {
        // The pool has logged why; the day still changes, only without its effect.
        Engine::Log::Error("[GameManager] no day-change effect; the new day starts without it");
        StartNewDay();
        return;
    }
    effect->Refresh();
    effect->Play([this] { StartNewDay(); });
}

void GameManager::StartNewDay() {
    if (m_currentGame == nullptr) return;
    // The card has counted the days down: the bar follows it now.
    m_daysShownUntilCard.reset();
    UpdateAllGameRelatedUI();
    SkillManager::Instance().ActiveOnDayStartedEventSkill([this] {
        if (m_currentGame == nullptr) return;
        m_gameEventManager->RiseGameEvent(GameEventManager::TriggerType::OnDayStarted, {0}, [this] {
            if (m_currentGame == nullptr) return;
            BreakingNewsManager::Instance().UpdateNews();
            BreakingNewsManager::Instance().UpdateWaitingFilmSubCount();
            UI::UIState::GameUIStateManager::Instance().GoTo(std::make_shared<UI::UIState::ShowBreakingNewsState>());
        });
    });
    OnDayStarted.Invoke();
    if (m_currentGame == nullptr) return;

    m_currentGame->ContinuousUploadDays =
        m_currentGame->UploadDaysAgo == 1 ? m_currentGame->ContinuousUploadDays + 1 : 0;
    // Quota left over from the day before is lost: each day starts from the skill-adjusted base.
    int quota = m_gameProperties != nullptr ? m_gameProperties->initFilmQuota : 0;
    SkillManager::Instance().Active(SkillManager::ADD_FILM_QUOTA, SkillManager::CalculateType::Add, quota);
    m_currentGame->SetFilmQuota(quota);

    int finished = 0;
    if (m_currentGame->WaitingFilmDatas.has_value()) {
        finished = static_cast<int>(
            std::count_if(m_currentGame->WaitingFilmDatas->begin(), m_currentGame->WaitingFilmDatas->end(),
                          [](const Data::WaitingFilmData& film) { return film.RemainingDays <= 0; }));
    }
    SetFilmTipBall(finished);
    if (UI::BreakingNewsUIPage* news = BreakingNewsManager::Instance().NewsUI()) news->ResetAdButton();
    ResetDayResultData();
    OstrelGameCore::Static::SaveBatch together;
    GameUtility::SavePlayer();
    GameUtility::SaveGame();
}

void GameManager::ForceEndGame() {
    // The settings page ends a run from the title page, where a run left for later is kept in its save file and
    // not loaded: it is read back so that its end page and awards follow from it.
    if (m_currentGame == nullptr) {
        const Data::PlayerData* player = Player();
        if (player != nullptr && player->IsPlaying) m_currentGame = GameUtility::LoadSavedGame();
        if (m_currentGame == nullptr) {
            Engine::Log::Warning("[GameManager] ForceEndGame: no run to end");
            return;
        }
        // A daily challenge ends as one: its awards without the profile's talents.
        DailyChallenge::Continued(*m_currentGame);
    }
    ClearGoalsPageClosing();
    m_daysShownUntilCard.reset();
    m_endGameManager = std::make_shared<EndGameManager>();
    m_endGameManager->BeginEndGame();
}

void GameManager::EndGame() {
    RunJournal::Close();
    DailyChallenge::Left(true);
    m_currentGame.reset();
    EnableTitlePage(true);
    Data::PlayerData* player = Player();
    if (player != nullptr) {
        player->IsPlaying = false;
        if (Engine::Settings::GetInt(FIRST_PLAY_SETTING, 0) == 0) {
            player->TalentPoint += FIRST_PLAY_GIFT;
            ConfirmWindowManager::Instance().ShowCommonMessage(Text("FIRST_TIME_PLAY_GIFT_MSG"),
                                                               Text("CONFIRM_TITLE_EVENT"), nullptr);
            Engine::Settings::SetInt(FIRST_PLAY_SETTING, 1);
        }
    }
    GameUtility::SavePlayer();
    // Only the file of the older layout goes; the run in "NEW/" stays, unread while no run is in progress.
    OstrelGameCore::Static::GameDataManager::DeleteJsonData<Data::GameData>("");
}

void GameManager::StopGame() {
    GameUtility::SaveGame();
    RunJournal::Close();
    DailyChallenge::Left(false);
    m_currentGame.reset();
    m_daysShownUntilCard.reset();
    EnableTitlePage(true);
}

void GameManager::ResetDayResultData() {
    m_dayResult.gainMoney = 0;
    m_dayResult.totalSkipedDays = 0;
}

const GameManager::CheckGameStage* GameManager::GetCurrentGameStage() const {
    if (m_currentGame == nullptr || m_gameProperties == nullptr || m_gameProperties->gameStages.empty()) {
        return nullptr;
    }
    const CheckGameStage* ofDay = StageOfDay(m_currentGame->Days());
    // Extra end days given in an earlier stage keep it current past its own day: the deadline the top bar shows
    // is the one it is judged by, and the next stage begins once it is passed (its own day stays as it was).
    const int extended = m_currentGame->TempAddStageIndex;
    if (m_currentGame->TempAddCurrentStageEndDay() > 0 && extended >= 0 && extended < IndexOfStage(ofDay)) {
        return &m_gameProperties->gameStages[static_cast<std::size_t>(extended)];
    }
    return ofDay;
}

const GameManager::CheckGameStage* GameManager::StageOfDay(int day) const {
    const std::vector<CheckGameStage>& stages = m_gameProperties->gameStages;
    if (day <= stages.front().day) return &stages.front();
    // Days past the last stage's day belong to the last stage, with a single stage too.
    if (day > stages.back().day) return &stages.back();
    for (std::size_t i = 1; i < stages.size(); ++i) {
        if (stages[i - 1].day < day && day <= stages[i].day) return &stages[i];
    }
    return nullptr;
}

const GameManager::CheckGameStage* GameManager::GetPreviousGameStage() const {
    const int index = IndexOfStage(GetCurrentGameStage());
    return index > 0 ? &m_gameProperties->gameStages[static_cast<std::size_t>(index - 1)] : nullptr;
}

const GameManager::CheckGameStage* GameManager::GetNextGameStage() const {
    const int index = IndexOfStage(GetCurrentGameStage());
    if (index < 0) return nullptr;
    const std::size_t next = static_cast<std::size_t>(index) + 1;
    return next < m_gameProperties->gameStages.size() ? &m_gameProperties->gameStages[next] : nullptr;
}

int GameManager::GetCurrentStageEndDay() const {
    if (m_currentGame == nullptr) return 0;
    const CheckGameStage* current = GetCurrentGameStage();
    if (current == nullptr) return m_currentGame->Days();
    int endDay = current->day + m_currentGame->TempAddCurrentStageEndDay();
    if (current == &m_gameProperties->gameStages.back()) {
        SkillManager::Instance().Active(SkillManager::ADD_END_DAY, SkillManager::CalculateType::Add, endDay);
    }
    return endDay;
}

int GameManager::GetCurrentStageRemainingDays() const {
    if (m_currentGame == nullptr) return 0;
    return GetCurrentStageEndDay() - m_currentGame->Days();
}

void GameManager::UpdateAllGameRelatedUI() {
    UI::TopUIPage* top = m_topUI.Get();
    if (m_currentGame == nullptr || top == nullptr) return;
    const CheckGameStage* current = GetCurrentGameStage();
    const int subs = m_currentGame->Subs();
    top->SetDays(m_daysShownUntilCard.value_or(GetCurrentStageRemainingDays()));
    top->SetMoney(m_currentGame->Money());
    top->SetTotalSubCount(subs);
    top->SetRemainingSubCount(std::max(0, (current != nullptr ? current->needSubs : 0) - subs));
    top->SetFilmQuota(m_currentGame->FilmQuota());
}

void GameManager::CheckMilestone(std::function<void()> onComplete) {
    if (m_currentGame == nullptr) return;
    m_milestoneChecker.Start(std::move(onComplete));
}

void GameManager::ShowTeach() {
    if (auto* teach = GetPage<UI::TeachUIPage>()) teach->EnablePage(this, true);
}

bool GameManager::ShowStageGoal(const CheckGameStage& stage, bool showComplete, std::function<void()> onClosed) {
    auto* goals = GetPage<UI::ShortTermGoalsUIPage>();
    if (goals == nullptr) return false;
    goals->SetCurrentSubs(m_currentGame != nullptr ? m_currentGame->Subs() : 0);
    goals->SetGoalSubs(stage.needSubs);
    goals->SetMainText(stage.mainText);
    goals->SetTitleText(stage.titleString);
    goals->ShowComplete(showComplete);
    goals->SetOnClosed(std::move(onClosed));
    goals->EnablePage(this, true);
    return true;
}

void GameManager::ClearGoalsPageClosing() {
    if (auto* goals = GetPage<UI::ShortTermGoalsUIPage>()) goals->ClearOnClosedEvent();
}

void GameManager::EnableTitlePage(bool enable) {
    if (UI::StartGameUIPage* title = m_startGameUI.Get()) title->EnablePage(this, enable);
}

void GameManager::SetTopBarCharacterImage() {
    UI::TopUIPage* top = m_topUI.Get();
    const Data::CharacterData* character = CurrentCharacter();
    if (top == nullptr || character == nullptr) return;
    top->SetCharacterImage(CharacterManager::GetCharacterSprite(*character));
}

void GameManager::SetFilmTipBall(int count) {
    if (auto* down = GetPage<UI::DownUIPage>()) down->SetFilmTipBall(count);
}

int GameManager::IndexOfStage(const CheckGameStage* stage) const {
    if (stage == nullptr || m_gameProperties == nullptr) return -1;
    const std::vector<CheckGameStage>& stages = m_gameProperties->gameStages;
    for (std::size_t i = 0; i < stages.size(); ++i) {
        if (&stages[i] == stage) return static_cast<int>(i);
    }
    return -1;
}

}  // namespace Vexalo::Manager
