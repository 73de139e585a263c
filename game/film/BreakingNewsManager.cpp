/*
 * Prepares days of news in a queue and puts the current day's values on waiting films. PushNewNews
 * draws rows and headlines and appends them as one day; UpdateNews moves the front day into
 * m_currentNews, and both UpdateWaitingFilmSubCount overloads read only that. Neither preparing a
 * day nor making it current touches a film, so the films must be updated after UpdateNews for the
 * new day to count. The queue and the films work without a news page, as the calls to it are
 * skipped when it is null.
 */
#include "game/film/BreakingNewsManager.h"

#include <charconv>
#include <cstdint>
#include <limits>
#include <utility>

#include <fmt/format.h>

#include "core/GameDataManager.h"
#include "core/GameResourcesManager.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "game/data/Extensions.h"
#include "game/data/GameData.h"
#include "game/data/GameProperties.h"
#include "game/run/GameManager.h"
#include "game/run/GameUtility.h"
#include "game/ui/BreakingNewsUIPage.h"
#include "game/ui/state/UIStateBase.h"

namespace Vexalo::Manager {

namespace {

using OstrelGameCore::Static::GameDataManager;

// The whole text read as a decimal integer, surrounding blanks allowed; nothing when it is not one.
std::optional<int> ParseInt(const std::string& text) {
    std::size_t begin = text.find_first_not_of(" \t");
    std::size_t end = text.find_last_not_of(" \t");
    // A text that is empty or all blanks must leave here, before the positions are used as pointer
    // offsets.
    if (begin == std::string::npos) return std::nullopt;
    const char* first = text.data() + begin;
    const char* last = text.data() + end + 1;
    if (*first == '+') ++first;
    int value = 0;
    // from_chars takes neither leading blanks nor a plus sign, hence the trimming above. It stops
    // at the first character it can't use, so " 12 " gives 12 while "12a" leaves ptr short of last
    // and gives nothing; a number too large for int sets ec.
    const auto [ptr, ec] = std::from_chars(first, last, value);
    if (ec != std::errc() || ptr != last) return std::nullopt;
    return value;
}

}  // namespace

BreakingNewsManager& BreakingNewsManager::Instance() { return Engine::Singleton<BreakingNewsManager>::Instance(); }

BreakingNewsManager::BreakingNewsManager() : m_newsUI(GetPage<UI::BreakingNewsUIPage>()) {
    const std::shared_ptr<Data::GameProperties> properties =
        OstrelGameCore::Static::GameResourcesManager::LoadResource<Data::GameProperties>(
            Data::GameProperties::RESOURCE_NAME);
    // Loading goes on without the asset: the type test in the loop is then skipped and all rows
    // are kept.
    if (properties == nullptr) {
        Engine::Log::Error("[BreakingNewsManager] No tuning asset: the news rows' film types can't be checked");
    }
    for (const std::shared_ptr<Data::BreakingNewsData>& row :
         GameDataManager::LoadGameData<Data::BreakingNewsData>(NEWS_TABLE)) {
        // A row about a type no film can have would only put a stray headline on the page.
        if (properties != nullptr && properties->FilmTypeNumber(row->Type) == -1) {
            Engine::Log::Warning(
                fmt::format("[BreakingNewsManager] News {0} is about \"{1}\", which is no film type; it is left out",
                            row->ID, row->Type));
            continue;
        }
        // The first row kept for a type creates its list. A type whose rows are all left out has
        // no entry, so no draw is made for it.
        m_typesToBreakingNews[row->Type].push_back(row);
    }
    // Loaded now so that headlines can be looked up by id when news is prepared.
    GameDataManager::LoadGameData<Data::BreakingNewsTitleData>(TITLE_TABLE);
}

BreakingNewsManager::BreakingNewsQueueData BreakingNewsManager::PushNewNews(bool showMessage,
                                                                            const std::optional<NewsList>& force) {
    BreakingNewsQueueData day;
    // A given but empty list counts as forced too: it makes a day without news instead of a random
    // one.
    if (force.has_value()) {
        for (const std::shared_ptr<Data::BreakingNewsData>& news : *force) {
            // Nulls are dropped here because DrawTitles and the film updates dereference each row
            // without a check.
            if (news != nullptr) day.newses.push_back(news);
        }
    } else {
        day.newses = GetRandomNewsList();
    }
    day.newsTitles = DrawTitles(day.newses);
    // The queue gets a copy, since the day is still needed for the page and the return value. The
    // copy shares its rows and headlines with the original.
    m_waitingNewsQueue.push_back(day);
    if (UI::BreakingNewsUIPage* page = m_newsUI.Get()) {
        page->SetNextDayNews(day.newsTitles);
        if (showMessage) page->ShowNextDayNews();
    }
    return day;
}

void BreakingNewsManager::UpdateNews() {
    // Guarantees a front element for the move below; a day drawn here is not popped up to the
    // player.
    if (m_waitingNewsQueue.empty()) PushNewNews(false);
    m_currentNews = std::move(m_waitingNewsQueue.front());
    m_waitingNewsQueue.pop_front();
    if (UI::BreakingNewsUIPage* page = m_newsUI.Get()) page->UpdateNews(m_currentNews.newsTitles);
}

void BreakingNewsManager::EnableBreakingNewsUI(UI::UIState::UIStateBase* manager, bool enable) {
    UI::BreakingNewsUIPage* page = m_newsUI.Get();
    if (page == nullptr) return;
    if (enable) page->UpdateNews(m_currentNews.newsTitles);
    page->EnablePage(manager, enable);
}

BreakingNewsManager::NewsList BreakingNewsManager::GetRandomNewsList() const {
    NewsList list;
    for (const auto& [type, datas] : m_typesToBreakingNews) {
        // The types are drawn independently, so a failed draw costs only its own type's news and
        // the day is still made.
        if (std::shared_ptr<Data::BreakingNewsData> news = GetRandomNews(datas)) {
            list.push_back(std::move(news));
        } else {
            Engine::Log::Warning(
                fmt::format("[BreakingNewsManager] No news could be drawn for \"{0}\"; check its weights", type));
        }
    }
    return list;
}

std::shared_ptr<Data::BreakingNewsData> BreakingNewsManager::GetRandomNews(const NewsList& datas) {
    // Summed wide: a table of large weights must not wrap into a negative total.
    std::int64_t total = 0;
    for (const std::shared_ptr<Data::BreakingNewsData>& row : datas) total += row->Weight;
    // Range leaves out its upper bound, so one is added to make the total itself a possible draw.
    // The cap keeps the value within the int that Range takes.
    const std::int64_t outcomes = std::min<std::int64_t>(total + 1, std::numeric_limits<int>::max());
    std::int64_t r = Engine::Random::Range(0, static_cast<int>(std::max<std::int64_t>(outcomes, 0)));
    // With weights 3, 0 and 2, r runs from 0 to 5. Values 0 to 3 pick the first row; 4 and 5 are
    // still 1 and 2 after it, pass the zero-weight row unchanged and pick the third.
    for (const std::shared_ptr<Data::BreakingNewsData>& row : datas) {
        r -= row->Weight;
        if (r <= 0) return row;
    }
    return nullptr;
}

void BreakingNewsManager::UpdateWaitingFilmSubCount() {
    const GameManager* gameManager = GameManager::Existing();
    Data::GameData* game = gameManager != nullptr ? gameManager->CurrentGame() : nullptr;
    if (game == nullptr || !game->WaitingFilmDatas.has_value()) return;
    // News is the outer loop, so when two pieces share a type the later one overwrites the
    // earlier, as in the overload for a single film.
    for (const std::shared_ptr<Data::BreakingNewsData>& news : m_currentNews.newses) {
        for (Data::WaitingFilmData& film : *game->WaitingFilmDatas) {
            if (film.Type == news->Type) Apply(*news, film);
        }
    }
}

void BreakingNewsManager::UpdateWaitingFilmSubCount(Data::WaitingFilmData& film) const {
    for (const std::shared_ptr<Data::BreakingNewsData>& news : m_currentNews.newses) {
        if (film.Type == news->Type) Apply(*news, film);
    }
}

BreakingNewsManager::TitleList BreakingNewsManager::DrawTitles(const NewsList& newses) {
    TitleList titles;
    for (const std::shared_ptr<Data::BreakingNewsData>& news : newses) {
        // A piece may add no headline, so positions in the two lists need not match: if only the
        // second of three pieces has no ids, the second headline belongs to the third piece.
        if (news->NewsTitleIDs.empty()) continue;
        if (std::shared_ptr<Data::BreakingNewsTitleData> title = DrawTitle(*news)) {
            title->color = GameUtility::GetColor(news->Color);
            titles.push_back(std::move(title));
        }
    }
    return titles;
}

std::shared_ptr<Data::BreakingNewsTitleData> BreakingNewsManager::DrawTitle(const Data::BreakingNewsData& news) {
    const std::vector<std::string> ids = Extensions::SplitList(news.NewsTitleIDs);
    // For ids "12$15$20" the index is drawn from 0 to 2. The caller has already skipped rows with
    // an empty id text.
    const std::string& picked = ids[static_cast<std::size_t>(Engine::Random::Range(0, static_cast<int>(ids.size())))];
    const std::optional<int> id = ParseInt(picked);
    if (!id.has_value()) {
        Engine::Log::Error(fmt::format("[BreakingNewsManager] News {0} has the headline id \"{1}\", which is no number",
                                       news.ID, picked));
        return nullptr;
    }
    std::shared_ptr<Data::BreakingNewsTitleData> title = GameDataManager::GetGameData<Data::BreakingNewsTitleData>(*id);
    // The null goes back to DrawTitles, which leaves the headline out; the news itself stays in
    // the day and still applies to films.
    if (title == nullptr) {
        Engine::Log::Error(
            fmt::format("[BreakingNewsManager] News {0} names headline {1}, which is not in the table", news.ID, *id));
    }
    return title;
}

void BreakingNewsManager::Apply(const Data::BreakingNewsData& news, Data::WaitingFilmData& film) {
    // The gain is worked out from the film and the row together, while the arrows are copied as
    // they are. The film keeps the colour as the row's text, unlike the headline, which gets the
    // converted colour.
    film.CurrentSubCount = GameUtility::GetCurrentSubCount(film, news);
    film.GreenArrowNum = news.GreenArrowNum;
    film.RedArrowNumber = news.RedArrowNumber;
    film.SubTextColor = news.Color;
}

}  // namespace Vexalo::Manager
