// The facade's rewarded-video pass-throughs: each writes its line and reaches the host's
// reward manager, whose answers go back unchanged; without a manager no video is available.
#include "host/qmgamewrapper/GameWrapper.h"
#include "host/qmgamewrapper/QMGameWrapper.h"
#include "host/qmgamewrapper/adservices/IPublisherRewardManager.h"
#include "host/qmgamewrapper/adservices/IRewardAdManager.h"
#include "host/qmgamewrapper/gamehost/FacadeArguments.h"

namespace qmgamewrapper {

using adservices::IRewardAdManager;
using gamehost::FacadeArguments;
using platform::value::List;
using platform::value::Value;

// The operations capture this wrapper by pointer, so the table must not be used after the wrapper
// has gone.
void GameWrapper::addRewardOperations(std::map<std::string, Operation>& table) {
    // Each operation: its debug line, then the manager when there is one.
    const auto pass = [this](const std::string& name, Value absent,
                             std::function<Value(IRewardAdManager&, const FacadeArguments&)> call) {
        // The name, the absent answer and the call are captured by value, since they are
        // parameters of `pass` and end with it, while the operation lives on in the table.
        return [this, name, absent, call](const List& args) {
            debug("GameWrapper:" + name);
            // The slot is read on each call, not when the table is filled, so a manager set later
            // is still found. The copied pointer keeps that manager alive until the call returns,
            // even if the slot changes meanwhile.
            const auto manager = QMGameWrapper::rewardAdManager;
            return manager ? call(*manager, FacadeArguments(args)) : absent;
        };
    };
    table["requestRewardedVideo"] = pass("requestRewardedVideo", {}, [](auto& m, const auto&) {
        m.requestRewardedVideo();
        return Value();
    });
    table["requestRewardedVideoFiltered"] =
        pass("requestRewardedVideoFiltered", {}, [](auto& m, const auto& a) {
            m.requestRewardedVideoFiltered(a.text(0), a.text(1));
            return Value();
        });
    table["isRewardedVideoAvailable"] =
        pass("isRewardedVideoAvailable", false, [](auto& m, const auto& a) {
            return Value(m.isRewardedVideoAvailable(a.text(0, "replace"), a.text(1, "replace"),
                                                    a.text(2, "replace"), a.text(3, "replace")));
        });
    table["isRewardedVideoAvailableFiltered"] =
        pass("isRewardedVideoAvailableFiltered", false, [](auto& m, const auto& a) {
            return Value(m.isRewardedVideoAvailableFiltered(a.text(0), a.text(1)));
        });
    table["customOptIn"] = pass("customOptIn", {}, [](auto& m, const auto& a) {
        m.customOptIn(a.flag(0));
        return Value();
    });
    table["customOptInFiltered"] = pass("customOptInFiltered", {}, [](auto& m, const auto& a) {
        m.customOptInFiltered(a.flag(0), a.text(1));
        return Value();
    });
    table["supplyRewardUI"] = pass("supplyRewardUI", {}, [this](auto& m, const auto& a) {
        // The game's function lives in its module: it is dropped with the game, and nothing
        // reaches it once this host is gone. No function gives the manager its own panel back.
        const uint64_t held = callbacks_.hold(a.value(0));
        if (!held) {
            m.supplyRewardUI({});
            return Value();
        }
        m.supplyRewardUI([this, alive = std::weak_ptr<int>(alive_), held](
                             const std::string& type, const std::string& title) {
            // The manager may keep this lambda longer than the wrapper lives. The weak pointer is
            // therefore tested before `callbacks_`, which is reached through `this`, is touched.
            if (!alive.expired())
                callbacks_.call(held, {type, title});
        });
        return Value();
    });
    table["listenForCurrencyEvent"] =
        pass("listenForCurrencyEvent", {}, [this](auto& m, const auto& a) {
            // This follows the same scheme as supplyRewardUI: without a held function the manager
            // is given an empty listener, and otherwise a lambda that checks for the wrapper
            // before passing the amount on.
            const uint64_t held = callbacks_.hold(a.value(0));
            if (!held) {
                m.listenForCurrencyEvent({});
                return Value();
            }
            m.listenForCurrencyEvent(
                [this, alive = std::weak_ptr<int>(alive_), held](int32_t amount) {
                    if (!alive.expired())
                        callbacks_.call(held, {amount});
                });
            return Value();
        });
    table["showCurrencyOffer"] = pass("showCurrencyOffer", {}, [](auto& m, const auto&) {
        m.showCurrencyOffer();
        return Value();
    });
    // The zone goes to the publisher's rewards and not to the manager that `pass` supplies. That
    // manager must still be present for the lambda to run, and without publisher rewards the call
    // does nothing.
    table["changeMediabrixZone"] = pass("changeMediabrixZone", {}, [this](auto&, const auto& a) {
        if (auto* publisher = publisherRewards())
            publisher->changeMediabrixZone(a.text(0), a.text(1), a.text(2), a.flag(3), a.text(4));
        return Value();
    });
}

}  // namespace qmgamewrapper
