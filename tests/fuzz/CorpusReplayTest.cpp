// Every input of the fuzzers' corpus, the inputs that once broke a reader among them, fed through the same
// readers in this build: what was mended stays mended.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/ProcessState.h"
#include "fuzz/FuzzTargets.h"
#include "tests/engine/TemporaryFolder.h"

namespace Vexalo::Fuzz {
namespace {

class CorpusReplayTest : public ::testing::TestWithParam<std::string> {
protected:
    void TearDown() override { Engine::ProcessState::TearDown(); }

    Engine::Testing::TemporaryFolder m_data;
};

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST_P(CorpusReplayTest, EveryInputIsReadWithoutFault) {
    const std::filesystem::path folder = std::filesystem::path(VEXALO_FUZZ_CORPUS_DIR) / GetParam();
    ASSERT_TRUE(std::filesystem::is_directory(folder)) << folder;
    FuzzTargets::Prepare(m_data.Path());
    int inputs = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (!entry.is_regular_file()) continue;
        ++inputs;
        EXPECT_EQ(FuzzTargets::Feed(GetParam(), ReadFile(entry.path())), "") << entry.path();
    }
    EXPECT_GT(inputs, 0) << "the corpus of " << GetParam() << " is empty";
}

INSTANTIATE_TEST_SUITE_P(Targets, CorpusReplayTest, ::testing::ValuesIn(FuzzTargets::Names()),
                         [](const ::testing::TestParamInfo<std::string>& target) { return target.param; });

}  // namespace
}  // namespace Vexalo::Fuzz
