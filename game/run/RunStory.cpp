/*
 * Turns a run's journal, or its entry in the run history, into amounts per day and labelled jumps
 * for a chart, and picks the best earlier run to set beside it. Journal lines are replayed in
 * order into one running day, whose latest state is stored under its day number, while changes of
 * subscribers are gathered as candidate jumps and then thinned by size and day. A history entry
 * yields only the subscriber curve, without money or jumps. The labels look up event and milestone
 * texts in the current world, so they depend on what is loaded when the story is built.
 */
#include "game/run/RunStory.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/StringFormat.h"
#include "engine/World.h"
#include "game/run/RunJournal.h"
#include "game/script/GameEventBase.h"
#include "game/script/GameEventOption.h"
#include "game/script/Milestone.h"

namespace Vexalo {

namespace {

using Json = nlohmann::ordered_json;

// A jump is marked only when it moves the subscribers by this share of the chart's height, or this many at least.
constexpr int JUMP_SHARE = 50;
constexpr int JUMP_LEAST = 10;

// A missing key and a value that is not a number both give the fallback, so lines lacking a field
// can still be read.
int IntOf(const Json& line, const char* key, int fallback = 0) {
    const auto it = line.find(key);
    return it != line.end() && it->is_number() ? it->get<int>() : fallback;
}

std::string TextOf(const Json& line, const char* key) {
    const auto it = line.find(key);
    return it != line.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// The sign is written apart from the magnitude, so the grouping gets no negative number; zero
// reads as "+0".
std::string Signed(long long amount) {
    return (amount < 0 ? "-" : "+") + Engine::StringFormat::Grouped(amount < 0 ? -amount : amount);
}

// The button text of an event's option, as the event panel showed it; the option's name when the scene has no
// such event.
std::string OptionText(const std::string& event, const std::string& option) {
    for (Engine::Component* component : Engine::World::Instance().AllComponents()) {
        const auto* choice = dynamic_cast<const GameEvent::GameEventOption*>(component);
        if (choice == nullptr || choice->GetGameObject().GetName() != option) continue;
        // Climbs to the nearest enclosing event and stops there whether or not its name matches,
        // so options sharing a name under different events are told apart.
        for (const Engine::GameObject* at = choice->GetGameObject().GetParent(); at != nullptr; at = at->GetParent()) {
            if (at->GetComponent<GameEvent::GameEventBase>() == nullptr) continue;
            if (at->GetName() == event && !choice->GetButtonString().empty()) return choice->GetButtonString();
            break;
        }
    }
    return option;
}

// A milestone's title; its id when the scene has no such milestone.
std::string MilestoneTitle(const std::string& id) {
    for (Engine::Component* component : Engine::World::Instance().AllComponents()) {
        const auto* milestone = dynamic_cast<const Game::Milestone*>(component);
        if (milestone != nullptr && milestone->GetUID() == id && !milestone->GetTitle().empty()) {
            return milestone->GetTitle();
        }
    }
    return id;
}

// The cause of a change, without its amount.
std::string CauseWords(const Json& change) {
    const std::string cause = TextOf(change, "cause");
    const std::string id = TextOf(change, "id");
    if (cause == "upload") {
        // News ids count from 0 here, so only a negative or missing id means the film met none.
        const std::string news = IntOf(change, "news", -1) >= 0 ? "遇上新聞" : "沒有新聞";
        return "上傳《" + id + "》（" + RunStory::FilmTypeName(TextOf(change, "film")) + "，" + news + "）";
    }
    if (cause == "event") {
        const std::string option = TextOf(change, "option");
        return option.empty() ? std::string("突發事件") : "突發事件：選擇「" + OptionText(id, option) + "」";
    }
    if (cause == "milestone") return "里程碑「" + MilestoneTitle(id) + "」";
    if (cause == "dayPay") return "每日收入";
    if (cause == "loyalty") return "觀眾忠誠度結算";
    if (cause == "partTime") return "打工";
    if (cause == "skill") return "技能";
    if (cause == "randomBonus") return "幸運加成";
    if (cause == "filming") return "拍片花費（" + RunStory::FilmTypeName(TextOf(change, "film")) + "）";
    if (cause == "newRun") return "開始經營";
    // Kinds without wording of their own, "command" among them, end here.
    return "其他";
}

}  // namespace

std::string RunStory::FilmTypeName(const std::string& type) {
    // The one type whose key is not the name the filming page shows.
    return type == "生活Vlog" ? "生活日常" : type;
}

std::string RunStory::Words(const Json& change) {
    // Widened before subtracting so that two distant int amounts cannot overflow. For example,
    // before 100 and after 150 on "subs" ends in "+50 訂閱".
    const long long amount = static_cast<long long>(IntOf(change, "after")) - IntOf(change, "before");
    const bool subs = TextOf(change, "what") == "subs";
    return CauseWords(change) + Signed(amount) + (subs ? " 訂閱" : " 元");
}

RunStory RunStory::FromJournal(const std::vector<Json>& lines) {
    // The last header wins, so only the latest run in the text is told; without a header, reading
    // starts at the first line.
    std::size_t first = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (TextOf(lines[i], "type") == "run") first = i;
    }
    RunStory story;
    story.HasMoney = true;
    // Keyed by day, so a later line of the same day replaces the earlier state and each day ends
    // up with its closing amounts, in day order.
    std::map<int, Day> days;
    Day now;
    std::vector<Jump> jumps;
    for (std::size_t i = first; i < lines.size(); ++i) {
        const Json& line = lines[i];
        const std::string type = TextOf(line, "type");
        if (type == "run") {
            story.Character = IntOf(line, "character");
            story.RunId = TextOf(line, "run");
            continue;
        }
        // A line without a day belongs to the day being replayed.
        now.Number = IntOf(line, "day", now.Number);
        // Where the chart's line starts: the amounts as the first day of the journal begins.
        if (days.empty() && (type == "day" || type == "continue")) {
            // With a first line of day 1, 0 subscribers and 500 money, this stores day 0 with
            // those amounts; day 1 is then stored below and moves with its changes.
            days[now.Number - 1] = Day{now.Number - 1, IntOf(line, "subs"), IntOf(line, "money")};
        }
        if (type == "day" || type == "continue") {
            now.Subs = IntOf(line, "subs", now.Subs);
            now.Money = IntOf(line, "money", now.Money);
        } else if (type == "change") {
            // A change sets the absolute amount, whereas a "sum" line below adds the day's net
            // differences to the running amounts.
            const bool subs = TextOf(line, "what") == "subs";
            (subs ? now.Subs : now.Money) = IntOf(line, "after");
            // The starting amount of a new run is no gain, so it is not offered as a jump.
            if (subs && TextOf(line, "cause") != "newRun") {
                jumps.push_back(Jump{now.Number, IntOf(line, "before"), IntOf(line, "after"), Words(line)});
            }
        } else if (type == "sum") {
            now.Subs += IntOf(line, "subs");
            now.Money += IntOf(line, "money");
        } else {
            // Lines of other types, such as player actions, must not store a day.
            continue;
        }
        days[now.Number] = now;
    }
    for (const auto& [number, day] : days) story.Days.push_back(day);

