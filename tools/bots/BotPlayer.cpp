/*
 * Plays the game through its driver: it dumps the buttons and pages on show, reads numbers and
 * headlines off them, and presses what it decides on. PlayRun goes day by day. Settle clears
 * whatever covers the day, answering events and reading news on the way, and the strategy's day
 * method then uploads and makes films before NextDay ends the day. What a run remembers, such as
 * the last day, the item list and the refusals, lives in members that PlayRun resets at its start,
 * and BotKnowledge says what the shown texts mean.
 */
#include "tools/bots/BotPlayer.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iostream>
#include <sstream>
#include <stdexcept>

namespace Bots {

namespace {

// The windows and pages a bot answers while a day is covered, by their buttons.
const char* const OPENING = "OpeningUIPage.DisableComic";
const char* const MILESTONE = "MilestoneConfirmWindow.Confirm";
const char* const MESSAGE = "CommonConfirmWindow.Confirm";
const char* const EVENT = "GameEventPanel.Button_SelectOption";
const char* const NEXT_DAY = "DownUIPage.Button_TryGoNextDay";
// An object path, unlike the handler names above; MakeFilm appends the tab, item and slider parts
// to it.
const char* const FILMING = "Canvas/SafeArea/FilmingUIPage/Root/Card/";
// Texts the game shows that a bot reads.
const char* const STAGE_FAILED = "很可惜，這個階段的目標是";
const char* const PREDICTION = "明日新聞預測：";
// The slider's track, in canvas units from end to end, and its buttons' step.
constexpr int TRACK = 560;
constexpr int STEP = 100;

// The digits of a shown number ("12,345", "剩 9 天"), with its sign when it starts with one.
int Number(const std::string& text) {
    // Characters other than digits are skipped, not taken as an end, so grouped digits join:
    // "12,345" gives 12345. A minus counts only before the first digit, and a text without digits
    // gives 0.
    long value = 0;
    bool any = false;
    bool negative = false;
    for (char c : text) {
        if (c >= '0' && c <= '9') {
            value = value * 10 + (c - '0');
            any = true;
            if (value > 2000000000L) break;
        } else if (c == '-' && !any) {
            negative = true;
        }
    }
    return static_cast<int>(negative ? -value : value);
}

// Every number a text shows, in order ("預算 3,000～20,000" gives 3000 and 20000).
std::vector<int> Numbers(const std::string& text) {
    // A comma keeps a number going and any other character that is no digit ends it. Signs are
    // ignored, so a dash between two numbers only separates them.
    std::vector<int> values;
    long value = 0;
    bool any = false;
    for (char c : text) {
        if (c >= '0' && c <= '9') {
            value = value * 10 + (c - '0');
            any = true;
        } else if (c != ',' && any) {
            values.push_back(static_cast<int>(value));
            value = 0;
            any = false;
        }
    }
    // A number at the very end has no character after it to close it.
    if (any) values.push_back(static_cast<int>(value));
    return values;
}

bool EndsWith(const std::string& text, const std::string& suffix) {
    // The length test has to come first: the sizes are unsigned, and the subtraction would wrap
    // for a suffix longer than the text.
    return text.size() >= suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

bool StartsWith(const std::string& text, const std::string& prefix) { return text.rfind(prefix, 0) == 0; }

// The path of the pooled row an object path lies in ("…/FilmObject:1000006003").
std::string RowOf(const std::string& path, const std::string& row) {
    // The colon is part of the search, so only a numbered row matches. "A/FilmObject:7/Title"
    // gives "A/FilmObject:7"; the row's own path has no later slash and comes back whole, and a
    // path outside any row gives an empty string.
    const auto at = path.find("/" + row + ":");
    if (at == std::string::npos) return {};
    const auto end = path.find('/', at + 1);
    return path.substr(0, end);
}

}  // namespace

// The random engine is seeded here and not again in PlayRun, so a second run on the same player
// draws on from where the first stopped.
BotPlayer::BotPlayer(const BotKnowledge& knowledge, Strategy strategy, unsigned long long seed)
    : m_knowledge(knowledge), m_strategy(strategy), m_random(seed) {}

// A command that fails ends in an exception carrying the driver's error, so callers use the
// returned JSON without checking for failure. The trace is written before the throw and therefore
// shows the failing command too.
nlohmann::ordered_json BotPlayer::Run(const std::string& command) {
    App::Driver::Result result = m_driver.Execute(command);
    // VEXALO_BOTS_TRACE=1 prints every command and its answer, to see what a bot saw.
    static const bool trace = std::getenv("VEXALO_BOTS_TRACE") != nullptr;
    if (trace) std::cerr << command << " -> " << result.Output.dump().substr(0, 400) << "\n";
    if (!result.Ok) throw std::runtime_error(result.Error);
    return std::move(result.Output);
}

// Returns whether the driver reported a press. A press that did not happen is no error, which lets
// callers try buttons that may not be there; only those that landed are counted.
bool BotPlayer::Press(const std::string& target) {
    const bool pressed = Run("press-if " + target).value("pressed", false);
    if (pressed) ++m_presses;
    return pressed;
}

// Pauses made here add up to the run's GameSeconds; the "frames" commands sent directly through
// Run are not part of that sum.
void BotPlayer::Wait(double seconds) {
    const nlohmann::ordered_json out = Run("wait " + std::to_string(seconds));
    m_result.GameSeconds += seconds;
}

std::vector<BotPlayer::Button> BotPlayer::Buttons() {
    std::vector<Button> buttons;
    const nlohmann::ordered_json dumped = Run("dump buttons");
    for (const auto& listed : dumped["buttons"]) {
        Button button;
        button.Object = listed["object"].get<std::string>();
        for (const auto& handler : listed["handlers"]) button.Handlers.push_back(handler.get<std::string>());
        buttons.push_back(std::move(button));
    }
    return buttons;
}

// The result points into the list passed in and lives no longer than it. Where the list is built
// in the call, as in FindHandler({button}, EVENT), it is good only for a comparison with null.
const BotPlayer::Button* BotPlayer::FindHandler(const std::vector<Button>& buttons, const std::string& handler) {
    for (const Button& button : buttons) {
        if (std::find(button.Handlers.begin(), button.Handlers.end(), handler) != button.Handlers.end()) return &button;
    }
    return nullptr;
}

// Keeps what a player could see or touch: shown texts and images, and buttons that are shown,
// pressable and reachable at once. A flag missing from the dump counts as false, so that entry is
// left out.
BotPlayer::Shown BotPlayer::Page(const std::string& page) {
    Shown shown;
    const nlohmann::ordered_json dumped = Run("dump page " + page)["page"];
    for (const auto& text : dumped.value("texts", nlohmann::ordered_json::array())) {
        if (text.value("shown", false)) shown.Texts.emplace_back(text["path"], text["text"]);
    }
    for (const auto& image : dumped.value("images", nlohmann::ordered_json::array())) {
        if (image.value("shown", false)) shown.Images.emplace_back(image["path"], image.value("sprite", ""));
    }
    for (const auto& button : dumped.value("buttons", nlohmann::ordered_json::array())) {
        if (button.value("shown", false) && button.value("pressable", false) && button.value("reachable", false))
            shown.Pressable.push_back(button["path"]);
    }
    return shown;
}

// The first match in the dump's order wins. A text that is not found comes back empty, which
// Number then reads as 0.
std::string BotPlayer::TextEndingWith(const Shown& shown, const std::string& suffix) {
    for (const auto& [path, text] : shown.Texts) {
        if (EndsWith(path, suffix)) return text;
    }
    return {};
}

// Reads the bar on the page and not the run's data. A field that cannot be found becomes 0, and
// callers take that as nothing left: a quota of 0 ends the filming loops.
BotPlayer::Top BotPlayer::ReadTop() {
    const Shown bar = Page("TopUIPage");
    Top top;
    top.Money = Number(TextEndingWith(bar, "/Money/Text"));
    top.Subs = Number(TextEndingWith(bar, "/TotalSubs/Text"));
    top.DaysLeft = Number(TextEndingWith(bar, "/Days/Text"));
    top.Quota = Number(TextEndingWith(bar, "/FilmQuota/Text"));
    return top;
}

// Refreshes m_lastSubs on every call while a run exists, but records a day only the first time it
// is seen. Refused and the stage count at the end of PlayRun depend on that figure.
void BotPlayer::ObserveDay() {
    const nlohmann::ordered_json run = Run("dump run")["run"];
    if (run.is_null()) return;
    const int day = run.value("Days", 0);
    m_lastSubs = run.value("Subs", 0);
    if (day == m_lastDay) return;
    m_lastDay = day;
    // StageOfDay counts from 0, the recorded stage from 1.
    m_result.Days.push_back({day, m_lastSubs, run.value("Money", 0), m_knowledge.StageOfDay(day) + 1});
}

void BotPlayer::ReadMessage(const std::string& text) {
    if (text.find(STAGE_FAILED) != std::string::npos) {
        // The first number in the message is the goal that was missed; PlayRun later finds the
        // stage by it.
        const std::vector<int> numbers = Numbers(text);
        if (!numbers.empty()) m_failedNeed = numbers.front();
    }
    if (StartsWith(text, PREDICTION)) {
        // One headline a line; a type without one is quiet tomorrow.
        m_tomorrow.clear();
        for (const std::string& type : m_knowledge.FilmTypes()) m_tomorrow[type] = m_knowledge.QuietMultiplier(type);
        // The prefix is cut off so that a headline on the same line stands alone for FindHeadline.
        std::stringstream lines(text.substr(std::string(PREDICTION).size()));
        std::string line;
        while (std::getline(lines, line)) {
            if (const auto* headline = m_knowledge.FindHeadline(line))
                m_tomorrow[headline->Type] = headline->Multiplier;
        }
        // Until this is set TomorrowMultiplier answers with a type's expected multiplier; NextDay
        // clears it again.
        m_tomorrowKnown = true;
    }
}

// Brings the game to a place where a decision is due. Each pass reads the buttons afresh, deals
// with one thing and starts over, because a press can bring up the next window. The order matters:
// the windows, events and news that cover a day are looked for first, so DayBar is returned only
// when none of them is on show.
BotPlayer::Place BotPlayer::Settle() {
    std::string last;
    for (int tries = 0; tries < 600; ++tries) {
        const std::vector<Button> buttons = Buttons();
        if (FindHandler(buttons, OPENING) != nullptr) {
            // The comic turns on a touch once its panel has faded in.
            Wait(2.0);
            Run("down OpeningUIPage");
            Run("up OpeningUIPage");
            ++m_presses;
            Run("frames 1");
            Press(OPENING);
            continue;
        }
        if (FindHandler(buttons, MILESTONE) != nullptr) {
            const Shown window = Page("MilestoneConfirmWindow");
            std::string title;
            for (const auto& [path, text] : window.Texts) {
                if (path.find("Title") != std::string::npos && !text.empty()) title = text;
            }
            ++m_result.Counts["milestone"][title];
            Press(MILESTONE);
            Wait(0.3);
            continue;
        }
        if (FindHandler(buttons, MESSAGE) != nullptr) {
            const Shown window = Page("CommonConfirmWindow");
            // Read before the press closes the window: the text may hold the missed goal or
            // tomorrow's news.
            ReadMessage(TextEndingWith(window, "Panel/Text"));
            Press(MESSAGE);
            Wait(0.3);
            continue;
        }
        if (FindHandler(buttons, EVENT) != nullptr) {
            AnswerEvent();
            Wait(0.3);
            continue;
        }
        bool answered = false;
        for (const char* close : {"AdvertPage.Button_Close", "FilmStorageUIPage.Button_CloseFilmNotEnoughPanel",
                                  "DownUIPage.Button_CloseFilmQuotaHintPanel", "ShortTermGoalsUIPage.Button_Close"}) {
            if (FindHandler(buttons, close) != nullptr) {
                // When the press does not land, answered stays false and the pass goes on to the
                // checks below.
                answered = Press(close);
                break;
            }
        }
        if (answered) {
            Wait(0.3);
            continue;
        }
        if (FindHandler(buttons, "BreakingNewsUIPage.Button_DiaableUI") != nullptr) {
            // No wait follows, as ReadNews waits on both of its ways out.
            ReadNews();
            continue;
        }
        if (FindHandler(buttons, "EndUIPage.Button_EndGame") != nullptr ||
            FindHandler(buttons, "EndUIPage.Button_ShowFavorabilityInfoPanel") != nullptr) {
            // The run's last figures are taken at the first sight of the end page. m_runEnded then
            // stops the day loops, while Settle keeps pressing through the end pages until the
            // title shows.
            if (!m_runEnded) ObserveDay();
            m_runEnded = true;
            if (!Press("EndUIPage.Button_ShowFavorabilityInfoPanel")) Press("EndUIPage.Button_EndGame");
            Wait(1.0);
            continue;
        }
        if (FindHandler(buttons, "StartGameUIPage.Button_StartGame") != nullptr) return Place::Title;
        if (FindHandler(buttons, "SelectCharacterUIPage.Button_Select") != nullptr) return Place::Select;
        if (FindHandler(buttons, NEXT_DAY) != nullptr) return Place::DayBar;
        // Kept for the exception below: the handlers on show in the latest pass that recognised
        // nothing.
        last.clear();
        for (const Button& button : buttons) {
            for (const std::string& handler : button.Handlers) last += " " + handler;
        }
        // A page of its own over everything (the help pages, a profile): its close button.
        bool closed = false;
        for (const Button& button : buttons) {
            // One close button a pass: after a press that landed the list is out of date, and the
            // next pass reads a new one.
            for (const std::string& handler : button.Handlers) {
                if (!closed && (EndsWith(handler, ".Button_Close") || EndsWith(handler, "Button_CloseConfirmPanel")))
                    closed = Press(button.Object);
            }
        }
        // Gives a page time to appear or fade. With nothing to press, 600 such passes come to 300
        // seconds of game time before the exception.
        Wait(0.5);
    }
    throw std::runtime_error("nothing goes on; the game shows:" + last);
}

// Picks an answer on the event panel and presses it. The random player, and anyone facing an event
// the content does not know, draws one evenly. The others take the answer with the highest
// OptionWorth: the greedy one with only today's figures filled in, the careful and career ones
// with the whole standing.
void BotPlayer::AnswerEvent() {
    const Shown panel = Page("GameEventPanel");
    const std::string content = TextEndingWith(panel, "Card/Description");
    const BotKnowledge::Event* event = m_knowledge.FindEvent(content);
    std::vector<std::pair<std::string, std::string>> options;  // button path, label
    for (const std::string& path : panel.Pressable) {
        // The last piece of the button's path leads to its label: a path ending in "/Option2"
        // looks for the text at "/Option2/Label".
        if (path.find("/Options/Option") != std::string::npos)
            options.emplace_back(path, TextEndingWith(panel, path.substr(path.rfind('/')) + "/Label"));
    }
    if (options.empty()) {
        // With no option to choose from, the select handler itself is pressed, so that the panel
        // does not hold Settle up.
        Press(EVENT);
        return;
    }
    size_t chosen = 0;
    if (m_strategy == Strategy::Random || event == nullptr) {
        chosen = std::uniform_int_distribution<size_t>(0, options.size() - 1)(m_random);
    } else {
        const Top top = ReadTop();
        Standing standing;
        standing.Subs = top.Subs;
        standing.Money = top.Money;
        standing.FilmQuota = top.Quota;
        if (m_strategy == Strategy::Greedy) {
            standing.TodayOnly = true;
        } else {
            const auto& stages = m_knowledge.Stages();
            // An event can come up before ObserveDay has noted a day, while m_lastDay is still -1;
            // it is then weighed as on day 1.
            const int day = std::max(m_lastDay, 1);
            standing.WaitingFilms = m_waitingFilms;
            standing.DaysLeft = top.DaysLeft;
            standing.NeedSubs = stages.empty() ? 0 : stages[static_cast<size_t>(m_knowledge.StageOfDay(day))].NeedSubs;
            standing.RunDaysLeft = stages.empty() ? 0 : stages.back().Day - day;
            // m_dayQuota is 0 until the first careful day begins, so at least one film a day is
            // assumed.
            standing.FilmsPerDay = std::max(1, m_dayQuota);
            standing.UploadSubs = m_uploadSubs;
            standing.LastFilmSubs = m_lastFilmSubs;
            // What the day's best film takes: the largest budget an item allows this channel.
            for (size_t i = 0; i < m_items.size(); ++i) {
                if (!Refused(static_cast<int>(i))) standing.BestFilm = std::max(standing.BestFilm, m_items[i].Limit);
            }
            // At the day's end the money waits for tomorrow's films: it is weighed by what they can take.
            if (event->TriggerType == "OnDayEnded") standing.FilmQuota = std::max(top.Quota, m_dayQuota);
            // Only the worth PlanFilms returns is wanted here; the plan is thrown away. The
            // multiplier 1.0 leaves news out of the weighing.
            standing.Films = [this](int money, int quota) {
                std::vector<std::pair<int, int>> plan;
                return PlanFilms(money, quota, 1.0, plan);
            };
        }
        double best = -1e18;
        // How many answers share the best worth so far, for an even draw in one pass: the second
        // of a tie replaces the first with chance 1/2, the third with 1/3, so each of three ends
        // up with 1/3. Worths within half a subscriber of the best count as tied.
        int ties = 0;
        for (size_t i = 0; i < options.size(); ++i) {
            const auto match = std::find_if(event->Options.begin(), event->Options.end(),
                                            [&](const auto& o) { return o.Label == options[i].second; });
            // An answer whose label is not in the content counts as 0: it beats one read as a loss
            // and yields to one read as a clear gain.
            double worth = match == event->Options.end() ? 0.0 : m_knowledge.OptionWorth(*event, *match, standing);
            // The greedy player looks only at what an answer brings today; the careful one weighs it all.
            if (m_strategy == Strategy::Greedy && worth < 0) worth = 0;
            if (worth > best + 0.5) {
                best = worth;
                chosen = i;
                ties = 1;
            } else if (std::abs(worth - best) <= 0.5 && std::uniform_int_distribution<int>(0, ties++)(m_random) == 0) {
                chosen = i;
            }
        }
    }
    ++m_result.Counts["event"][event != nullptr ? event->Name : content.substr(0, 24)];
    ++m_result.Counts["option"][(event != nullptr ? event->Name : std::string("?")) + ": " + options[chosen].second];
    Press(options[chosen].first);
}

// Fills today's multipliers from the headlines, counts the day's best type and leaves the page.
// The careful and career players first try to get tomorrow's forecast, which comes as a message
// that Settle reads; Settle then finds this page again and calls here a second time.
void BotPlayer::ReadNews() {
    const Shown page = Page("BreakingNewsUIPage");
    m_today.clear();
    // Each type starts at its quiet multiplier, so one without a headline today does not keep an
    // older value.
    for (const std::string& type : m_knowledge.FilmTypes()) m_today[type] = m_knowledge.QuietMultiplier(type);
    for (const auto& [path, text] : page.Texts) {
        if (const auto* headline = m_knowledge.FindHeadline(text)) m_today[headline->Type] = headline->Multiplier;
    }
    // Guards against counting a day twice when the page is read again after a forecast.
    if (m_newsCountedDay != m_lastDay) {
        // The day's best film type by its news, or a tie when no type stands out.
        m_newsCountedDay = m_lastDay;
        const int best = BestTypeToday();
        const std::string& name = m_knowledge.FilmTypes()[static_cast<size_t>(best)];
        // Counts the types that reach the best multiplier. The best type itself is among them, so
        // 1 means it stands alone, and two types sharing the top give 2 and are booked as a tie.
        int level = 0;
        for (const std::string& type : m_knowledge.FilmTypes()) level += TodayMultiplier(type) >= m_today[name];
        ++m_result.Counts["best type"][level == 1 ? name : std::string("(tie)")];
    }
    const bool careful = m_strategy == Strategy::Careful || m_strategy == Strategy::Career;
    if (careful && !m_predicted) {
        // Set before the presses, so the second visit to the page closes it instead of asking for
        // the forecast again.
        m_predicted = true;
        // Tomorrow's news: the button unlocks it, a second press shows it in a message.
        if (Press("BreakingNewsUIPage.Button_ShowAd")) {
            Wait(0.5);
            // A close button that is listed but does not take the press yet is tried again every
            // half second, at most 20 times, 10 seconds in all. When it is not listed, there is no
            // advert to wait for.
            for (int i = 0; i < 20 && Press("AdvertPage.Button_Close") == false; ++i) {
                if (FindHandler(Buttons(), "AdvertPage.Button_Close") == nullptr) break;
                Wait(0.5);
            }
            if (Press("BreakingNewsUIPage.Button_ShowAd")) {
                Wait(0.3);
                return;  // Settle reads the message, then comes back to the page
            }
        }
    }
    Press("BreakingNewsUIPage.Button_DiaableUI");
    Wait(0.3);
}

// Turns from one character to the next until the name plate shows the wanted name, with 12 looks
// at most so that the search comes to an end. A select button that takes no press ends the run
// with an exception.
void BotPlayer::ChooseCharacter(int character) {
    const std::string name = m_knowledge.CharacterName(character);
    for (int i = 0; i < 12; ++i) {
        const Shown page = Page("SelectCharacterUIPage");
        if (TextEndingWith(page, "NamePlate/Name") == name) break;
        Press("SelectCharacterUIPage.Button_GoNextCharacter");
        Wait(0.3);
    }
    if (!Press("SelectCharacterUIPage.Button_Select")) throw std::runtime_error("cannot start with " + name);
    Wait(1.0);
}

// Plays one run from where the game stands until the title page shows again, and returns its
// figures. The profile is dumped before and after, because talent points and favorability are
// reported as what this run added. A game that does not come back to the title page is an
// exception, not a result.
RunResult BotPlayer::PlayRun(int character) {
    m_result = RunResult{};
    m_result.Strategy = StrategyName(m_strategy);
    m_result.Character = character;
    m_runEnded = false;
    // Negative values mean "not known yet" in these members: no failure message read, no day seen,
    // no news counted, no shift looked up.
    m_failedNeed = -1;
    m_lastDay = -1;
    m_newsCountedDay = -1;
    m_partTimeWorth = -1.0;
    m_lastSubs = 0;
    m_items.clear();
    m_heldDays.clear();
    m_refusedAt.clear();
    m_presses = 0;
    m_uploadSubs = 0.0;
    m_lastFilmSubs = 0.0;
    m_waitingFilms = 0;
    m_dayQuota = 0;

    Wait(0.5);
    nlohmann::ordered_json before = Run("dump profile")["profile"];
    // Without a profile the dump is not an object, and value() would throw on it; an empty object
    // makes every lookup below give its default.
    if (!before.is_object()) before = nlohmann::ordered_json::object();
    for (const auto& skill : before.value("TalentSkills", nlohmann::ordered_json::array()))
        if (skill.is_string()) ++m_result.Counts["talent"][skill.get<std::string>()];

    // Each step is taken only when the game stands at that place, so a game already at the day bar
    // goes straight into the loop.
    if (Settle() == Place::Title) {
        Press("StartGameUIPage.Button_StartGame");
        Wait(1.0);
    }
    if (Settle() == Place::Select) ChooseCharacter(character);
    // The run usually ends inside Settle, which walks through the end pages and returns the title
    // page, leaving the loop by the break. The 400 days are only an upper bound.
    for (int days = 0; days < 400 && !m_runEnded; ++days) {
        const Place place = Settle();
        if (place != Place::DayBar) break;
        ObserveDay();
        PlayDay();
    }
    if (Settle() != Place::Title) throw std::runtime_error("the run did not lead back to the title page");

    nlohmann::ordered_json after = Run("dump profile")["profile"];
    if (!after.is_object()) after = nlohmann::ordered_json::object();
    m_result.TalentPoints = after.value("TalentPoint", 0) - before.value("TalentPoint", 0);
    // A character the profile does not list counts as 0, so one that first appears in it during
    // this run is measured from zero.
    auto favorability = [&](const nlohmann::ordered_json& profile) {
        for (const auto& c : profile.value("CharacterDatas", nlohmann::ordered_json::array())) {
            if (c.is_object() && c.value("SourceID", -1) == character) return c.value("Favorability", 0);
        }
        return 0;
    };
    m_result.Favorability = favorability(after) - favorability(before);
    m_result.LastDay = m_lastDay;
    const auto& stages = m_knowledge.Stages();
    // The index of the missed goal equals the number of stages before it: failing the third
    // stage's goal gives index 2, two stages passed.
    if (m_failedNeed >= 0) {
        for (size_t i = 0; i < stages.size(); ++i) {
            if (stages[i].NeedSubs == m_failedNeed) m_result.StagesPassed = static_cast<int>(i);
        }
    } else if (!stages.empty() && m_lastSubs >= stages.back().NeedSubs) {
        m_result.StagesPassed = static_cast<int>(stages.size());
    } else {
        // Ended without a message: an earlier stage's goal was no longer met.
        m_result.StagesPassed = std::max(0, m_knowledge.StageOfDay(m_lastDay) - 1);
    }
    m_result.Presses = m_presses;
    return m_result;
}

void BotPlayer::PlayDay() {
    switch (m_strategy) {
        case Strategy::Random: PlayRandomDay(); break;
        case Strategy::Greedy: PlayGreedyDay(); break;
        case Strategy::Careful:
        case Strategy::Career: PlayCarefulDay(); break;
    }
    // The day's own Settle calls can run into the end page, and then there is no day left to
    // close.
    if (!m_runEnded) NextDay();
}

void BotPlayer::NextDay() {
    // The forecast was for the day about to begin, so it is dropped here, and the next news page
    // may ask for a new one.
    m_predicted = false;
    m_tomorrowKnown = false;
    if (Settle() != Place::DayBar) return;
    // Taken before the press, while the bar still shows the money and quota the day leaves over.
    CountDayEnd(ReadTop());
    Press(NEXT_DAY);
    Wait(0.3);
    Press("DownUIPage.Button_GoNextDay");
    Wait(3.0);
}

void BotPlayer::PlayRandomDay() {
    // A few presses of anything a finger reaches, then the day ends: days pass whatever is pressed.
    const int presses = std::uniform_int_distribution<int>(0, 12)(m_random);
    for (int i = 0; i < presses && !m_runEnded; ++i) {
        const std::vector<Button> buttons = Buttons();
        // Back at the title page the presses stop, since one on the start button would begin
        // another run.
        if (buttons.empty() || FindHandler(buttons, "StartGameUIPage.Button_StartGame") != nullptr) break;
        const Button& button = buttons[std::uniform_int_distribution<size_t>(0, buttons.size() - 1)(m_random)];
        if (FindHandler({button}, EVENT) != nullptr) {
            // Goes through AnswerEvent and not a plain press, so that the event and the chosen
            // option are counted.
            AnswerEvent();
        } else if (Press(button.Object)) {
            if (FindHandler({button}, "FilmingUIPage.Button_EnableConfirmUI") != nullptr)
                ++m_result.Counts["film"]["?"];
            if (FindHandler({button}, "PartTimeUIpage.Button_DoPartTime") != nullptr)
                ++m_result.Counts["parttime"]["work"];
        }
        Wait(0.3);
        // The end page is left to Settle, which records the last day before it presses on.
        if (FindHandler(Buttons(), "EndUIPage.Button_EndGame") != nullptr) break;
    }
}

void BotPlayer::CountDayEnd(const Top& top) {
    // Money the day's films could not take: no quota left for another film, or more than the remaining
    // quota's films take at the best item's limit. Money kept while a film could still take it is the bot's
    // own choice.
    auto& ends = m_result.Counts["day end"];
    ++ends["days"];
    // The lowest minimum and the highest limit among the items the channel may use; 0 stands for
    // none found so far.
    int least = 0;
    int limit = 0;
    for (size_t i = 0; i < m_items.size(); ++i) {
        if (Refused(static_cast<int>(i))) continue;
        least = least == 0 ? m_items[i].MinPay : std::min(least, m_items[i].MinPay);
        limit = std::max(limit, m_items[i].Limit);
    }
    // Less than the cheapest item's minimum buys no film, so it is not counted as left over.
    // Before the items have been read nothing can be judged.
    if (m_items.empty() || top.Money < std::max(least, 1)) return;
    // With two films left and a limit of 20,000, 50,000 coins are more than the 40,000 those films
    // can take and count as over the limit, while 30,000 count as kept by choice.
    if (top.Quota <= 0) {
        ++ends["money left, no quota"];
    } else if (top.Money > static_cast<long long>(top.Quota) * limit) {
        ++ends["money left, over the item limit"];
    } else {
        ++ends["money kept by choice"];
    }
}

// Opens the storage page and gathers its texts, pictures and buttons into one entry a film,
// matched by the row each path lies in. An empty Upload or Skip means the film has no such button
// to press now. The page stays open for the caller.
std::vector<BotPlayer::FilmRow> BotPlayer::OpenStorage() {
    Press("DownUIPage.Button_EnableFilmStorage");
    Wait(0.5);
    const Shown page = Page("FilmStorageUIPage");
    std::map<std::string, FilmRow> rows;
    // The map sorts rows by path; this keeps the order in which the page's texts name them, and
    // UploadFinished takes the first film that qualifies.
    std::vector<std::string> order;
    auto row = [&](const std::string& path) -> FilmRow* {
        const std::string at = RowOf(path, "FilmObject");
        if (at.empty()) return nullptr;
        if (rows.find(at) == rows.end()) order.push_back(at);
        return &rows[at];
    };
    for (const auto& [path, text] : page.Texts) {
        FilmRow* film = row(path);
        if (film == nullptr) continue;
        if (EndsWith(path, "/Title")) film->Title = text;
        if (EndsWith(path, "/Subs/Count")) film->Subs = Number(text);
        if (EndsWith(path, "/RemainingDaysHint/Text")) film->RemainingDays = Number(text);
    }
    for (const auto& [path, sprite] : page.Images) {
        if (FilmRow* film = row(path)) {
            // A row may hold pictures that are no type icon; their empty answer must not overwrite
            // a type already found.
            const std::string type = m_knowledge.TypeOfIcon(sprite);
            if (!type.empty()) film->Type = type;
        }
    }
    for (const std::string& path : page.Pressable) {
        FilmRow* film = row(path);
        if (film == nullptr) continue;
        if (path.find("Upload") != std::string::npos) film->Upload = path;
        if (path.find("Skip") != std::string::npos) film->Skip = path;
    }
    std::vector<FilmRow> films;
    for (const std::string& at : order) films.push_back(rows[at]);
    m_waitingFilms = static_cast<int>(films.size());
    return films;
}

// Uploads one film a round and opens the storage again each time, because an upload changes the
// page and the paths read before it. With holdForNews a film may be passed over for better news.
// Returns the films as last read, before any later change.
std::vector<BotPlayer::FilmRow> BotPlayer::UploadFinished(bool holdForNews, const Top& top, bool keepOpen) {
    std::vector<FilmRow> films;
    for (int round = 0; round < 12; ++round) {
        films = OpenStorage();
        const FilmRow* upload = nullptr;
        for (const FilmRow& film : films) {
            if (film.Upload.empty()) continue;
            if (holdForNews) {
                // Holds a film a day or two while tomorrow promises its type more than today, or today is
                // plainly bad for it; never past the stage's last day.
                const double today = TodayMultiplier(film.Type);
                const double later = TomorrowMultiplier(film.Type);
                const int held = m_heldDays[film.Title];
                const bool needed = top.DaysLeft <= 1;
                // Tomorrow has to beat today by more than a tenth: against 1.0 today, 1.2 holds
                // the film and 1.05 does not. Without a forecast, later is the type's expected
                // multiplier.
                if (!needed && held < 2 && later > today * 1.1) {
                    ++m_heldDays[film.Title];
                    ++m_result.Counts["held"][film.Type];
                    continue;
                }
            }
            upload = &film;
            break;
        }
        if (upload == nullptr) break;
        // What an upload brings, remembered as a player would: mostly the last few.
        m_uploadSubs = m_uploadSubs <= 0 ? upload->Subs : 0.7 * m_uploadSubs + 0.3 * upload->Subs;
        Press(upload->Upload);
        Wait(1.0);
        Settle();
    }
    // The Skip paths in the returned list can be pressed only while the page is open, so a caller
    // that wants them asks to keep it.
    if (!keepOpen) {
        Press("FilmStorageUIPage.Button_Close");
        Wait(0.3);
    }
    return films;
}

// Needs the filming page on show. A range of "3,000～20,000" gives a minimum of 3000 and a limit of
// 20000. The first slot without two numbers ends the list, so an index in m_items is also the slot
// number that MakeFilm builds its path from.
void BotPlayer::ReadItems() {
    const Shown page = Page("FilmingUIPage");
    m_items.clear();
    for (int i = 0; i < 8; ++i) {
        const std::string at = "/SupportItems/Item" + std::to_string(i) + "/";
        const std::string cost = TextEndingWith(page, at + "Cost");
        const std::vector<int> range = Numbers(TextEndingWith(page, at + "Range"));
        if (range.size() < 2) break;
        m_items.push_back({Number(cost), range[0], range[1]});
    }
}

// Makes one film of the given type, item and budget; true only when the film quota went down. A
// refused item is noted in m_refusedAt, so after a false the caller can ask Refused whether
// another item is worth trying.
bool BotPlayer::MakeFilm(int typeIndex, int itemIndex, int budget) {
    const Top before = ReadTop();
    Press("DownUIPage.Button_EnableFilmingUI");
    Wait(0.5);
    if (m_items.empty()) ReadItems();
    Press(std::string(FILMING) + "Tabs/Tab" + std::to_string(typeIndex));
    Press(std::string(FILMING) + "SupportItems/Item" + std::to_string(itemIndex));
    Wait(0.3);
    if (FindHandler(Buttons(), MESSAGE) != nullptr) {
        // The item is not for this channel yet: the window says why, and the first item is chosen instead.
        m_refusedAt[itemIndex] = before.Subs;
        Settle();
        Press("DownUIPage.Button_Close");
        Wait(0.3);
        return false;
    }
    // The thumb to the left end, then along the track to the budget, then the buttons for the last steps.
    const std::string thumb = std::string(FILMING) + "Slider/Track/Thumb";
    const Item& item = m_items[itemIndex];
    // The slider's right end is the item's limit or the money in hand, whichever is less, so the
    // same budget lies at different places along the track.
    const int top = std::min(item.Limit, before.Money);
    auto shown = [&] { return std::abs(Number(TextEndingWith(Page("FilmingUIPage"), "Slider/Number"))); };
    Run("down " + thumb);
    // Further than the 560 units of the track, so the thumb reaches the left end wherever it
    // started.
    Run("move -2000 0");
    Run("frames 1");
    // With top at the minimum there is nothing to drag, and the division below would be by zero.
    // From 3,000 to 20,000, a budget of 11,500 lies at 0.5 of the way, a move of 280 units.
    if (top > item.MinPay) {
        const double along = std::clamp(static_cast<double>(budget - item.MinPay) / (top - item.MinPay), 0.0, 1.0);
        Run("move " + std::to_string(static_cast<int>(std::lround(along * TRACK))) + " 0");
        Run("frames 1");
    }
    Run("up " + thumb);
    ++m_presses;
    Run("frames 1");
    // The buttons make up what the drag missed: 11,300 shown for a budget of 11,500 takes two
    // presses of plus. It stops within one step of the budget, at the slider's upper end, or after
    // six presses.
    for (int i = 0; i < 6; ++i) {
        const int now = shown();
        const int off = budget - now;
        if (std::abs(off) < STEP || (off > 0 && now >= top)) break;
        const std::string button = std::string(FILMING) + (off > 0 ? "Slider/PlusButton" : "Slider/MinusButton");
        Run("down " + button);
        Run("up " + button);
        ++m_presses;
        Run("frames 1");
    }
    if (!Press("FilmingUIPage.Button_EnableConfirmUI")) return false;
    Wait(0.5);
    Settle();
    const Top after = ReadTop();
    // The quota is the proof that a film was made; a press that landed is not enough.
    if (after.Quota >= before.Quota) return false;
    const std::string& type = m_knowledge.FilmTypes()[static_cast<size_t>(typeIndex)];
    // Only the budget beyond the item's cost buys subscribers: at 1/11 a coin, 11,500 with a cost
    // of 500 gives 1,000.
    m_lastFilmSubs = (budget - item.Cost) * m_knowledge.SubsPerCoin();
    ++m_result.Counts["film"][type];
    ++m_result.Counts["item"][std::to_string(itemIndex) + " (" + std::to_string(item.Cost) + ")"];
    return true;
}

// The expected pay of a shift: 60 percent for 500 coins is worth 300. It opens the part-time page
// and leaves it open, so the caller has to close it.
double BotPlayer::PartTimeWorth() {
    Press("DownUIPage.Button_PartTime");
    Wait(0.5);
    const Shown page = Page("PartTimeUIpage");
    const double chance = Number(TextEndingWith(page, "ChancePlate/Chance")) / 100.0;
    const double money = Number(TextEndingWith(page, "MoneyPlate/Money"));
    return chance * money;
}

// Expects the part-time page to be open. Settle clears the message a shift may bring before the
// page is closed.
void BotPlayer::WorkPartTime() {
    if (Press("PartTimeUIpage.Button_DoPartTime")) {
        ++m_result.Counts["parttime"]["work"];
        Wait(1.0);
    }
    Settle();
    Press("PartTimeUIpage.Button_Close");
    Wait(0.3);
}

bool BotPlayer::Refused(int item) const {
    // An item the channel was refused is tried again once it has grown by half.
    auto it = m_refusedAt.find(item);
    // Refused at 1,000 subscribers, an item stays out until m_lastSubs reaches 1,500. That figure
    // is the one ObserveDay took last, not the bar's current one.
    return it != m_refusedAt.end() && m_lastSubs < it->second * 3 / 2;
}

double BotPlayer::TodayMultiplier(const std::string& type) const {
    auto it = m_today.find(type);
    return it == m_today.end() ? m_knowledge.QuietMultiplier(type) : it->second;
}

// Without a forecast nothing is known and the expected multiplier stands in; with one, a type it
// does not mention is quiet.
double BotPlayer::TomorrowMultiplier(const std::string& type) const {
    if (!m_tomorrowKnown) return m_knowledge.ExpectedMultiplier(type);
    auto it = m_tomorrow.find(type);
    return it == m_tomorrow.end() ? m_knowledge.QuietMultiplier(type) : it->second;
}

// The comparison is strict, so the first of several equal types wins.
int BotPlayer::BestTypeToday() const {
    int best = 0;
    for (size_t i = 0; i < m_knowledge.FilmTypes().size(); ++i) {
        if (TodayMultiplier(m_knowledge.FilmTypes()[i]) > TodayMultiplier(m_knowledge.FilmTypes()[best]))
            best = static_cast<int>(i);
    }
    return best;
}

// Finds the films that bring the most subscribers for this money and quota. Each usable item is
// tried as the next film at the largest budget it allows, and the same search plans the rest with
// what remains, so quota limits the depth. Returns the worth, and in plan the item and budget of
// each film in order; an empty plan means that keeping the money is worth more.
double BotPlayer::PlanFilms(int money, int quota, double multiplier, std::vector<std::pair<int, int>>& plan) const {
    // Money not spent today still buys films later, but only as far as later days have film quota for it:
    // worth a fraction of what it buys today.
    constexpr double KEPT = 0.3;
    const double SUBS_PER_COIN = m_knowledge.SubsPerCoin();
    // The mark a film has to beat: at 1/11 a coin, 11,000 coins kept are worth 300.
    double best = money * SUBS_PER_COIN * KEPT;
    plan.clear();
    if (quota <= 0) return best;
    for (size_t i = 0; i < m_items.size(); ++i) {
        if (Refused(static_cast<int>(i))) continue;
        const Item& item = m_items[i];
        const int budget = std::min(item.Limit, money);
        // A budget no larger than the item's cost leaves nothing to buy subscribers with.
        if (budget < item.MinPay || budget <= item.Cost) continue;
        std::vector<std::pair<int, int>> rest;
        // Take 11,000 coins all spent on one film: an item costing 3,000 leaves 8,000, about 727
        // subscribers, and beats the 300 for keeping them; one costing 9,000 leaves about 182 and
        // does not.
        const double worth =
            (budget - item.Cost) * SUBS_PER_COIN * multiplier + PlanFilms(money - budget, quota - 1, multiplier, rest);
        if (worth > best) {
            best = worth;
            plan = {{static_cast<int>(i), budget}};
            plan.insert(plan.end(), rest.begin(), rest.end());
        }
    }
    return best;
}

// Uploads every finished film without waiting for better news, then spends the quota on the
// biggest films the money allows, each of today's best type.
void BotPlayer::PlayGreedyDay() {
    UploadFinished(false, ReadTop());
    for (int i = 0; i < 8; ++i) {
        const Top top = ReadTop();
        if (top.Quota <= 0) break;
        if (m_items.empty()) {
            Press("DownUIPage.Button_EnableFilmingUI");
            Wait(0.5);
            ReadItems();
        }
        // The biggest film the money allows: the item that leaves the most of it for subscribers.
        int bestItem = -1;
        // Starting at 0 rules out items whose cost takes up the whole budget.
        int bestWorth = 0;
        for (size_t k = 0; k < m_items.size(); ++k) {
            if (Refused(static_cast<int>(k))) continue;
            const int budget = std::min(m_items[k].Limit, top.Money);
            if (budget < m_items[k].MinPay) continue;
            if (budget - m_items[k].Cost > bestWorth) {
                bestWorth = budget - m_items[k].Cost;
                bestItem = static_cast<int>(k);
            }
        }
        if (bestItem < 0) break;
        // After a refusal the loop goes on, and the next pass leaves that item out; a failure of
        // another kind would only repeat, so it ends the filming.
        if (!MakeFilm(BestTypeToday(), bestItem, std::min(m_items[bestItem].Limit, top.Money)) && !Refused(bestItem))
            break;
    }
    Press("DownUIPage.Button_Close");
}

// Uploads what is not worth holding, may skip the last days of one film to catch today's news,
// then spends the quota step by step. Each step weighs filming, a part-time shift and keeping the
// money by what PlanFilms says they are worth.
void BotPlayer::PlayCarefulDay() {
    const Top top = ReadTop();
    // Kept from the day's start, because an event at the day's end is weighed by it when the bar
    // already shows the quota used up.
    m_dayQuota = top.Quota;
    // The storage page stays open for a look at what could be skipped.
    const std::vector<FilmRow> films = UploadFinished(true, top, true);
    // A film nearly done whose type has good news today: skipping its last days for a film's quota lets it
    // be uploaded while the news lasts, when that brings more than a quota's worth.
    constexpr double SUBS_PER_QUOTA = 90.0;
    if (top.Quota > 0) {
        for (const FilmRow& film : films) {
            const double today = TodayMultiplier(film.Type);
            // The part of the film's subscribers owed to today's news: 1,000 subscribers with 1.5
            // today against an expected 1.0 gives about 333, well above a quota's worth.
            const double gain = film.Subs * (1.0 - m_knowledge.ExpectedMultiplier(film.Type) / today);
            if (film.Skip.empty() || film.RemainingDays > 3 || gain <= SUBS_PER_QUOTA) continue;
            if (Press(film.Skip)) {
                ++m_result.Counts["skip"][film.Type];
                Wait(0.3);
                Settle();
                // The skipped film may be ready now, so the storage is gone through once more.
                UploadFinished(true, ReadTop());
            }
            // Only the first film that qualifies is tried, since the paths in films are out of
            // date once the page has changed.
            break;
        }
    }
    Press("FilmStorageUIPage.Button_Close");
    Wait(0.3);
    // PlanFilms finds no film while the item list is empty, so it is read before the first plan of
    // a run.
    if (m_items.empty()) {
        Press("DownUIPage.Button_EnableFilmingUI");
        Wait(0.5);
        ReadItems();
        Press("DownUIPage.Button_Close");
    }
    for (int step = 0; step < 10; ++step) {
        const Top now = ReadTop();
        if (now.Quota <= 0) break;
        // A film of a type in the storage least, so that some film can meet good news when it is done.
        const int type = m_nextType;
        std::vector<std::pair<int, int>> plan;
        const double filmsOnly = PlanFilms(now.Money, now.Quota, 1.0, plan);
        // What a shift pays is looked up once a run, as a player remembers it.
        if (m_partTimeWorth < 0) {
            // Any negative value asks for the lookup; from then on the figure holds for the rest
            // of the run.
            m_partTimeWorth = PartTimeWorth();
            Press("PartTimeUIpage.Button_Close");
            Wait(0.3);
        }
        std::vector<std::pair<int, int>> afterWork;
        // A shift is weighed as one film quota given up for its expected pay. With a quota of 1 no
        // film is left to spend that pay on, so it counts only as kept money.
        const double worked = PlanFilms(now.Money + static_cast<int>(m_partTimeWorth), now.Quota - 1, 1.0, afterWork);
        // Skipping days: when a film would otherwise be done only after the stage is judged.
        if (plan.empty() && worked <= filmsOnly) {
            // Neither a film nor a shift beats keeping the money here, so what the quota can still
            // do is shorten a film's wait.
            bool skipped = false;
            if (now.DaysLeft <= 4 &&
                now.Subs < m_knowledge.Stages()[m_knowledge.StageOfDay(std::max(m_lastDay, 1))].NeedSubs) {
                for (const FilmRow& film : OpenStorage()) {
                    // With 3 days left, a film due in 3 days or more is skipped ahead, while one
                    // due in 2 will be done in time.
                    if (!film.Skip.empty() && film.RemainingDays >= now.DaysLeft && Press(film.Skip)) {
                        ++m_result.Counts["skip"][film.Type];
                        Wait(0.3);
                        Settle();
                        skipped = true;
                        break;
                    }
                }
                Press("FilmStorageUIPage.Button_Close");
            }
            // Without a skip nothing has changed, and another step would come to the same answer.
            if (!skipped) break;
            continue;
        }
        if (worked > filmsOnly) {
            Press("DownUIPage.Button_PartTime");
            Wait(0.5);
            WorkPartTime();
            // Money and quota differ after a shift, so the choice is weighed anew.
            continue;
        }
        // Only the plan's first film is made; the next step plans again from what the bar shows
        // then.
        const auto [item, budget] = plan.front();
        if (MakeFilm(type, item, budget)) {
            // Moves on only after a film was made and wraps round at the end, so the films take
            // the types in turn. PlayRun does not reset it.
            m_nextType = (m_nextType + 1) % static_cast<int>(m_knowledge.FilmTypes().size());
        } else if (!Refused(item)) {
            break;
        }
    }
    Press("DownUIPage.Button_Close");
}

// Works only from the title page and returns the skills in the order they were bought. Each round
// opens the cards to read their prices, buys the cheapest one the points allow and looks again,
// because a purchase changes the points and can change the cards. It ends when no card can be paid
// for.
std::vector<std::string> BotPlayer::SpendTalentPoints() {
    std::vector<std::string> bought;
    if (Settle() != Place::Title) return bought;
    if (!Press("StartGameUIPage.Button_ShowTalentPage")) return bought;
    Wait(0.5);
    for (int round = 0; round < 40; ++round) {
        std::string cheapest;
        int cheapestCost = 0;
        for (const Button& card : Buttons()) {
            if (FindHandler({card}, "TalentObject.Button_Select") == nullptr) continue;
            if (!Press(card.Object)) continue;
            Wait(0.2);
            const std::vector<Button> now = Buttons();
            // A card that answers with a message offers no level to buy now; the message has to go
            // before the next card can be tried.
            if (FindHandler(now, MESSAGE) != nullptr) {
                Press(MESSAGE);
                Wait(0.2);
                continue;
            }
            if (FindHandler(now, "TalentUIPage.Button_LevelUp") == nullptr) continue;
            const Shown panel = Page("TalentUIPage");
            const int points = Number(TextEndingWith(panel, "ConfirmPanel/Panel/Points/Now"));
            const int after = Number(TextEndingWith(panel, "ConfirmPanel/Panel/Points/Next"));
            // The price is the difference of the two figures: 12 now and 9 after is 3. A negative
            // figure after means too few points, which is why Number has to keep the sign.
            if (after >= 0 && (cheapest.empty() || points - after < cheapestCost)) {
                cheapest = card.Object;
                cheapestCost = points - after;
            }
            Press("TalentUIPage.Button_CloseConfirmPanel");
            Wait(0.2);
        }
        if (cheapest.empty()) break;
        // The look at the prices closed each panel again, so the chosen card is opened a second
        // time to buy.
        Press(cheapest);
        Wait(0.2);
        if (!Press("TalentUIPage.Button_LevelUp")) break;
        Wait(0.3);
        // The level bought is the last one the profile learned.
        const nlohmann::ordered_json profile = Run("dump profile")["profile"];
        const nlohmann::ordered_json learned = profile.is_object()
                                                   ? profile.value("LernedTalentSkills", nlohmann::ordered_json())
                                                   : nlohmann::ordered_json();
        if (learned.is_array() && !learned.empty() && learned.back().is_string()) bought.push_back(learned.back());
        // Messages brought up by the purchase would cover the cards in the next round.
        while (FindHandler(Buttons(), MESSAGE) != nullptr) {
            Press(MESSAGE);
            Wait(0.2);
        }
    }
    Press("TalentUIPage.Button_Close");
    Wait(0.5);
    return bought;
}

}  // namespace Bots
