#include "app/Session.h"

#include "app/GameDumps.h"
#include "engine/Application.h"
#include "engine/Random.h"
#include "engine/SceneLoader.h"

namespace App {

std::vector<Engine::ContentError> Session::Boot(const CommandLine& line) {
    if (!line.DataDir.empty()) Engine::Application::SetPersistentDataPath(line.DataDir);
    if (!line.ContentDir.empty()) Engine::Application::SetContentPath(line.ContentDir);
    if (line.Seed) Engine::Random::InitState(*line.Seed);
    GameDumps::Register();
    return Engine::SceneLoader::LoadScene(line.Scene).Errors;
}

}  // namespace App
