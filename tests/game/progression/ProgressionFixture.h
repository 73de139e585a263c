#pragma once
// A test with content of its own (tables, tuning) and a data folder, and a run started the way the character
// selection starts one.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>

#include "engine/Application.h"
#include "engine/ProcessState.h"
#include "game/data/PlayerManager.h"
#include "game/run/GameManager.h"
#include "tests/engine/TemporaryFolder.h"

namespace VexaloTest {

// Each test gets a fresh data folder; UseContent swaps the built-in content for the files given.
class ProgressionFixture : public ::testing::Test {
protected:
    void SetUp() override { Engine::Application::SetPersistentDataPath(m_data.Path()); }
    void TearDown() override { Engine::ProcessState::TearDown(); }

    // Content made of `files` (path under content/ → text), with the game's keyed texts beside them; the
    // favorability model and the skill table are empty unless given (a missing one is an error of its own).
    void UseContent(std::map<std::string, std::string> files) {
        files.emplace("tables/FavorabilityModelData.json", "[]");
        files.emplace("tables/SkillData.json", "[]");
        std::filesystem::create_directories(m_content.Path() / "texts");
        std::filesystem::copy_file(std::filesystem::path(VEXALO_TEST_CONTENT_DIR) / "texts" / "Const.json",
                                   m_content.Path() / "texts" / "Const.json",
                                   std::filesystem::copy_options::overwrite_existing);
        for (const auto& [path, text] : files) {
            std::filesystem::create_directories((m_content.Path() / path).parent_path());
            Engine::Testing::TemporaryFolder::WriteFile(m_content.Path() / path, text);
        }
        Engine::Application::SetContentPath(m_content.Path());
    }

    // The profile, made on first use from the content's tuning.
    static Vexalo::Data::PlayerData& Player() {
        Vexalo::Manager::PlayerManager::Instance().InitPlayerData();
        Vexalo::Data::PlayerData* player = Vexalo::Manager::PlayerManager::Instance().Player();
        if (player == nullptr) throw std::runtime_error("no profile");
        return *player;
    }

    // A new run with the character, current from now on.
    static Vexalo::Data::GameData& StartRun(int characterID) {
        Player();
        Vexalo::Manager::GameManager::Instance().StartNewGame(characterID);
        Vexalo::Data::GameData* game = Vexalo::Manager::GameManager::Instance().CurrentGame();
        if (game == nullptr) throw std::runtime_error("no run");
        return *game;
    }

    // The run's character record.
    static Vexalo::Data::CharacterData& RunCharacter() {
        Vexalo::Data::CharacterData* character = Vexalo::Manager::GameManager::Instance().CurrentCharacter();
        if (character == nullptr) throw std::runtime_error("no run character");
        return *character;
    }

    Engine::Testing::TemporaryFolder m_data;
    Engine::Testing::TemporaryFolder m_content;
};

}  // namespace VexaloTest
