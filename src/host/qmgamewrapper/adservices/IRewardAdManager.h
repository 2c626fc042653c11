#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace qmgamewrapper::adservices {

class AdNetworkBase;

/// Names one rewarded video that a manager started. The manager hands it to the adapter with
/// the show, and the adapter gives it back with the outcome, so that an outcome can only
/// answer the video it belongs to.
using RewardRequestId = uint64_t;

/// The host's one way to rewarded videos. The game asks whether a video is available and only
/// then requests it; the outcome reaches the game later as a container message. Adapters
/// report the end of a video through videoSuccess or videoFail, naming themselves and the
/// request; an outcome for a video the manager is not waiting for, or from another adapter,
/// pays nothing. No operation throws.
class IRewardAdManager {
public:
    /// The game's own opt-in screen, given the video type and the title.
    using ShowRewardUI =
        std::function<void(const std::string& videoType, const std::string& title)>;
    /// A grant of virtual currency.
    using CurrencyCallback = std::function<void(int32_t amount)>;

    virtual ~IRewardAdManager() = default;

    /// Whether a video is ready; also picks the network for the next request and keeps the
    /// texts of the opt-in and result panels.
    virtual bool isRewardedVideoAvailable(const std::string& videoType,
                                          const std::string& videoTitle,
                                          const std::string& bonusOffer,
                                          const std::string& bonusConfirmation) = 0;
    virtual bool isRewardedVideoAvailableFiltered(const std::string& videoType,
                                                  const std::string& filterName) = 0;
    virtual void pause() = 0;
    virtual void resume() = 0;
    virtual void requestRewardedVideo() = 0;
    virtual void requestRewardedVideoFiltered(const std::string& videoType,
                                              const std::string& filterName) = 0;
    virtual void supplyRewardUI(ShowRewardUI show) = 0;
    virtual void listenForCurrencyEvent(CurrencyCallback callback) = 0;
    virtual void customOptIn(bool optIn) = 0;
    virtual void customOptInFiltered(bool optIn, const std::string& filterName) = 0;
    /// An adapter announces itself; nothing takes it out again.
    virtual void includeAdProvider(std::shared_ptr<AdNetworkBase> adapter) = 0;
    /// The video of that request paid out.
    virtual void videoSuccess(const AdNetworkBase& sender, RewardRequestId request) = 0;
    /// The video of that request failed, was not watched to the end, or was refused.
    virtual void videoFail(const AdNetworkBase& sender, RewardRequestId request) = 0;
    virtual void showCurrencyOffer() = 0;
};

}  // namespace qmgamewrapper::adservices
