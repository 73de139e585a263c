#pragma once
// Where a run stands by its journal's lines alone, for the tests that check the journal against the run.

#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

namespace VexaloTest {

// The day and amounts the lines leave: each day or continue line sets all three, and each change must follow on
// from the amount before it (a change the journal missed fails here).
struct JournalStanding {
    int day = 0;
    int subs = 0;
    int money = 0;

    static JournalStanding Of(const nlohmann::json& lines) {
        JournalStanding at;
        for (const nlohmann::json& line : lines) {
            const std::string type = line["type"];
            if (type == "day" || type == "continue") {
                at = {line["day"], line["subs"], line["money"]};
            } else if (type == "change") {
                int& amount = line["what"] == "subs" ? at.subs : at.money;
                EXPECT_EQ(line["before"].get<int>(), amount) << "a change went unrecorded before " << line.dump();
                amount = line["after"];
                // The starting amounts come before the first day's line.
                if (line["cause"] != "newRun") {
                    EXPECT_EQ(line["day"].get<int>(), at.day) << line.dump();
                }
            }
        }
        return at;
    }
};

}  // namespace VexaloTest
