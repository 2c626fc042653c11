#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/apis/APICall.h"
#include "host/qmgamewrapper/adservices/AdNetworkBase.h"
#include "host/qmgamewrapper/adservices/IInterstitialAdManager.h"
#include "host/qmgamewrapper/adservices/NetworkWeights.h"

namespace qmgamewrapper::adservices {

/// The host's own interstitial manager. Every request passes a fixed row of gates (skip
/// count, game services, rating prompt, newsletter offer, the device store's switch); then a
/// registered network is drawn by the weights the game-data server gives once per run, and a
/// network that cannot show hands the request on along a bounded backup chain. The game
/// hears nothing back. It also turns the game states of setting `gta` into requests and
/// passes every game state on to the adapters.
class InterstitialAdManager : public IInterstitialAdManager {
public:
    static constexpr int MAX_BACKUPS = 5;
    static constexpr int MAX_DRAWS = 100;
    /// The counted request that offers the newsletter in place of its advert.
    static constexpr int EMAIL_OPT_IN_REQUEST = 8;
    static constexpr const char* MODE_ALL = "all";
    static constexpr const char* AUTO_AD_SUFFIX = "_autoAd";
    /// The store package prefix of the app's id, as the game's end of the bridge forms it.
    static constexpr const char* PACKAGE_PREFIX = "com.tembrik.";
    static constexpr const char* DISABLE_ADS_SUFFIX = "_disableAds";

    /// Offers the newsletter sign-up panel; true when the panel now shows. Empty while the
    /// host has no newsletter offer, which then never takes an advert's place.
    static std::function<bool()> emailSignUpOffer;

    /// Reads the skip count from settings `ask` and `qui` and asks for the network weights.
    InterstitialAdManager();
    ~InterstitialAdManager() override;
    InterstitialAdManager(const InterstitialAdManager&) = delete;
    InterstitialAdManager& operator=(const InterstitialAdManager&) = delete;

    void showAd(const std::string& location, bool forced = false) override;
    void receiveGameState(const std::string& gameState) override;
    void gameEnd() override {}
    void includeAdProvider(std::shared_ptr<AdNetworkBase> adapter) override;
    void showBackupAd() override;

    const NetworkWeights& weights() const { return weights_; }
    const std::vector<std::shared_ptr<AdNetworkBase>>& adProviders() const { return adProviders_; }
    const std::shared_ptr<AdNetworkBase>& defaultProvider() const { return defaultProvider_; }
    const std::shared_ptr<AdNetworkBase>& currentNetwork() const { return currentNetwork_; }
    int adCount() const { return adCount_; }
    double adSkipCount() const { return adSkipCount_; }
    /// The device-store key that switches adverts off for this app.
    static std::string disableAdsKey();

private:
    void requestWeights();
    void onWeights(const platform::value::Value& reply);
    void request(const std::string& location, bool forced);
    bool gameServicesVeto(bool forced) const;
    bool ratingPromptTakesTurn() const;
    bool emailSignUpTakesTurn() const;
    bool adsDisabledInDeviceStore() const;
    std::shared_ptr<AdNetworkBase> choose() const;
    /// The first adapter of that name in the current order, or none.
    std::shared_ptr<AdNetworkBase> find(const std::optional<std::string>& name) const;
    /// The adapter of that name, else the default adapter.
    std::shared_ptr<AdNetworkBase> resolve(const std::optional<std::string>& name) const;
    void backup();
    bool hasFailed(const std::optional<std::string>& name) const;
    void showOn(std::shared_ptr<AdNetworkBase> adapter);

    NetworkWeights weights_;
    std::vector<std::shared_ptr<AdNetworkBase>> adProviders_;
    std::shared_ptr<AdNetworkBase> defaultProvider_;
    std::shared_ptr<AdNetworkBase> currentNetwork_;
    std::string lastLocation_;
    std::vector<std::optional<std::string>> failedNetworks_;
    std::vector<std::shared_ptr<AdNetworkBase>> failedAdapters_;
    int backupCount_ = 0;
    int adCount_ = 0;
    double adSkipCount_ = 0;
    std::unique_ptr<apis::APICall> weightsCall_;
    // Tells the weights call's late clean-up that this manager is gone.
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace qmgamewrapper::adservices
