#pragma once
// What the game may do with interstitial video adverts.

#include <functional>

#include "core/CallbackList.h"

namespace Pomerith {

// The interstitial side of the advertising component.
class IAdmobInterstitialVideo {
public:
    // Identifies one subscription, for unsubscribing.
    using Token = OstrelGameCore::Interface::CallbackList<>::Token;

    virtual ~IAdmobInterstitialVideo() = default;

    // Adds a callback for when an interstitial advert is about to be shown.
    virtual Token SubscribeInvokeInterstitialAdBeforeEvent(std::function<void()> callback) = 0;
    // Removes a subscription made with the call above.
    virtual void UnsubscribeInvokeInterstitialAdBeforeEvent(Token token) = 0;
    // Adds a callback for when an interstitial advert has closed.
    virtual Token SubscribeInvokeInterstitialAdAfterEvent(std::function<void()> callback) = 0;
    // Removes a subscription made with the call above.
    virtual void UnsubscribeInvokeInterstitialAdAfterEvent(Token token) = 0;
    // Shows the loaded interstitial advert; nothing when none is loaded.
    virtual void ShowInterstitialAdmob() = 0;
    // Whether an interstitial advert is loaded now.
    virtual bool IsInterstitialVideoAdLoaded() const = 0;
    // Whether an interstitial advert is on screen.
    virtual bool IsInterstitialVideoAdPlaying() const = 0;
};

}  // namespace Pomerith
