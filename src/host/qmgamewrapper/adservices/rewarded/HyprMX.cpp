/*
 * Runs a rewarded network as a cycle of looking for an offer and waiting. Nothing starts until the
 * advertising id is answered; then the extension is initialised, its events are connected, the
 * adapter joins the reward manager and the first check runs. Readiness events set rewardReady and
 * start one of two timers, and a timer's tick leads to the next check. A show is settled by an
 * outcome event, which also starts a new check.
 */
#include "host/qmgamewrapper/adservices/rewarded/HyprMX.h"

#include "host/qmgamewrapper/ALSettings.h"
#include "host/qmgamewrapper/tracking/TrackingManager.h"

namespace qmgamewrapper::adservices::rewarded {

using hyprmxbridge::HyprMXExtension;
using tracking::TrackingManager;

HyprMX::HyprMX() : AdNetworkBase(NAME), extension_(std::make_unique<HyprMXExtension>()) {
    distributorId = ALSettings::getSubSetting("hyp", "distributorId").value_or("");
    propertyId = ALSettings::getSubSetting("hyp", "propertyId").value_or("");
    supportsRewardedVideo = true;
}

void HyprMX::registerWithManagers() {
    advertisingId_ = AdvertisingId::askFor(*this);
}

void HyprMX::onAdvertisingId(const std::optional<std::string>& id) {
    // A second answer would initialise the extension again and double the listeners, so that each
    // outcome would be handled twice.
    if (initialized)
        return;
    initialized = true;
    // The user id is set before init, so the extension already has it when it starts.
    extension_->overrideUserId(AdvertisingId::userId(id));
    extension_->init(distributorId, propertyId);
    for (const char* type :
         {HyprMXExtension::EVENT_OFFER_AVAILABLE, HyprMXExtension::EVENT_NO_OFFERS_AVAILABLE,
          HyprMXExtension::EVENT_ERROR})
        listeners_ += extension_->addEventListener(
            type, [this](platform::events::Event& e) { onReadiness(e.type()); });
    for (const char* type :
         {HyprMXExtension::EVENT_NO_CONTENT_AVAILABLE, HyprMXExtension::EVENT_OFFER_CANCELLED,
          HyprMXExtension::EVENT_OFFER_COMPLETED, HyprMXExtension::EVENT_USER_OPTED_OUT})
        listeners_ += extension_->addEventListener(
            type, [this](platform::events::Event& e) { onOutcome(e.type()); });
    includeInRewardManager();
    retry_ = std::make_unique<platform::runtime::Timer>(RETRY_MS);
    longRetry_ = std::make_unique<platform::runtime::Timer>(LONG_RETRY_MS);
    listeners_ +=
        retry_->addEventListener(platform::runtime::Timer::TIMER, [this](auto&) { onTimer(); });
    listeners_ +=
        longRetry_->addEventListener(platform::runtime::Timer::TIMER, [this](auto&) { onTimer(); });
    TrackingManager::trackCustomEvent("startupCheck-" + nameText());
    check();
}

void HyprMX::check() {
    TrackingManager::trackCustomEvent("pollRewardReady-" + nameText());
    // Readiness is withdrawn until the extension answers, so a show during the lookup fails
    // instead of relying on the previous offer.
    rewardReady = false;
    extension_->prepare();
}

void HyprMX::onReadiness(const std::string& type) {
    if (type == HyprMXExtension::EVENT_OFFER_AVAILABLE) {
        TrackingManager::trackCustomEvent("onOffersAvailable-" + nameText());
        rewardReady = true;
        longRetry_->start();
        return;
    }
    TrackingManager::trackCustomEvent(
        (type == HyprMXExtension::EVENT_ERROR ? "onError-" : "onNoOffersAvailable-") + nameText());
    // An error is treated like having no offers: only the tracked event differs, and the shorter
    // wait applies to both.
    rewardReady = false;
    retry_->start();
}

void HyprMX::onTimer() {
    // Both timers stop whichever one fired, so the other does not add a second check; the answer
    // to this check starts the one that fits.
    retry_->stop();
    longRetry_->stop();
    TrackingManager::trackCustomEvent("recheckFromTimer-" + nameText());
    check();
}

void HyprMX::showRewardedVideo(RewardRequestId request) {
    // The request is opened before readiness is tested, so that the early failure below has a
    // request to settle.
    pending_.begin(request);
    if (!rewardReady) {
        TrackingManager::trackCustomEvent("showAttemptFail-" + nameText());
        pending_.fail(*this);
        return;
    }
    TrackingManager::trackCustomEvent("showingRewardVideo-" + nameText());
    extension_->show();
}

// Completion is the one event that pays out; no content, cancellation and opting out all fail the
// request, with the event's name kept in the tracking.
void HyprMX::onOutcome(const std::string& type) {
    if (type == HyprMXExtension::EVENT_OFFER_COMPLETED) {
        TrackingManager::trackCustomEvent("rewardComplete-hyprmx");
        pending_.succeed(*this);
    } else {
        TrackingManager::trackCustomEvent("rewardFail-hyprmx-" + type);
        pending_.fail(*this);
    }
    // Whatever the outcome, readiness has to be established anew before another show.
    check();
}

void HyprMX::pause() {
    // The timers do not exist until the advertising id has been answered, and a pause may come
    // before that.
    if (retry_)
        retry_->stop();
}

void HyprMX::resume() {
    if (retry_)
        retry_->start();
}

}  // namespace qmgamewrapper::adservices::rewarded
