#pragma once
// The full-screen page a house advert is shown on: a countdown and a close button.

#include <memory>
#include <string>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Text.h"

namespace Engine {

class Advert;

// The advert page, made from the service's prefab for each advert shown. Its countdown runs in frame time; when it
// runs out a rewarded advert has earned its reward. The close button closes the advert at any time: before the
// end of the countdown a rewarded advert closes without its reward.
class AdvertPage : public Component {
    VEXALO_COMPONENT(AdvertPage, Component)

public:
    // Starts the page for the advert now on screen, with a countdown of `countdownSeconds`.
    void Begin(std::weak_ptr<Advert> advert, double countdownSeconds);
    // The close button: the advert leaves the screen and the page removes itself.
    void Button_Close();

    // Seconds of the countdown left (0 once it has run out).
    double GetSecondsLeft() const { return m_secondsLeft; }
    // Whether the countdown has run out.
    bool IsCountdownOver() const { return m_countdownOver; }

protected:
    // Counts down by the frame's duration; at the end a rewarded advert earns its reward.
    void Update() override;
    // A page removed by anything but its button still closes its advert, so the slot is never left on screen.
    void OnDestroy() override;

private:
    // Writes the seconds left, or the end text, into the countdown text.
    void ShowCountdown();
    // Whether the advert shown is a rewarded one.
    bool IsRewarded() const;
    // Tells the advert it has left the screen, once.
    void CloseAdvert();

    // The countdown's text.
    Ref<Text> m_countdownText;
    // The countdown of a rewarded advert, "{0}" standing for the whole seconds left.
    std::string m_rewardCountdownFormat;
    // The countdown's text once a rewarded advert has earned its reward.
    std::string m_rewardEarnedText;
    // The countdown of an interstitial advert.
    std::string m_countdownFormat;
    // The countdown's text once an interstitial advert may be closed.
    std::string m_countdownOverText;

    // The advert shown; it may go away before the page does.
    std::weak_ptr<Advert> m_advert;
    // Seconds of the countdown left.
    double m_secondsLeft = 0.0;
    // Whether the countdown has run out.
    bool m_countdownOver = false;
    // Whether the advert has been told it closed.
    bool m_closed = false;
};

}  // namespace Engine
