#include "app/Session.h"

#include <algorithm>

#include "app/GameDumps.h"
#include "app/RunRecordDumps.h"
#include "core/GameDataManager.h"
#include "engine/Application.h"
#include "engine/FileSystem.h"
#include "engine/ProcessState.h"
#include "engine/Random.h"
#include "engine/SceneLoader.h"
#include "engine/Settings.h"
#include "engine/UnsyncedFileSystem.h"
#include "game/run/DailyChallenge.h"
#include "game/run/SavePacer.h"

namespace App {

std::vector<Engine::ContentError> Session::Boot(const CommandLine& line) {
    if (!line.DataDir.empty()) Engine::Application::SetPersistentDataPath(line.DataDir);
    if (!line.ContentDir.empty()) Engine::Application::SetContentPath(line.ContentDir);
    if (line.Seed) Engine::Random::InitState(*line.Seed);
    if (!line.Date.empty()) Vexalo::DailyChallenge::SetDate(line.Date);
    if (Engine::Settings::GetInt(SAVES_SYNC_KEY, 1) == 0) {
        Engine::FileSystem::Use(&Engine::UnsyncedFileSystem::Instance());
        Engine::ProcessState::Register("Session.UnsyncedSaves", [] { Engine::FileSystem::Use(nullptr); });
        // Nothing is synced, so a save that would write a file's own bytes again need not be written.
        OstrelGameCore::Static::GameDataManager::KeepUnchangedSaves(true);
    }
    Vexalo::SavePacer::SetOn(Engine::Settings::GetInt(ONE_WRITE_PER_FRAME_KEY, 0) != 0);
    GameDumps::Register();
    RunRecordDumps::Register();
    return Engine::SceneLoader::LoadScene(line.Scene).Errors;
}

void Session::UseWindow() {
    // In the window a frame may block on one save file at most; a day's change writes two.
    Vexalo::SavePacer::SetOn(Engine::Settings::GetInt(ONE_WRITE_PER_FRAME_KEY, 1) != 0);
}

void Session::BeginFrame() { Vexalo::SavePacer::BeginFrame(); }

void Session::End() { Vexalo::SavePacer::Flush(); }

float Session::HeadlessStep() {
    // Longer steps than a second would let a whole day's effects pass inside one frame's update.
    const int milliseconds = Engine::Settings::GetInt(HEADLESS_STEP_KEY, 0);
    return milliseconds > 0 ? static_cast<float>(std::min(milliseconds, 1000)) / 1000.0f : 0.0f;
}

}  // namespace App