    // Needs the days filled in above. A peak of 400 gives 8, so the floor of 10 applies; a peak of
    // 5000 asks for at least 100.
    const int least = std::max(JUMP_LEAST, story.PeakSubs() / JUMP_SHARE);
    auto size = [](const Jump& j) { return std::abs(static_cast<long long>(j.After) - j.Before); };
    std::erase_if(jumps, [&](const Jump& j) { return size(j) < least; });
    // Biggest first, which both the one-per-day pass and the cut to MAX_JUMPS rely on; equal sizes
    // keep journal order. The result stays ordered by size, not by day.
    std::stable_sort(jumps.begin(), jumps.end(), [&](const Jump& a, const Jump& b) { return size(a) > size(b); });
    // One mark a day: the marks of a day would lie on one another, so a day keeps its biggest jump.
    std::vector<int> marked;
    std::erase_if(jumps, [&](const Jump& j) {
        if (std::find(marked.begin(), marked.end(), j.Day) != marked.end()) return true;
        marked.push_back(j.Day);
        return false;
    });
    if (jumps.size() > static_cast<std::size_t>(MAX_JUMPS)) jumps.resize(MAX_JUMPS);
    story.Jumps = std::move(jumps);
    return story;
}

RunStory RunStory::FromJournalFile() {
    std::ifstream in(RunJournal::Path(), std::ios::binary);
    // A journal that cannot be opened gives an empty story.
    if (!in) return {};
    std::stringstream text;
    text << in.rdbuf();
    return FromJournal(RunJournal::ReadLines(text.str()));
}

RunStory RunStory::FromHistory(const Json& run) {
    RunStory story;
    story.Character = IntOf(run, "character");
    story.RunId = TextOf(run, "run");
    const auto curve = run.find("curve");
    if (curve == run.end() || !curve->is_array()) return story;
    for (const Json& point : *curve) {
        // Damaged points are skipped one by one, and the rest of the curve is kept.
        if (!point.is_array() || point.size() < 2 || !point[0].is_number() || !point[1].is_number()) continue;
        // A point is the subscribers as its day began, which is where the day before ended.
        story.Days.push_back(Day{point[0].get<int>() - 1, point[1].get<int>(), 0});
    }
    // The last point is the run's end, at the end of its last day.
    if (story.Days.size() >= 2) ++story.Days.back().Number;
    return story;
}

// More stages passed wins, then more subscribers, then the greater "endedAt", compared as text.
// Full ties give false, so BestRun keeps the run it met first.
bool RunStory::Better(const Json& a, const Json& b) {
    if (IntOf(a, "stagesPassed") != IntOf(b, "stagesPassed"))
        return IntOf(a, "stagesPassed") > IntOf(b, "stagesPassed");
    if (IntOf(a, "subs") != IntOf(b, "subs")) return IntOf(a, "subs") > IntOf(b, "subs");
    return TextOf(a, "endedAt") > TextOf(b, "endedAt");
}

// The result points into `history` and is valid only while that stays alive and unchanged; it is
// null when no run fits. An empty `exceptRun` leaves nothing out.
const Json* RunStory::BestRun(const Json& history, int character, const std::string& exceptRun) {
    const auto runs = history.find("runs");
    if (runs == history.end() || !runs->is_array()) return nullptr;
    const Json* best = nullptr;
    for (const Json& run : *runs) {
        if (!run.is_object() || IntOf(run, "character") != character) continue;
        if (!exceptRun.empty() && TextOf(run, "run") == exceptRun) continue;
        if (best == nullptr || Better(run, *best)) best = &run;
    }
    return best;
}

// Starts from 0, so a story without days peaks at 0.
int RunStory::PeakSubs() const {
    int peak = 0;
    for (const Day& day : Days) peak = std::max(peak, day.Subs);
    return peak;
}

// Money that stays below zero throughout also gives 0.
int RunStory::PeakMoney() const {
    int peak = 0;
    for (const Day& day : Days) peak = std::max(peak, day.Money);
    return peak;
}

}  // namespace Vexalo
