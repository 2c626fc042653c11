#pragma once

#include <cstdint>
#include <string>

namespace qmgamewrapper::adservices {

/// What the host facade asks of the reward manager in publisher mode beyond the rewarded
/// videos: the connector's advert box, its more-games page, game-screen reports and the
/// MediaBrix zone. The facade finds it by casting the reward slot.
class IPublisherRewardManager {
public:
    virtual ~IPublisherRewardManager() = default;

    virtual void showNativeOverlayAd(double x1, double y1, double x2, double y2, bool showDebug,
                                     bool usePromoImage) = 0;
    virtual void showNativeAd(int32_t x, int32_t y) = 0;
    virtual void showNextNativeAd() = 0;
    virtual void removeNativeAd() = 0;
    virtual void showMoreGames() = 0;
    virtual void changeMediabrixZone(const std::string& placement, const std::string& rewardTitle,
                                     const std::string& rewardText, bool useCustomUI,
                                     const std::string& zone) = 0;
    virtual void reportGameState(const std::string& state) = 0;
};

}  // namespace qmgamewrapper::adservices
