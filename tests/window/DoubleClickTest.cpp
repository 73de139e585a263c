// A player's double click on 開拍 in the real window (run under Xvfb): the mouse events go through the window's
// own hit test, and the filming effect that the first click starts takes the second.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include <SDL.h>

#include "app/CommandLine.h"
#include "app/Driver.h"
#include "app/Session.h"
#include "engine/HitTest.h"
#include "engine/ProcessState.h"
#include "engine/RectTransform.h"
#include "engine/Settings.h"
#include "engine/World.h"
#include "engine/sdl/CanvasRenderer.h"
#include "engine/sdl/SdlWindow.h"
#include "game/data/PlayerManager.h"
#include "game/film/FilmManager.h"
#include "game/run/GameManager.h"
#include "tests/engine/TemporaryFolder.h"

namespace {

const std::string FILM_BUTTON = "Canvas/SafeArea/FilmingUIPage/Root/Card/FilmButton";

// Sends a left button event of `type` at a window point.
void PushButton(Uint32 type, SDL_Point at) {
    SDL_Event event{};
    event.type = type;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.x = at.x;
    event.button.y = at.y;
    SDL_PushEvent(&event);
}

class DoubleClickTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "window tests run under xvfb-run";
        std::string error;
        ASSERT_TRUE(m_window.Open("double click", 540, 960, error)) << error;
        App::CommandLine line;
        line.DataDir = m_data.Path().string();
        line.Seed = 5;
        ASSERT_TRUE(App::Session::Boot(line).empty());
        Engine::Settings::SetInt("Reachability", 0);  // offline: the title is uncovered at once
        m_driver.StepFrame = [this] { m_window.RunFrame(); };
    }
    void TearDown() override { Engine::ProcessState::TearDown(); }

    void Run(const std::string& command) {
        auto result = m_driver.Execute(command);
        ASSERT_TRUE(result.Ok) << result.Error;
    }
    // Plays from the title to the filming page of the first day, as a player does.
    void OpenTheFilmingPage() {
        Run("frames 2");
        // A player who has had the tutorial: its panels would cover the filming button.
        Vexalo::Manager::PlayerManager::Instance().Player()->ShowTutorial = false;
        Run("press StartGameUIPage.Button_StartGame");
        Run("press SelectCharacterUIPage.Button_Select");
        for (int page = 0; page < 3; ++page) {
            Run("wait 1.2");
            Run("down OpeningUIPage");
            Run("up OpeningUIPage");
            Run("frames 1");
            Run("press-if OpeningUIPage.DisableComic");
        }
        Run("wait 2");
        Run("press-if ShortTermGoalsUIPage.Button_Close");
        Run("wait 1");
        Run("press DownUIPage.Button_EnableFilmingUI");
        Run("wait 1");
    }
    // Where the film button's middle is drawn, in window coordinates.
    SDL_Point FilmButtonInTheWindow() {
        Engine::GameObject* button = Engine::World::Instance().Find(FILM_BUTTON);
        EXPECT_NE(button, nullptr);
        const Engine::Vector2 pixel = m_window.Canvas().Viewport().ToPixels(Engine::HitTest::MiddleOf(*button),
                                                                            Engine::RectTransform::GetRootSize());
        int ww = 1, wh = 1, pw = 1, ph = 1;
        SDL_GetWindowSize(m_window.Handle(), &ww, &wh);
        SDL_GetRendererOutputSize(SDL_GetRenderer(m_window.Handle()), &pw, &ph);
        return SDL_Point{static_cast<int>(pixel.x * ww / pw), static_cast<int>(pixel.y * wh / ph)};
    }

    Engine::Testing::TemporaryFolder m_data;
    Engine::SdlWindow m_window;
    App::Driver m_driver;
};

TEST_F(DoubleClickTest, ADoubleClickOnTheFilmButtonMakesOneFilm) {
    OpenTheFilmingPage();
    Vexalo::Data::GameData& run = *Vexalo::Manager::GameManager::Instance().CurrentGame();
    run.SetFilmQuota(2);  // a day's quota for both double clicks
    const int money = run.Money();
    ASSERT_TRUE(run.WaitingFilmDatas->empty());

    // Both clicks taken in one frame, then two clicks a few frames apart: the second click lands on the effect
    // the first one started either way.
    int spent = 0;
    for (int framesBetween : {0, 3}) {
        SCOPED_TRACE(std::to_string(framesBetween) + " frames between the clicks");
        if (framesBetween > 0) {
            Run("press DownUIPage.Button_EnableFilmingUI");
            Run("wait 1");
        }
        spent += Vexalo::Manager::FilmManager::Instance().GetTotalBudget();
        const SDL_Point at = FilmButtonInTheWindow();
        PushButton(SDL_MOUSEBUTTONDOWN, at);
        PushButton(SDL_MOUSEBUTTONUP, at);
        if (framesBetween > 0) Run("frames " + std::to_string(framesBetween));
        PushButton(SDL_MOUSEBUTTONDOWN, at);
        PushButton(SDL_MOUSEBUTTONUP, at);
        Run("wait 3");
        EXPECT_EQ(run.Money(), money - spent) << "one budget spent";
    }
    EXPECT_EQ(run.WaitingFilmDatas->size(), 2u) << "one film for each double click";
}

}  // namespace
