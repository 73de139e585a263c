/*
 * Turns the current run's days and subscribers into talent points and favorability, then walks the
 * end page through showing them. Control passes from step to step by callbacks and timers:
 * history, closing text, talent count, favorability count. The two award totals are the shared
 * state; skills and adverts change them in place, and nothing reaches the profile until
 * EndEndGame. BeginEndGame must come first, since it sets both totals and finds the page.
 */
#include "game/run/EndGameManager.h"

#include <vector>

#include "core/TimerManager.h"
#include "engine/Analytics.h"
#include "engine/Log.h"
#include "game/ads/AdvertisementManager.h"
#include "game/data/PlayerManager.h"
#include "game/progression/CharacterManager.h"
#include "game/progression/SkillManager.h"
#include "game/run/GameManager.h"
#include "game/run/RunHistory.h"
#include "game/script/Milestone.h"
#include "game/ui/ArrangeUIPage.h"
#include "game/ui/EndUIPage.h"

namespace Vexalo::Manager {

// The days part and the subscriber part are added together, with integer division dropping the
// remainder. For 20 days and 120,000 subscribers, the days give 5 and 3, the band gives 120000 /
// 30000 + 11 = 15 and 4 + 6 = 10, so the result is 20 talent points and 13 favorability. Under 16
// days with 1,000 subscribers or fewer, both stay 0.
EndGameManager::Awards EndGameManager::CalculateAwards(int days, int subs) {
    Awards awards;
    if (days >= 31) {
        awards = {10, 5};
    } else if (days >= 16) {
        awards = {5, 3};
    }
    // The band from 10,001 to 50,000 adds nothing: the band ending at 10,000 is followed by the one from 50,001.
    if (subs > 1000000) {
        awards.TalentPoint += subs / 40000 + 46;
        awards.Favorability += subs / 50000 + 41;
    } else if (subs > 100000) {
        awards.TalentPoint += subs / 30000 + 11;
        awards.Favorability += subs / 30000 + 6;
    } else if (subs > 50000) {
        awards.TalentPoint += subs / 10000 + 1;
        awards.Favorability += subs / 20000 + 1;
    } else if (subs > 1000 && subs <= 10000) {
        awards.TalentPoint += 1;
        awards.Favorability += 1;
    }
    return awards;
}

void EndGameManager::BeginEndGame() {
    if (!m_endUI) m_endUI = GetPage<UI::EndUIPage>();
    // Mail belongs to the run: what it offered goes with it.
    if (auto* room = GetPage<UI::ArrangeUIPage>()) room->ForceDisableMailButton();
    const Data::GameData* game = GameManager::Instance().CurrentGame();
    if (game == nullptr) {
        Engine::Log::Error("[EndGameManager] BeginEndGame: no run to end");
        return;
    }
    const Awards awards = CalculateAwards(game->Days(), game->Subs());
    m_currentAddTalentPoint = awards.TalentPoint;
    m_currentAddFavorability = awards.Favorability;
    // Active changes the number passed to it, so the talent skills are folded in before the
    // doubling and are doubled too: 20 with a skill adding 3 becomes 46. Favorability takes its
    // skills later, so 13 with the same bonus becomes 29.
    SkillManager::Instance().Active(SkillManager::ADD_TALENT_POINT, SkillManager::CalculateType::Add,
                                    m_currentAddTalentPoint);
    m_currentAddFavorability *= 2;
    m_currentAddTalentPoint *= 2;

    UI::EndUIPage* page = m_endUI.Get();
    if (page == nullptr) {
        // Without the page nothing could ever close the run; it is closed at once with the awards as earned.
        Engine::Log::Error("[EndGameManager] no EndUIPage: the awards are granted without the end page");
        AddFavorabilitySkills();
        EndEndGame();
        return;
    }
    const Data::PlayerData* player = PlayerManager::Instance().Player();
    page->ResetPanel();
    page->EnablePage(this, true);
    page->SetAddTalentPoint(0, m_currentAddTalentPoint);
    page->SetEndInfoString(player != nullptr ? player->ChannelName : std::string(), game->Subs());
    // A run with no milestone list gives the page an empty one.
    page->SetMilestoneInfo(game->Milestone.value_or(std::vector<Data::GameData::MilestoneRecordData>{}));
    page->StartRunEndHistories(Later(&EndGameManager::OnHistoriesRanEnded));
}

void EndGameManager::OnHistoriesRanEnded() { Schedule(0.5f, &EndGameManager::ShowEndInfo); }

void EndGameManager::ShowEndInfo() {
    UI::EndUIPage* page = m_endUI.Get();
    if (page == nullptr) return;
    page->ShowEndInfo(true);
    // The timer holds a weak reference, so a pending second does not keep this manager alive. The
    // page is looked up again when the timer fires because it may have gone in the meantime.
    std::weak_ptr<EndGameManager> weak = weak_from_this();
    OstrelGameCore::Static::TimerManager::Schedule(1.0f, [weak] {
        std::shared_ptr<EndGameManager> self = weak.lock();
        if (self == nullptr) return;
        if (UI::EndUIPage* endPage = self->m_endUI.Get()) {
            endPage->StartRunTalentPoint(self->Later(&EndGameManager::OnTalentPointRanEnded));
        }
    });
}

void EndGameManager::OnTalentPointRanEnded() {
    if (UI::EndUIPage* page = m_endUI.Get()) page->ShowEndInfoConfirmGroup(true);
}

void EndGameManager::DoubleTalentPoint() {
    std::weak_ptr<EndGameManager> weak = weak_from_this();
    AdvertisementManager::Instance().ShowAD(
        [weak] {
            std::shared_ptr<EndGameManager> self = weak.lock();
            if (self == nullptr) return;
            Engine::Log::Info("LogEvent: OnADShown_DoubleTalentPoint");
            Engine::Analytics::LogEvent("OnADShown_DoubleTalentPoint");
            const int old = self->m_currentAddTalentPoint;
            // The award is doubled before the page is looked up, so it counts even when the page
            // has gone. The page then counts on from the old figure, 40 to 80 for example, not
            // from 0.
            self->m_currentAddTalentPoint = 2 * old;
            if (UI::EndUIPage* page = self->m_endUI.Get()) {
                page->SetAddTalentPoint(old, 2 * old);
                page->EnableDoubleTalentPointButton(false);
                page->StartRunTalentPoint(self->Later(&EndGameManager::OnTalentPointRanEnded));
            }
        },
        nullptr);
}

void EndGameManager::BeginAddFavorability() {
    // The skills go in before the page is given its target, so the count ends on the figure that
    // will be granted. A later advert doubling therefore includes them.
    AddFavorabilitySkills();
    UI::EndUIPage* page = m_endUI.Get();
    if (page == nullptr) return;
    page->SetAddFavorability(0, m_currentAddFavorability);
    page->StartShowAddFavorability(Later(&EndGameManager::OnFavAddEnded));
    std::weak_ptr<EndGameManager> weak = weak_from_this();
    // The confirm button has its own timer and does not wait for the count to report its end.
    OstrelGameCore::Static::TimerManager::Schedule(3.0f, [weak] {
        std::shared_ptr<EndGameManager> self = weak.lock();
        if (self == nullptr) return;
        if (UI::EndUIPage* endPage = self->m_endUI.Get()) endPage->ShowFavPanelConfirmButton(true);
    });
}

void EndGameManager::OnFavAddEnded() {
    if (UI::EndUIPage* page = m_endUI.Get()) page->ShowDoubleFavorabilityButton(true);
}

void EndGameManager::DoubleFavorability() {
    std::weak_ptr<EndGameManager> weak = weak_from_this();
    AdvertisementManager::Instance().ShowAD(
        [weak] {
            std::shared_ptr<EndGameManager> self = weak.lock();
            if (self == nullptr) return;
            Engine::Log::Info("LogEvent: OnADShown_DoubleFavorability");
            Engine::Analytics::LogEvent("OnADShown_DoubleFavorability");
            const int old = self->m_currentAddFavorability;
            self->m_currentAddFavorability = 2 * old;
            if (UI::EndUIPage* page = self->m_endUI.Get()) {
                page->EnableDoubleFavorabilityButton(false);
                page->SetAddFavorability(old, 2 * old);
                // No end callback is passed here, so this second count does not lead to
                // OnFavAddEnded, which would show the double button again.
                page->StartShowAddFavorability(nullptr);
            }
        },
        nullptr);
}

void EndGameManager::EndEndGame() {
    if (m_granted) return;
    // Set before anything is granted, so a repeated call returns above without adding the awards
    // twice.
    m_granted = true;
    if (Data::PlayerData* player = PlayerManager::Instance().Player()) {
        player->TalentPoint += m_currentAddTalentPoint;
    }
    if (Data::CharacterData* character = GameManager::Instance().CurrentCharacter()) {
        CharacterManager::Instance().AddFavorability(*character, m_currentAddFavorability);
    } else {
        Engine::Log::Error("[EndGameManager] the run's character is not in the profile; its favorability is lost");
    }
    if (const Data::GameData* game = GameManager::Instance().CurrentGame()) {
        RunHistory::Record(*game, m_currentAddTalentPoint, m_currentAddFavorability);
    }
    if (UI::EndUIPage* page = m_endUI.Get()) page->EnablePage(this, false);
    // This comes last because EndGame drops the current run, which the character lookup and the
    // history record above need, and saves the profile, which must already hold the new points.
    GameManager::Instance().EndGame();
}

std::string EndGameManager::GetEndInfoString(const std::string& uid) const {
    for (const Game::Milestone* milestone : GetViews<Game::Milestone>()) {
        if (milestone->GetUID() == uid) return milestone->GetEndingInfoString();
    }
    // An unknown identifier gives this text in place of an ending, so the caller gets no separate
    // sign of failure.
    return "ERROR: CAN'T FIND " + uid;
}

void EndGameManager::AddFavorabilitySkills() {
    if (m_favorabilitySkillsAdded) return;
    m_favorabilitySkillsAdded = true;
    SkillManager::Instance().Active(SkillManager::ADD_FAVORABILITY, SkillManager::CalculateType::Add,
                                    m_currentAddFavorability);
}

void EndGameManager::Schedule(float seconds, void (EndGameManager::*action)()) {
    OstrelGameCore::Static::TimerManager::Schedule(seconds, Later(action));
}

std::function<void()> EndGameManager::Later(void (EndGameManager::*action)()) {
    // weak_from_this needs the manager to be owned by a shared_ptr, as ForceEndGame makes it.
    // Otherwise the reference is empty and the callback does nothing.
    std::weak_ptr<EndGameManager> weak = weak_from_this();
    return [weak, action] {
        if (std::shared_ptr<EndGameManager> self = weak.lock()) ((*self).*action)();
    };
}

}  // namespace Vexalo::Manager
