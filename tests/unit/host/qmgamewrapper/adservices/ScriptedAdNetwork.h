/*
 * Test doubles for both sides of the ad managers: a network that records and follows a script, and
 * a rewarded manager that just collects its adapters. A show request is written to the shared
 * event list first and only then fails or asks for a backup, so a test can read the whole chain of
 * attempts in order.
 */
#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "host/qmgamewrapper/QMGameWrapper.h"
#include "host/qmgamewrapper/adservices/AdNetworkBase.h"
#include "host/qmgamewrapper/adservices/IInterstitialAdManager.h"
#include "host/qmgamewrapper/adservices/IRewardAdManager.h"

namespace qmgamewrapper::adservices {

/// A scripted ad network: writes what the managers ask of it into a shared list ("name@location"
/// for a show, "name:state" for a game state) and, as scripted, cannot show (it then asks the
/// manager for a backup at once) or throws.
class ScriptedAdNetwork : public AdNetworkBase {
public:
    enum class OnShow { Show, AskForBackup, Throw };
    enum class Serves { Interstitials, Both };

    // The network keeps a reference to events, not a copy, so the list must outlive it. Several
    // networks can share one list, which then shows their relative order.
    ScriptedAdNetwork(std::string name, std::vector<std::string>& events,
                      OnShow onShow = OnShow::Show, Serves serves = Serves::Interstitials)
        : AdNetworkBase(std::move(name)), events_(events), onShow_(onShow), serves_(serves) {}

    void showAd(const std::string& location) override {
        AdNetworkBase::showAd(location);
        events_.push_back(nameText() + "@" + location);
        if (onShow_ == OnShow::Throw)
            throw std::runtime_error("network failed");
        // This calls back into the manager while its own showAd may still be running, so the
        // manager must cope with re-entry. The global manager has to be set before such a show.
        if (onShow_ == OnShow::AskForBackup)
            QMGameWrapper::interstitialAdManager->showBackupAd();
    }
    void receiveGameState(const std::string& state) override {
        events_.push_back(nameText() + ":" + state);
    }

protected:
    // Interstitial registration is unconditional; the rewarded manager is added only for
    // Serves::Both, and must be in place by then.
    void registerWithManagers() override {
        includeInInterstitialManager();
        if (serves_ == Serves::Both)
            includeInRewardManager();
    }

private:
    std::vector<std::string>& events_;
    OnShow onShow_;
    Serves serves_;
};

/// A rewarded manager that only keeps what registers with it.
class RegisteringRewardManager : public IRewardAdManager {
public:
    bool isRewardedVideoAvailable(const std::string&, const std::string&, const std::string&,
                                  const std::string&) override {
        // No video is ever offered, so code that asks first gets a plain refusal.
        return false;
    }
    bool isRewardedVideoAvailableFiltered(const std::string&, const std::string&) override {
        return false;
    }
    void pause() override {}
    void resume() override {}
    void requestRewardedVideo() override {}
    void requestRewardedVideoFiltered(const std::string&, const std::string&) override {}
    void supplyRewardUI(ShowRewardUI) override {}
    void listenForCurrencyEvent(CurrencyCallback) override {}
    void customOptIn(bool) override {}
    void customOptInFiltered(bool, const std::string&) override {}
    void includeAdProvider(std::shared_ptr<AdNetworkBase> adapter) override {
        adapters.push_back(std::move(adapter));
    }
    void videoSuccess(const AdNetworkBase&, RewardRequestId) override {}
    void videoFail(const AdNetworkBase&, RewardRequestId) override {}
    void showCurrencyOffer() override {}

    // Shared ownership keeps registered adapters alive until this list is cleared or the manager
    // goes.
    std::vector<std::shared_ptr<AdNetworkBase>> adapters;
};

}  // namespace qmgamewrapper::adservices
