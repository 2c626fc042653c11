#pragma once

#include <memory>
#include <string>
#include <vector>

#include "../ScriptedAdNetwork.h"
#include "host/qmgamewrapper/adservices/AdNetworkBase.h"
#include "host/qmgamewrapper/adservices/IInterstitialAdManager.h"
#include "host/qmgamewrapper/adservices/IRewardAdManager.h"

namespace qmgamewrapper::adservices::rewarded {

/// A rewarded manager that keeps what registers with it and every outcome reported, as
/// "network:success:request" or "network:fail:request".
class RecordingRewardManager : public RegisteringRewardManager {
public:
    void videoSuccess(const AdNetworkBase& sender, RewardRequestId request) override {
        outcomes.push_back(sender.nameText() + ":success:" + std::to_string(request));
    }
    void videoFail(const AdNetworkBase& sender, RewardRequestId request) override {
        outcomes.push_back(sender.nameText() + ":fail:" + std::to_string(request));
    }

    std::vector<std::string> outcomes;
};

/// An interstitial manager that keeps what registers with it and counts backup requests.
class RecordingInterstitialManager : public IInterstitialAdManager {
public:
    void showAd(const std::string&, bool) override {}
    void receiveGameState(const std::string&) override {}
    void gameEnd() override {}
    void includeAdProvider(std::shared_ptr<AdNetworkBase> adapter) override {
        adapters.push_back(std::move(adapter));
    }
    void showBackupAd() override { ++backups; }

    std::vector<std::shared_ptr<AdNetworkBase>> adapters;
    int backups = 0;
};

}  // namespace qmgamewrapper::adservices::rewarded
