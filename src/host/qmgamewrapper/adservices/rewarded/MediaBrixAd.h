#pragma once

#include <functional>
#include <memory>
#include <string>

#include "host/qmgamewrapper/adservices/AdNetworkBase.h"
#include "host/qmgamewrapper/adservices/rewarded/NetworkExtension.h"
#include "platform/events/ListenerHandle.h"
#include "platform/runtime/Timer.h"
#include "platform/value/Value.h"

namespace qmgamewrapper::adservices::rewarded {

/// The MediaBrix rewarded network (setting `mbr`). MediaBrix draws its own opt-in and result
/// screens and the adapter tells the game the outcome itself. It serves two zones: rewards
/// (a reward for an achievement) and rescue (help to keep playing).
///
/// The extension reports "onStarted", "onAdReady", "onAdRewardConfirmation", "onAdClosed" and
/// "onAdUnavailable", each with the zone (or a status text) as the report's text.
class MediaBrixAd : public AdNetworkBase {
public:
    static constexpr const char* NAME = "mediabrix";
    static constexpr const char* EXTENSION_ID = "com.kbz.mediabrix";
    static constexpr const char* MANIFEST_URL = "https://mobile.mediabrix.example/manifest/";
    static constexpr const char* REWARDS_ZONE = "Android_Rewards";
    static constexpr const char* RESCUE_ZONE = "Android_Rescue";
    static constexpr double RETRY_MS = 120000;

    using Notify = std::function<void(const std::string& message)>;

    /// Throws std::runtime_error without the MediaBrix extension. Without a notifier the
    /// messages go to the game host of the app controller.
    explicit MediaBrixAd(Notify notify = {});
    ~MediaBrixAd() override;
    std::string className() const override {
        return "qmgamewrapper::adservices::rewarded::MediaBrixAd";
    }

    /// The second start step: names the adapter, reads setting `mbr` and starts MediaBrix.
    void init();

    bool includesRewardUI() override { return true; }
    bool isRewardedVideoAvailable(const std::string& videoType, const std::string& videoTitle,
                                  const std::string& bonusOffer,
                                  const std::string& bonusConfirmation) override;
    void showRewardedVideo(RewardRequestId request) override;

    std::string appID;
    std::string achievementText = "Level Complete!";
    std::string rewardText = "Unlock Next Level For Free!";
    std::string rescueTitle = "Title";
    std::string rescueText = "Unlock to keep playing!";
    std::string supportMode = "rewards";
    std::string currentMode;
    bool isReadyRewards = false;
    bool isReadyViews = false;
    bool rewardRewards = false;
    bool rewardViews = false;
    platform::value::Value mbVars = platform::value::Value::record();
    platform::value::Value mbRescueVars = platform::value::Value::record();

protected:
    void registerWithManagers() override { includeInRewardManager(); }

private:
    void readSettings();
    void rebuildVars();
    void onStatus(const std::string& code, const std::string& text);
    void onStarted();
    void loadRewards();
    void loadRescue();
    void onAdReady(const std::string& zone);
    void onAdRewardConfirmation(const std::string& zone);
    void onAdClosed(const std::string& zone);
    void onAdUnavailable(const std::string& zone);
    void onRetry();
    void onDeactivate();
    void onActivate();
    void send(const std::string& message);

    Notify notify_;
    NetworkExtension extension_{EXTENSION_ID};
    platform::runtime::Timer retry_{RETRY_MS, 1};
    /// The zone whose video shows, so that each show tells the game once.
    std::string showingZone_;
    platform::events::ScopedListeners listeners_;
};

}  // namespace qmgamewrapper::adservices::rewarded
