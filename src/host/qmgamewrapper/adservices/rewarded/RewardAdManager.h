#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/qmgamewrapper/adservices/AdNetworkBase.h"
#include "host/qmgamewrapper/adservices/IRewardAdManager.h"
#include "host/qmgamewrapper/adservices/rewarded/RewardPanels.h"
#include "platform/runtime/RunLoop.h"
#include "platform/value/Value.h"

namespace qmgamewrapper::adservices::rewarded {

/// The host's own rewarded-video manager. It picks the network of a video by a fixed priority
/// order, asks the player first (on its brand opt-in panel, or on the game's own screen),
/// tells the game the outcome with "rewardVideoComplete" or "rewardVideoFail" and then shows a
/// success or failure panel that closes itself.
///
/// Each video it starts is one request: only the adapter asked may answer it, and only once
/// while it is pending. A video that brings no outcome in time ends as a failure, so the
/// player is never left on a panel that takes no input; a late outcome pays nothing.
class RewardAdManager : public IRewardAdManager {
public:
    static constexpr double RESULT_PANEL_MS = 10000;
    /// How long a started video may take to report; the count starts again when the game
    /// resumes, since a network's video may hold the app in the background.
    static constexpr double VIDEO_TIME_LIMIT_MS = 180000;
    static constexpr const char* COMPLETE = "rewardVideoComplete";
    static constexpr const char* FAIL = "rewardVideoFail";

    /// Sends a container message to the game.
    using Notify = std::function<void(const std::string& message)>;

    /// Loads the panels onto the host's stage and asks the server for its order. Without a
    /// notifier the messages go to the game host of the app controller.
    explicit RewardAdManager(Notify notify = {});
    ~RewardAdManager() override;
    RewardAdManager(const RewardAdManager&) = delete;
    RewardAdManager& operator=(const RewardAdManager&) = delete;

    bool isRewardedVideoAvailable(const std::string& videoType, const std::string& videoTitle,
                                  const std::string& bonusOffer,
                                  const std::string& bonusConfirmation) override;
    bool isRewardedVideoAvailableFiltered(const std::string&, const std::string&) override {
        return false;
    }
    void pause() override;
    void resume() override;
    void requestRewardedVideo() override;
    void requestRewardedVideoFiltered(const std::string&, const std::string&) override {}
    void supplyRewardUI(ShowRewardUI show) override { showOptInFunction_ = std::move(show); }
    void listenForCurrencyEvent(CurrencyCallback) override {}
    void customOptIn(bool optIn) override;
    void customOptInFiltered(bool, const std::string&) override {}
    void includeAdProvider(std::shared_ptr<AdNetworkBase> adapter) override;
    void videoSuccess(const AdNetworkBase& sender, RewardRequestId request) override;
    void videoFail(const AdNetworkBase& sender, RewardRequestId request) override;
    void showCurrencyOffer() override {}

    static const std::vector<std::string>& defaultPriorityList();

    const std::vector<std::string>& rewardedAdPriorityList() const { return priorityList_; }
    const std::shared_ptr<AdNetworkBase>& rewardedVideoProvider() const { return provider_; }
    /// The request whose video plays, while one does.
    std::optional<RewardRequestId> pendingRequest() const;
    RewardPanels& panels() { return *panels_; }

    /// The panels' buttons.
    void userOptIn();
    void userCancel();
    void closeFailure();
    void closeConfirmation();

private:
    struct Playing {
        RewardRequestId id;
        std::shared_ptr<AdNetworkBase> adapter;
    };

    void requestOrder();
    void onOrder(const platform::value::Value& reply);
    std::shared_ptr<AdNetworkBase> choose();
    void startVideo();
    void armTimeLimit();
    void onTimeLimit();
    void outcome(const AdNetworkBase& sender, RewardRequestId request, bool success);
    void finish(bool success);
    void showResult(bool success);
    void closeResultPanels();
    void send(const std::string& message);
    /// Tracks the event with the network's name, then with the video type before it.
    void trackTwice(const std::string& prefix);
    std::string providerName() const;

    Notify notify_;
    std::vector<std::shared_ptr<AdNetworkBase>> adProviders_;
    std::vector<std::string> priorityList_ = defaultPriorityList();
    std::shared_ptr<AdNetworkBase> provider_;
    std::string videoType_;
    std::string videoTitle_ = "initial";
    std::string bonusOffer_ = "initial";
    std::string bonusConfirmation_ = "initial";
    ShowRewardUI showOptInFunction_;
    std::optional<Playing> playing_;
    RewardRequestId nextRequest_ = 1;
    platform::runtime::LoopHandle timeLimit_;
    std::deque<platform::runtime::LoopHandle> closeTimers_;
    std::unique_ptr<RewardPanels> panels_;
    // Tells the order request's late reply that the manager is gone.
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace qmgamewrapper::adservices::rewarded
