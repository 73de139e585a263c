/*
 * Boils a batch of bot runs down to percentiles, rates and averages as text. Print takes the
 * strategies one at a time, sets aside the runs that ended in an error and works the strategy's
 * figures out from the rest, with Percentile supplying the quantiles. WriteCsv gives the runs
 * unreduced, a row for each day. Neither changes the report, so they can be called in either
 * order; the knowledge is needed only for the stages' goals and days.
 */
#include "tools/bots/BotReport.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include <fmt/format.h>

namespace Bots {

// Sorts its own copy, so the caller's order is untouched. The rank is the share of the count,
// rounded up and counted from 1: with 5 values and a share of 0.5, 2.5 becomes 3, the third
// smallest. Nothing is interpolated, so the answer is one of the values.
double Percentile(std::vector<double> values, double share) {
    if (values.empty()) return 0.0;
    std::sort(values.begin(), values.end());
    const auto rank = static_cast<size_t>(std::ceil(share * static_cast<double>(values.size())));
    // The clamp keeps a share of 0 on the smallest value, where rank 0 would wrap round when 1 is
    // taken off, and a share above 1 on the largest.
    return values[std::clamp<size_t>(rank, 1, values.size()) - 1];
}

// The knowledge is held by reference and must outlive the report; the runs are the report's own.
BotReport::BotReport(const BotKnowledge& knowledge, std::vector<RunResult> runs)
    : m_knowledge(knowledge), m_runs(std::move(runs)) {}

void BotReport::Print(std::ostream& out) const {
    // Strategies come in the order they first appear in the runs, so a caller that sorts the runs
    // also sets the order of the blocks.
    std::vector<std::string> strategies;
    for (const RunResult& run : m_runs) {
        if (std::find(strategies.begin(), strategies.end(), run.Strategy) == strategies.end())
            strategies.push_back(run.Strategy);
    }
    const auto& stages = m_knowledge.Stages();
    for (const std::string& strategy : strategies) {
        std::vector<const RunResult*> runs;
        int errors = 0;
        for (const RunResult& run : m_runs) {
            if (run.Strategy != strategy) continue;
            if (!run.Error.empty()) {
                ++errors;
                continue;
            }
            runs.push_back(&run);
        }
        out << fmt::format("== {} : {} runs", strategy, runs.size());
        if (errors > 0) out << fmt::format(" ({} could not be played to the end)", errors);
        out << "\n";
        // The rates below divide by this count, so a strategy without a finished run stops here.
        if (runs.empty()) continue;

        out << fmt::format("{:<8}{:>8}{:>10}{:>12}\n", "stage", "goal", "passed", "day p50");
        for (size_t s = 0; s < stages.size(); ++s) {
            int passed = 0;
            std::vector<double> days;
            for (const RunResult* run : runs) {
                // StagesPassed is a count while s starts at 0: a run with 2 passed counts as
                // passed in rows 1 and 2, and its LastDay goes into rows 1 to 3, the third being
                // the stage it reached without passing. The rate is a share of all the finished
                // runs, not of those that reached the stage.
                if (run->StagesPassed > static_cast<int>(s)) ++passed;
                // The day reached by the runs that got to this stage.
                if (run->StagesPassed >= static_cast<int>(s)) days.push_back(run->LastDay);
            }
            out << fmt::format("{:<8}{:>8}{:>9.1f}%{:>12.0f}\n", s + 1, stages[s].NeedSubs,
                               100.0 * passed / static_cast<double>(runs.size()), Percentile(days, 0.5));
        }

        // A career's stages by its place in the career: what its talents bring as they are bought.
        int longest = 0;
        for (const RunResult* run : runs) longest = std::max(longest, run->CareerRun);
        // Groups of ten: a longest career of 25 gives 1-10, 11-20 and 21-25. Outside careers
        // CareerRun is 0, so the loop does not start.
        for (int from = 1; from <= longest; from += 10) {
            const int to = std::min(longest, from + 9);
            int n = 0;
            std::vector<int> passed(stages.size(), 0);
            for (const RunResult* run : runs) {
                if (run->CareerRun < from || run->CareerRun > to) continue;
                ++n;
                for (size_t s = 0; s < stages.size(); ++s) passed[s] += run->StagesPassed > static_cast<int>(s);
            }
            // A group can be empty when its runs ended in errors and were left out above.
            if (n == 0) continue;
            out << fmt::format("career runs {}-{} ({} runs) passed:", from, to, n);
            for (size_t s = 0; s < stages.size(); ++s) out << fmt::format(" {} {:.1f}%", s + 1, 100.0 * passed[s] / n);
            out << "\n";
        }

        out << fmt::format("{:<6}{:>6}{:>10}{:>10}{:>10}{:>10}{:>10}{:>10}\n", "day", "runs", "subs p10", "p50", "p90",
                           "money p10", "p50", "p90");
        std::set<int> shown;
        // Every fifth day from 1 up to the last stage's day, plus each stage's own day; the set
        // sorts them and drops doubles. Stages on days 7 and 14 give 1, 6, 7, 11 and 14.
        for (int d = 1; d <= (stages.empty() ? 70 : stages.back().Day); d += 5) shown.insert(d);
        for (const auto& stage : stages) shown.insert(stage.Day);
        for (int d : shown) {
            std::vector<double> subs;
            std::vector<double> money;
            // Only runs that have this day count, so later rows describe the runs that lasted; the
            // runs column tells how many those are.
            for (const RunResult* run : runs) {
                for (const auto& day : run->Days) {
                    if (day.Number == d) {
                        subs.push_back(day.Subs);
                        money.push_back(day.Money);
                    }
                }
            }
            if (subs.empty()) continue;
            out << fmt::format("{:<6}{:>6}{:>10.0f}{:>10.0f}{:>10.0f}{:>10.0f}{:>10.0f}{:>10.0f}\n", d, subs.size(),
                               Percentile(subs, 0.1), Percentile(subs, 0.5), Percentile(subs, 0.9),
                               Percentile(money, 0.1), Percentile(money, 0.5), Percentile(money, 0.9));
        }

        std::vector<double> talent;
        std::vector<double> favorability;
        std::vector<double> presses;
        std::vector<double> seconds;
        std::map<std::string, std::map<std::string, int>> counts;
        for (const RunResult* run : runs) {
            talent.push_back(run->TalentPoints);
            favorability.push_back(run->Favorability);
            presses.push_back(run->Presses);
            seconds.push_back(run->GameSeconds);
            // Totals over the finished runs; the lines below divide them by days, offers or runs.
            for (const auto& [kind, names] : run->Counts) {
                for (const auto& [name, n] : names) counts[kind][name] += n;
            }
        }
        out << fmt::format(
            "per run: talent points p10/p50/p90 {:.0f}/{:.0f}/{:.0f}, favorability {:.0f}/{:.0f}/{:.0f}, "
            "presses p50 {:.0f}, effect seconds p50 {:.0f}\n",
            Percentile(talent, 0.1), Percentile(talent, 0.5), Percentile(talent, 0.9), Percentile(favorability, 0.1),
            Percentile(favorability, 0.5), Percentile(favorability, 0.9), Percentile(presses, 0.5),
            Percentile(seconds, 0.5));
        // A player's time: a second and a half a press, plus the time the game's effects and pages take.
        std::vector<double> minutes;
        // Added up per run before the percentiles are taken: 400 presses and 300 effect seconds
        // make 600 + 300 seconds, 15 minutes.
        for (const RunResult* run : runs) minutes.push_back((run->Presses * 1.5 + run->GameSeconds) / 60.0);
        out << fmt::format(
            "player minutes a run p10/p25/p50/p90 {:.0f}/{:.0f}/{:.0f}/{:.0f} (1.5 s a press plus effects)\n",
            Percentile(minutes, 0.1), Percentile(minutes, 0.25), Percentile(minutes, 0.5), Percentile(minutes, 0.9));
        // The count check comes first because operator[] would add an empty kind, which the
        // listing at the end would print. Names missing from this kind read as 0 and are added in
        // the same way, so they show there as 0.00/run.
        if (counts.count("day end") != 0 && counts["day end"]["days"] > 0) {
            auto& ends = counts["day end"];
            const double days = ends["days"];
            out << fmt::format(
                "day ends with money the films could not take {:.1f}% (no quota {:.1f}%, over the item limit "
                "{:.1f}%), kept by choice {:.1f}%\n",
                100.0 * (ends["money left, no quota"] + ends["money left, over the item limit"]) / days,
                100.0 * ends["money left, no quota"] / days, 100.0 * ends["money left, over the item limit"] / days,
                100.0 * ends["money kept by choice"] / days);
        }
        if (counts.count("event") != 0) {
            // How often the most chosen answer of each event is taken when the event is offered.
            std::vector<std::pair<double, std::string>> shares;
            for (const auto& [event, offered] : counts["event"]) {
                int most = 0;
                std::string label;
                for (const auto& [option, n] : counts["option"]) {
                    // An option is named by its event, a colon, a space and the answer, so the
                    // prefix picks out this event's answers. On a tie the first in name order
                    // stays.
                    if (option.rfind(event + ": ", 0) == 0 && n > most) {
                        most = n;
                        label = option.substr(event.size() + 2);
                    }
                }
                // Stored negative so that a plain sort puts the largest share first: 6 of 8 offers
                // is -0.75 and prints as 75%.
                if (offered > 0) shares.emplace_back(-static_cast<double>(most) / offered, event + " " + label);
            }
            std::sort(shares.begin(), shares.end());
            out << "most chosen answer when offered:";
            for (const auto& [share, name] : shares) out << fmt::format(" {} {:.0f}%;", name, -100.0 * share);
            out << "\n";
        }
        for (const auto& [kind, names] : counts) {
            std::vector<std::pair<int, std::string>> sorted;
            // Negated counts sort the most frequent name first and equal ones by name; the sign is
            // undone on printing. A total of 30 over 20 runs prints as 1.50/run.
            for (const auto& [name, n] : names) sorted.emplace_back(-n, name);
            std::sort(sorted.begin(), sorted.end());
            out << kind << ":";
            for (const auto& [n, name] : sorted) out << fmt::format(" {} {:.2f}/run;", name, -n / double(runs.size()));
            out << "\n";
        }
        out << "\n";
    }
}

// Unlike Print, this keeps runs with an error, for the days they hold; a run without days gives no
// row. The last two columns belong to the whole run and repeat on each of its rows.
void BotReport::WriteCsv(std::ostream& out) const {
    out << "strategy,character,run,career_run,day,subs,money,stage,stages_passed,last_day\n";
    for (const RunResult& run : m_runs) {
        for (const auto& day : run.Days) {
            out << fmt::format("{},{},{},{},{},{},{},{},{},{}\n", run.Strategy, run.Character, run.Run, run.CareerRun,
                               day.Number, day.Subs, day.Money, day.Stage, run.StagesPassed, run.LastDay);
        }
    }
}

}  // namespace Bots
