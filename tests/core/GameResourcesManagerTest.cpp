// The resource cache: one object per path, one type per path, and misses looked for again.
#include "core/GameResourcesManager.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/ProcessState.h"
#include "engine/TextAsset.h"
#include "tests/engine/TemporaryFolder.h"

namespace OstrelGameCore::Static {
namespace {

using Engine::LogLevel;
using Engine::Testing::TemporaryFolder;

// The size leaves room for exactly two parts of 10 by 10 side by side, which is how the sheet test
// cuts it up.
constexpr const char* PICTURE = R"(<svg xmlns="http://www.w3.org/2000/svg" width="20" height="10"/>)";

class GameResourcesManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The two folders match the helpers below: a text is looked up as a .json file in tables,
        // a picture or a sheet in art.
        std::filesystem::create_directories(m_content.Path() / "tables");
        std::filesystem::create_directories(m_content.Path() / "art");
        Engine::Application::SetContentPath(m_content.Path());
    }
    void TearDown() override { Engine::ProcessState::TearDown(); }

    std::filesystem::path Text(const std::string& name) const { return m_content.Path() / "tables" / (name + ".json"); }
    std::filesystem::path Art(const std::string& file) const { return m_content.Path() / "art" / file; }

    TemporaryFolder m_content;
};

TEST_F(GameResourcesManagerTest, SamePathGivesTheSameObjectWithoutLoadingAgain) {
    TemporaryFolder::WriteFile(Text("Const"), "[]");
    const auto first = GameResourcesManager::LoadResource<Engine::TextAsset>("Const");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetText(), "[]");

    // Served from the cache: the file is no longer needed.
    std::filesystem::remove(Text("Const"));
    // The capture begins after the first load, so the empty log speaks for the second call alone.
    // A second search would miss the removed file and warn.
    Engine::LogCapture log;
    EXPECT_EQ(GameResourcesManager::LoadResource<Engine::TextAsset>("Const"), first);
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(GameResourcesManagerTest, PathCachedAsAPictureIsNullAsAText) {
    TemporaryFolder::WriteFile(Art("Hero.svg"), PICTURE);
    // Both files exist, so the null below can't come from a missing text. It comes from the path
    // Hero already holding a picture, and the last check shows that the refused request leaves
    // that picture in the cache.
    TemporaryFolder::WriteFile(Text("Hero"), "a text of the same name");

    const auto picture = GameResourcesManager::LoadResource<Engine::Sprite>("Hero");
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(GameResourcesManager::LoadResource<Engine::TextAsset>("Hero"), nullptr);
    EXPECT_EQ(GameResourcesManager::LoadResource<Engine::Sprite>("Hero"), picture);
}

TEST_F(GameResourcesManagerTest, MissingResourceWarnsOnEveryCallAndIsLookedForAgain) {
    // One capture spans both misses, so a count of two shows that the second call warns again.
    Engine::LogCapture log;
    EXPECT_EQ(GameResourcesManager::LoadResource<Engine::TextAsset>("Later"), nullptr);
    EXPECT_EQ(GameResourcesManager::LoadResource<Engine::TextAsset>("Later"), nullptr);
    EXPECT_EQ(log.Count("Can't find TextAsset in Later, will return null", LogLevel::Warning), 2u);

    // The file appears only after two misses. Loading it now works only if a miss is not stored as
    // the answer for its path.
    TemporaryFolder::WriteFile(Text("Later"), "here now");
    const auto found = GameResourcesManager::LoadResource<Engine::TextAsset>("Later");
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->GetText(), "here now");
}

TEST_F(GameResourcesManagerTest, SheetPicturesAreCachedByPathAndPickedByIndex) {
    TemporaryFolder::WriteFile(Art("FacesImage.svg"), PICTURE);
    TemporaryFolder::WriteFile(Art("Faces.sheet"),
                               R"({"image": "FacesImage.svg", "parts": [[0, 0, 10, 10], [10, 0, 10, 10]]})");

    // Parts are counted from zero and given as x, y, width and height, so index 1 is [10, 0, 10,
    // 10], the right half of the picture.
    const auto second = GameResourcesManager::LoadMultipleModeSprite("Faces", 1);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->GetPart(), (Engine::Rect{10, 0, 10, 10}));
    std::filesystem::remove(Art("Faces.sheet"));
    EXPECT_EQ(GameResourcesManager::LoadMultipleModeSprite("Faces", 1), second);
    // Index 0 was not asked for while the sheet file existed. Finding it now shows that the first
    // request cached the whole sheet and not just the part it returned.
    ASSERT_NE(GameResourcesManager::LoadMultipleModeSprite("Faces", 0), nullptr);
    EXPECT_EQ(GameResourcesManager::LoadMultipleModeSprite("Faces", 0)->GetPart(), (Engine::Rect{0, 0, 10, 10}));

    // The capture begins after the valid lookups, so the four warnings expected at the end belong
    // to the four failing calls: index 2, one past the last part, index -1, and two requests for
    // Nobody.
    Engine::LogCapture log;
    EXPECT_EQ(GameResourcesManager::LoadMultipleModeSprite("Faces", 2), nullptr);
    EXPECT_EQ(GameResourcesManager::LoadMultipleModeSprite("Faces", -1), nullptr);
    EXPECT_EQ(GameResourcesManager::LoadMultipleModeSprite("Nobody", 0), nullptr);
    EXPECT_EQ(GameResourcesManager::LoadMultipleModeSprite("Nobody", 0), nullptr);
    EXPECT_EQ(log.Count("Can't find Sprite in Nobody, will return null", LogLevel::Warning), 2u);
    EXPECT_EQ(log.Count("", LogLevel::Warning), 4u);
}

}  // namespace
}  // namespace OstrelGameCore::Static
