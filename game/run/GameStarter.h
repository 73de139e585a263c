#pragma once
// The start of the game: the loading overlay over the title page until the profile is ready and, when the
// device is online, analytics started and the first adverts loaded (or given up on).

#include "engine/Component.h"
#include "engine/Routine.h"

namespace Vexalo {

// Placed once in the main scene; runs the start-up chain when the scene has loaded and every page has
// registered, then never again in the process.
class GameStarter : public Engine::Component {
    VEXALO_COMPONENT(GameStarter, Engine::Component)

public:
    // The longest wait, in seconds, for one rewarded and one interstitial advert before play opens anyway.
    static constexpr float TIME_OUT_TIME = 15.0f;
    // The frame rate the game asks for on every frame; a phone's battery matters more than smoothness.
    static constexpr int TARGET_FRAME_RATE = 30;

    // Starts analytics without waiting for it, then the advert wait.
    void StartInitAnalytics();
    // Analytics has checked its dependencies; collection may begin.
    void OnAnalyticsInited(bool ready);
    // Gives the advertising service TIME_OUT_TIME seconds to have both adverts ready; the player may skip the wait.
    void StartPreloadAd();

protected:
    // Covers the screen, prepares the profile and checks the connection; the chain goes on from there.
    void Start() override;
    // Asks for the target frame rate; set every frame so nothing else can leave it changed.
    void Update() override;

private:
    // What the connection check found: offline play opens at once, online play waits for the adverts.
    void OnConnectionChecked(bool having);
    // Polls once a frame until both adverts are loaded or the time is up, then uncovers the title page.
    Engine::Routine IEWaitADLoading();
    // Shows or hides the loading overlay, when the scene has one.
    static void SetLoadingShown(bool shown);

    // Seconds left of the advert wait.
    float m_adTimer = 0.0f;
};

}  // namespace Vexalo
