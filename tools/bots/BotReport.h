#pragma once
// The results of many runs put together: the table printed per strategy and stage, and the CSV of every
// run's days that the chart is drawn from.

#include <ostream>
#include <string>
#include <vector>

#include "tools/bots/BotKnowledge.h"
#include "tools/bots/RunResult.h"

namespace Bots {

class BotReport {
public:
    BotReport(const BotKnowledge& knowledge, std::vector<RunResult> runs);

    // The table: per strategy, each stage's pass rate and the day reached, subscribers and money per day
    // (p10, p50, p90), what a run earns between runs, and how often everything was met or chosen.
    void Print(std::ostream& out) const;
    // One row per run per day.
    void WriteCsv(std::ostream& out) const;

    const std::vector<RunResult>& Runs() const { return m_runs; }

private:
    const BotKnowledge& m_knowledge;
    std::vector<RunResult> m_runs;
};

// The value below which the given share of `values` lies (nearest rank); 0 for none.
double Percentile(std::vector<double> values, double share);

}  // namespace Bots
