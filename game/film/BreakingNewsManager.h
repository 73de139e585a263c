#pragma once
// The day's breaking news: one piece of news per film type, drawn by weight from the news table, that sets the
// worth, arrows and subscriber colour of every waiting film of its type and gives the news page its headlines.
//
// News moves through three places: prepared (in the queue, seen only through the prediction), current (on the
// news page and applied to films) and dropped once the next day's news becomes current. Days are prepared ahead
// by the prediction and by the end of a day when nothing is queued, so a prediction made during a day is
// exactly what the next day shows. Neither the current news nor the queue is saved.

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/Manager.h"
#include "core/OrderedMap.h"
#include "engine/ProcessState.h"
#include "engine/Ref.h"
#include "game/data/BreakingNewsData.h"
#include "game/data/BreakingNewsTitleData.h"
#include "game/data/WaitingFilmData.h"

namespace Vexalo::UI {
class BreakingNewsUIPage;
}

namespace Vexalo::UI::UIState {
class UIStateBase;
}

namespace Vexalo::Manager {

// The news table by film type, today's news and the days prepared ahead; one per process, made on first use.
class BreakingNewsManager : public OstrelGameCore::Interface::Manager {
public:
    // Rows are shared with the table store, so a headline's colour set here is the one the page reads.
    using NewsList = std::vector<std::shared_ptr<Data::BreakingNewsData>>;
    // Headlines, shared with the table store likewise.
    using TitleList = std::vector<std::shared_ptr<Data::BreakingNewsTitleData>>;

    // One day's news.
    class BreakingNewsQueueData {
    public:
        // The pieces of news of the day, normally one per film type in the order of the type map.
        NewsList newses;
        // The headlines drawn for them, in the same order; news without headline ids adds none.
        TitleList newsTitles;
    };

    // The table of news rows.
    static constexpr const char* NEWS_TABLE = "BreakingNewsData";
    // The table of headlines.
    static constexpr const char* TITLE_TABLE = "BreakingNewsTitleData";

    // The manager, made on first use; making it reads both tables.
    static BreakingNewsManager& Instance();

    // Prepares one day's news and appends it to the queue: a copy of `force` when given, else one drawn piece
    // per film type; one headline is drawn for each piece that names any. The news page keeps its headlines as
    // tomorrow's, and with `showMessage` shows them to the player. Returns the day prepared.
    BreakingNewsQueueData PushNewNews(bool showMessage, const std::optional<NewsList>& force = std::nullopt);
    // Days prepared and not yet current.
    int GetQueuedNewsCount() const { return static_cast<int>(m_waitingNewsQueue.size()); }
    // Starts a new day's news: the oldest prepared day (one is drawn first when none is) becomes current and the
    // news page shows its headlines.
    void UpdateNews();
    // Shows the news page for `manager` with today's headlines redrawn, or hides it.
    void EnableBreakingNewsUI(UI::UIState::UIStateBase* manager, bool enable);
    // The news page found when the manager was made; null in a scene without one.
    UI::BreakingNewsUIPage* NewsUI() const { return m_newsUI.Get(); }

    // One drawn piece of news per film type of the type map, in map order; a type whose draw gives nothing
    // (only negative weights) adds none.
    NewsList GetRandomNewsList() const;
    // One row drawn by weight: r is drawn from 0 to the total weight inclusive and each row's weight taken off
    // in turn; the first row that brings r to 0 or below wins, so the first row also wins r = 0 and a
    // zero-weight row after it never wins. Null for an empty list or when r stays above 0.
    static std::shared_ptr<Data::BreakingNewsData> GetRandomNews(const NewsList& datas);

    // Applies today's news to every waiting film of the run; each film gets its own draw.
    void UpdateWaitingFilmSubCount();
    // Applies today's news to one film; with several pieces for its type, the last one's values stay. Films of
    // a type without news today keep what they had.
    void UpdateWaitingFilmSubCount(Data::WaitingFilmData& film) const;

    // Today's news; both lists are empty until the first day's news is taken.
    const BreakingNewsQueueData& CurrentNews() const { return m_currentNews; }
    // The days prepared ahead, oldest first; the front is tomorrow's news.
    const std::deque<BreakingNewsQueueData>& WaitingNews() const { return m_waitingNewsQueue; }
    // The news rows by film type, types in the order of their first row, rows in table order.
    const OstrelGameCore::Static::OrderedMap<std::string, NewsList>& TypesToBreakingNews() const {
        return m_typesToBreakingNews;
    }

private:
    friend class Engine::Singleton<BreakingNewsManager>;
    // Reads both tables and groups the news by film type; rows about no film type of the tuning are dropped.
    BreakingNewsManager();

    // Draws one headline per piece of news that names any, and gives it the news row's colour.
    static TitleList DrawTitles(const NewsList& newses);
    // One headline drawn from the row's '$'-separated ids; null, after a log line, for an id that is no
    // number or no headline.
    static std::shared_ptr<Data::BreakingNewsTitleData> DrawTitle(const Data::BreakingNewsData& news);
    // Puts one piece of news on a film of its type.
    static void Apply(const Data::BreakingNewsData& news, Data::WaitingFilmData& film);

    // The news table grouped by film type; built once.
    OstrelGameCore::Static::OrderedMap<std::string, NewsList> m_typesToBreakingNews;
    // The news page, from the page registry.
    Engine::Ref<UI::BreakingNewsUIPage> m_newsUI;
    // Today's news.
    BreakingNewsQueueData m_currentNews;
    // Days prepared ahead, oldest first.
    std::deque<BreakingNewsQueueData> m_waitingNewsQueue;
};

}  // namespace Vexalo::Manager
