#pragma once
// What the game may do with rewarded video adverts.

#include <functional>

#include "core/CallbackList.h"

namespace Pomerith {

// The rewarded side of the advertising component.
class IAdmobRewardVideo {
public:
    // Identifies one subscription, for unsubscribing.
    using Token = OstrelGameCore::Interface::CallbackList<>::Token;

    virtual ~IAdmobRewardVideo() = default;

    // Adds a callback for when the player has earned a reward.
    virtual Token SubscribeGetAdReward(std::function<void()> callback) = 0;
    // Removes a subscription made with the call above.
    virtual void UnsubscribeGetAdReward(Token token) = 0;
    // Adds a callback for when a rewarded advert is about to be shown.
    virtual Token SubscribeInvokeRewardAdBeforeEvent(std::function<void()> callback) = 0;
    // Removes a subscription made with the call above.
    virtual void UnsubscribeInvokeRewardAdBeforeEvent(Token token) = 0;
    // Adds a callback for when a rewarded advert has closed.
    virtual Token SubscribeInvokeRewardAdAfterEvent(std::function<void()> callback) = 0;
    // Removes a subscription made with the call above.
    virtual void UnsubscribeInvokeRewardAdAfterEvent(Token token) = 0;
    // Adds a callback for when a rewarded advert was asked for and none is loaded.
    virtual Token SubscribeInvokeNotReceivedAdEvent(std::function<void()> callback) = 0;
    // Removes a subscription made with the call above.
    virtual void UnsubscribeInvokeNotReceivedAdEvent(Token token) = 0;
    // Drops the callbacks of the request before: the reward list and the interstitial after-close list.
    virtual void ClearAllReward() = 0;
    // Shows the loaded rewarded advert, or tells the not-received list there is none.
    virtual void ShowRewardVideoAd() = 0;
    // Whether a rewarded advert is loaded now.
    virtual bool IsRewardVideoAdLoaded() const = 0;
    // Whether a rewarded advert is on screen.
    virtual bool IsRewardVideoAdPlaying() const = 0;
};

}  // namespace Pomerith
