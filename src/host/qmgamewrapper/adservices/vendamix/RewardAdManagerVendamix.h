#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "host/qmgamewrapper/adservices/IPublisherRewardManager.h"
#include "host/qmgamewrapper/adservices/IRewardAdManager.h"
#include "platform/events/EventDispatcher.h"

namespace appconnector {
class Vendamix;
}

namespace qmgamewrapper::adservices::vendamix {

class InterstitialAdManagerVendamix;

/// The rewarded-video manager of publisher-connector builds. The game's three video types
/// map onto the connector's three kinds of rewarded ads (Success, Helper, Neutral); their
/// readiness comes from the connector's events, and their outcomes become the game's reward
/// messages. A request is answered at most once with a grant and once with an end, and only
/// by events of the kind it showed: late, repeated or unasked outcomes pay nothing. The
/// set-up reads the sub-keys of setting `kbz`. It also carries the connector's advert box,
/// more-games page, game-screen reports and MediaBrix zone, which only this mode has.
class RewardAdManagerVendamix : public IRewardAdManager, public IPublisherRewardManager {
public:
    static constexpr const char* REWARD_VIDEO_ACHIEVEMENT = "achievement";
    static constexpr const char* REWARD_VIDEO_HELP = "help";
    static constexpr const char* REWARD_VIDEO_STANDARD = "standard";
    static constexpr const char* FIRST_NEUTRAL = "firstNeutral";
    static constexpr const char* SECOND_NEUTRAL = "secondNeutral";
    static constexpr const char* SETTING = "kbz";
    /// The animation duration of the connector's advert box.
    static constexpr int32_t BOX_ANIMATION = 100;

    /// Configures the connector's kinds and subscribes to its events, the interstitial
    /// manager's among them (std::invalid_argument without one).
    explicit RewardAdManagerVendamix(std::shared_ptr<InterstitialAdManagerVendamix> interstitials);
    RewardAdManagerVendamix(const RewardAdManagerVendamix&) = delete;
    RewardAdManagerVendamix& operator=(const RewardAdManagerVendamix&) = delete;

    bool isRewardedVideoAvailable(const std::string& videoType, const std::string& videoTitle,
                                  const std::string& bonusOffer,
                                  const std::string& bonusConfirmation) override;
    /// An empty filter name stands for none.
    bool isRewardedVideoAvailableFiltered(const std::string& videoType,
                                          const std::string& filterName) override;
    void pause() override {}
    void resume() override {}
    void requestRewardedVideo() override;
    void requestRewardedVideoFiltered(const std::string& videoType,
                                      const std::string& filterName) override;
    void supplyRewardUI(ShowRewardUI show) override;
    void listenForCurrencyEvent(CurrencyCallback callback) override;
    void customOptIn(bool optIn) override;
    void customOptInFiltered(bool optIn, const std::string& filterName) override;
    void includeAdProvider(std::shared_ptr<AdNetworkBase>) override {}
    // Adapters are never asked to show in this mode, so their outcomes answer nothing.
    void videoSuccess(const AdNetworkBase&, RewardRequestId) override {}
    void videoFail(const AdNetworkBase&, RewardRequestId) override {}
    void showCurrencyOffer() override;

    void showNativeOverlayAd(double x1, double y1, double x2, double y2, bool showDebug,
                             bool usePromoImage) override;
    /// A 300 by 250 box at (x, y) of the 1024 by 600 (or 600 by 1024) reference screen.
    void showNativeAd(int32_t x, int32_t y) override;
    void showNextNativeAd() override;
    void removeNativeAd() override;
    void showMoreGames() override;
    void changeMediabrixZone(const std::string& placement, const std::string& rewardTitle,
                             const std::string& rewardText, bool useCustomUI,
                             const std::string& zone) override;
    void registerForNotifications();
    void reportGameState(const std::string& state) override;

    /// The vars text of a MediaBrix zone: a zone that is a JSON number or text keeps that
    /// reading, any other zone goes as text.
    static std::string zoneVars(const std::string& zone);

    bool readyReward = false;
    bool readyHelp = false;
    bool readyStandard = false;
    bool readyStandard2 = false;
    std::string currentVideoType;
    std::string currentVideoTitle;
    std::optional<std::string> currentProvider;
    bool rewardGranted = false;

private:
    enum class Kind { Success, Helper, Neutral };
    using Filter = std::optional<std::string>;

    void configure();
    void subscribe(const std::shared_ptr<InterstitialAdManagerVendamix>& interstitials);
    static std::optional<Kind> kindOf(const std::string& videoType);
    bool& readyFlag(Kind kind, const Filter& filter);
    std::optional<std::string> networkName(Kind kind, const Filter& filter);
    bool providesGUI(Kind kind, const Filter& filter);
    /// Shows an ad of the kind; the request now waits for that kind's outcome.
    void show(Kind kind, const Filter& filter);
    /// Shows at once, or first asks the game's own opt-in screen.
    void showOrOffer(Kind kind, const Filter& nameFilter, const Filter& guiFilter,
                     const Filter& showFilter);
    void startRequest();
    void onGranted(Kind kind);
    void onDismissed(Kind kind);
    void onFailed(Kind kind);
    void onCurrency(const std::string& param);
    void onNeutralReadiness(const std::string& param, bool ready);
    bool isCurrent(Kind kind, const char* event) const;
    void endRequest();

    appconnector::Vendamix& vendamix_;
    std::shared_ptr<platform::events::EventDispatcher> eventDispatcher_;
    ShowRewardUI customUIFunction_;
    CurrencyCallback currencyFunction_;
    /// The kind the current request showed; none while no request waits for an outcome.
    std::optional<Kind> pendingKind_;
};

}  // namespace qmgamewrapper::adservices::vendamix
