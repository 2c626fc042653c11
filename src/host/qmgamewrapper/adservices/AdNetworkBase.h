#pragma once

#include <memory>
#include <optional>
#include <string>

#include "host/qmgamewrapper/adservices/IRewardAdManager.h"
#include "platform/classic/Group.h"

namespace qmgamewrapper::adservices {

/// The common base of every ad-network adapter. An adapter is a display object that is never
/// put on a stage; it registers itself with the interstitial manager, the rewarded manager or
/// both, and is afterwards driven by them. Its network name is what the server's weights, the
/// failed-network list and the rewarded priority list compare with.
class AdNetworkBase : public platform::classic::Group {
public:
    /// Writes "Created Ad Provider:" with the name known at this moment.
    explicit AdNetworkBase(std::optional<std::string> name = std::nullopt);
    std::string className() const override { return "qmgamewrapper::adservices::AdNetworkBase"; }

    /// Makes an adapter and, as the last step of its making, lets it register with the
    /// managers it serves (a constructor cannot hand itself to a manager yet).
    template <typename T, typename... Args>
    static std::shared_ptr<T> create(Args&&... args) {
        auto adapter = std::make_shared<T>(std::forward<Args>(args)...);
        static_cast<AdNetworkBase&>(*adapter).registerWithManagers();
        return adapter;
    }

    /// The network name, or "null" while none is set, for debug lines.
    std::string nameText() const { return networkName.value_or("null"); }

    virtual void showAd(const std::string& location);
    /// Plays a rewarded video for the request; the outcome names the request again.
    virtual void showRewardedVideo(RewardRequestId /*request*/) {}
    virtual bool isRewardedVideoAvailable(const std::string& videoType,
                                          const std::string& videoTitle,
                                          const std::string& bonusOffer,
                                          const std::string& bonusConfirmation);
    /// True when the network shows its own opt-in, so the manager shows none.
    virtual bool includesRewardUI() { return false; }
    virtual bool isSupportsMoreGames() { return false; }
    virtual void showMoreGames() {}
    virtual void receiveGameState(const std::string& /*gameState*/) {}
    virtual void pause() {}
    virtual void resume() {}

    std::optional<std::string> networkName;
    bool supportsRewardedVideo = false;

protected:
    /// Registers with the managers this adapter serves; the base serves none.
    virtual void registerWithManagers() {}
    /// Registration with the slots of the host; throws std::runtime_error when the slot is
    /// empty, so the adapter's guarded creation leaves it out.
    void includeInInterstitialManager();
    void includeInRewardManager();
    std::shared_ptr<AdNetworkBase> self();
};

}  // namespace qmgamewrapper::adservices
