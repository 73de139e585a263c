/*
 * Runs the countdown of a house advert and reports to the Advert when the reward is earned and
 * when the page closes. Begin resets the page, Update takes frame time off until the countdown is
 * over, and both the close button and the page's destruction lead to CloseAdvert. The advert is
 * held weakly, so each use locks it first and is skipped when it is gone.
 */
#include "engine/AdvertPage.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/Advert.h"
#include "engine/AdvertisingService.h"
#include "engine/Time.h"
#include "engine/TypeBuilder.h"

namespace Engine {

VEXALO_DEFINE_COMPONENT(AdvertPage, type.Field("m_countdownText", &AdvertPage::m_countdownText);
                        type.Field("m_rewardCountdownFormat", &AdvertPage::m_rewardCountdownFormat);
                        type.Field("m_rewardEarnedText", &AdvertPage::m_rewardEarnedText);
                        type.Field("m_countdownFormat", &AdvertPage::m_countdownFormat);
                        type.Field("m_countdownOverText", &AdvertPage::m_countdownOverText);
                        type.Handler("Button_Close", &AdvertPage::Button_Close))

namespace {

// Slack for the countdown: frames that add up exactly to its length end it in that frame.
constexpr double TIME_EPSILON = 1e-4;

}  // namespace

void AdvertPage::Begin(std::weak_ptr<Advert> advert, double countdownSeconds) {
    m_advert = std::move(advert);
    // A negative length becomes 0, so the first Update ends the countdown.
    m_secondsLeft = std::max(0.0, countdownSeconds);
    m_countdownOver = false;
    m_closed = false;
    ShowCountdown();
}

void AdvertPage::Button_Close() {
    if (m_closed) return;
    // Sets m_closed, so the OnDestroy that follows does not close the advert again.
    CloseAdvert();
    Destroy(&GetGameObject());
}

void AdvertPage::Update() {
    if (m_closed || m_countdownOver) return;
    m_secondsLeft -= Time::DeltaTime();
    if (m_secondsLeft > TIME_EPSILON) {
        ShowCountdown();
        return;
    }
    m_secondsLeft = 0.0;
    m_countdownOver = true;
    ShowCountdown();
    // m_countdownOver is already set, so the reward is reported once per Begin.
    if (std::shared_ptr<Advert> advert = m_advert.lock()) advert->EarnReward();
}

void AdvertPage::OnDestroy() {
    if (!m_closed) CloseAdvert();
}

void AdvertPage::ShowCountdown() {
    Text* text = m_countdownText.Get();
    if (text == nullptr) return;
    const bool rewarded = IsRewarded();
    if (m_countdownOver) {
        text->SetText(rewarded ? m_rewardEarnedText : m_countdownOverText);
        return;
    }
    std::string format = rewarded ? m_rewardCountdownFormat : m_countdownFormat;
    // Rounds up, so 4.2 shows as 5. The slack keeps 4.00005 at 4 instead of 5.
    const auto seconds = static_cast<long long>(std::ceil(m_secondsLeft - TIME_EPSILON));
    // Plain replacement: a stray brace in authored text shows as it is instead of failing a format.
    const std::string number = std::to_string(seconds);
    // The search resumes behind the inserted number, so "{0}/{0}" with 3 seconds left becomes
    // "3/3".
    for (std::size_t at = format.find("{0}"); at != std::string::npos; at = format.find("{0}", at + number.size())) {
        format.replace(at, 3, number);
    }
    text->SetText(std::move(format));
}

bool AdvertPage::IsRewarded() const {
    std::shared_ptr<Advert> advert = m_advert.lock();
    return advert != nullptr && advert->GetKind() == AdvertKind::Rewarded;
}

void AdvertPage::CloseAdvert() {
    m_closed = true;
    // The service lets go of the page before Close runs, so whatever Close leads to no longer
    // finds this page showing.
    AdvertisingService::PageClosed(*this);
    if (std::shared_ptr<Advert> advert = m_advert.lock()) advert->Close();
}

}  // namespace Engine
