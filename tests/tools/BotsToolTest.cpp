// The bot tool plays short seeded runs of each strategy to their end, and the same seed gives the same days
// whether one worker plays them or several.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "tests/engine/TemporaryFolder.h"

namespace {

// A file that cannot be opened reads as empty text, so two missing files would compare equal; the
// test checks both exit codes before it compares.
std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(BotsToolTest, SeededRunsOfEveryStrategyEndAndGiveTheSameDaysOnAnyNumberOfWorkers) {
    Engine::Testing::TemporaryFolder folder;
    // The two calls differ only in worker count and output name: play("two.csv", 2) writes two.csv
    // and sends the printed table to two.csv.out, which is read back at the end.
    auto play = [&](const std::string& csv, int jobs) {
        const std::string command = std::string(VEXALO_BOTS_PATH) +
                                    " --runs 1 --characters 1 --strategies random,greedy,careful --seed 4 --jobs " +
                                    std::to_string(jobs) + " --temp " + folder.Path().string() + " --csv " +
                                    (folder.Path() / csv).string() + " > " + (folder.Path() / (csv + ".out")).string();
        return std::system(command.c_str());
    };
    ASSERT_EQ(play("two.csv", 2), 0) << ReadAll(folder.Path() / "two.csv.out");
    ASSERT_EQ(play("three.csv", 3), 0) << ReadAll(folder.Path() / "three.csv.out");
    const std::string days = ReadAll(folder.Path() / "two.csv");
    // The whole text is compared, so the order of the rows counts as well as their values. Three
    // runs cannot be split one each between two workers, but can among three.
    EXPECT_EQ(days, ReadAll(folder.Path() / "three.csv")) << "the workers' share changed what was played";

    // Every strategy's run starts on day 1 and is followed to the day it ended on.
    std::map<std::string, int> firstDay;
    std::map<std::string, int> lastRow;
    std::map<std::string, int> lastDay;
    std::stringstream rows(days);
    std::string row;
    // The header comes off first, since the loop below turns cells into numbers.
    std::getline(rows, row);
    EXPECT_EQ(row, "strategy,character,run,career_run,day,subs,money,stage,stages_passed,last_day");
    while (std::getline(rows, row)) {
        std::vector<std::string> cells;
        std::stringstream fields(row);
        for (std::string cell; std::getline(fields, cell, ',');) cells.push_back(cell);
        ASSERT_EQ(cells.size(), 10u) << row;
        // emplace keeps a strategy's first row while the assignments below keep its last, so days
        // 1, 2, 3 leave 1 and 3. This needs each strategy's rows in day order.
        firstDay.emplace(cells[0], std::stoi(cells[4]));
        lastRow[cells[0]] = std::stoi(cells[4]);
        lastDay[cells[0]] = std::stoi(cells[9]);
    }
    for (const char* strategy : {"random", "greedy", "careful"}) {
        SCOPED_TRACE(strategy);
        // A strategy with no rows reads as 0 here and fails.
        EXPECT_EQ(firstDay[strategy], 1);
        EXPECT_GE(lastRow[strategy], 8) << "a run ends at a stage's last day at the earliest";
        EXPECT_EQ(lastRow[strategy], lastDay[strategy]);
    }
    EXPECT_GT(lastDay["careful"], lastDay["random"]) << "careful play gets further than random presses";
    const std::string table = ReadAll(folder.Path() / "two.csv.out");
    EXPECT_NE(table.find("== careful : 1 runs"), std::string::npos) << table;
}

}  // namespace
