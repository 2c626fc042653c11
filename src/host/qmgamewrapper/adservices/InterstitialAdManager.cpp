/*
 * Turns a request for an interstitial into a call on one registered adapter, or declines it. The
 * constructor asks the server for network weights, and adapters add themselves through
 * includeAdProvider. showAd clears the failure record, lets the skip count and a row of checks
 * take the turn, then picks an adapter evenly or by weight. An adapter that cannot show calls
 * showBackupAd, which carries on from the state of that same request: its location, current
 * adapter, failed networks and backup count.
 */
#include "host/qmgamewrapper/adservices/InterstitialAdManager.h"

#include <charconv>
#include <cmath>
#include <exception>
#include <limits>
#include <sstream>

#include "host/core/Utility.h"
#include "host/net/DeviceSharedObject.h"
#include "host/qmgamewrapper/ALSettings.h"
#include "host/qmgamewrapper/AppContext.h"
#include "host/qmgamewrapper/QMGameWrapper.h"
#include "host/qmgamewrapper/SplitText.h"
#include "host/qmgamewrapper/gameservices/GameServicesManager.h"
#include "host/qmgamewrapper/tracking/TrackingManager.h"
#include "host/tessid/Tessid.h"
#include "platform/runtime/Random.h"
#include "platform/sys/RatingPrompt.h"
#include "platform/value/Json.h"

namespace qmgamewrapper::adservices {

using platform::value::Value;

// Empty until the host's start-up sets it and again after its shutdown, so it is tested before
// each call.
std::function<bool()> InterstitialAdManager::emailSignUpOffer;

namespace {

void debug(const std::string& line) {
    QMGameWrapper::debug(line);
}

/// A setting read as a number the way the descriptor's texts are: blanks around it are
/// ignored, the empty text is 0, anything else that is no number is NaN.
double settingNumber(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos)
        return 0;
    const auto last = text.find_last_not_of(" \t\r\n");
    double value = 0;
    const char* end = text.data() + last + 1;
    auto [ptr, ec] = std::from_chars(text.data() + first, end, value);
    // The whole trimmed text must be a number: " 3 " gives 3, while "3x" stops early and gives
    // NaN.
    return ec == std::errc() && ptr == end ? value : std::numeric_limits<double>::quiet_NaN();
}

// A stream writes 2 as "2", where std::to_string would give "2.000000".
std::string numberText(double value) {
    std::ostringstream text;
    text << value;
    return text.str();
}

}  // namespace

// An "ask" that is no number makes the skip count NaN. That compares false with both 0 and
// anything above it, so no request is skipped and "qui" does not raise the count to 1.
InterstitialAdManager::InterstitialAdManager() {
    debug("Intersitial Ad Manager Created");
    requestWeights();
    if (auto ask = ALSettings::getSetting("ask"))
        adSkipCount_ = settingNumber(*ask);
    if (ALSettings::getSetting("qui") == "true" && adSkipCount_ == 0)
        adSkipCount_ = 1;
}

InterstitialAdManager::~InterstitialAdManager() = default;

std::string InterstitialAdManager::disableAdsKey() {
    return PACKAGE_PREFIX + ALSettings::applicationId + DISABLE_ADS_SUFFIX;
}

void InterstitialAdManager::requestWeights() {
    const std::string platformName =
        QMGameWrapper::ctx ? QMGameWrapper::ctx->getPlatformName() : "unknown";
    platform::http::Variables pairs = {
        {"c", platformName}, {"o", QMGameWrapper::ORIENTATION}, {"p", ALSettings::applicationId}};
    const std::string root = ALSettings::getSetting("gdu").value_or("");
    // The device id stays out of the log.
    debug(apis::APICall::address(root, "network", pairs) + "&d=");
    pairs.emplace_back("d", tessid::Tessid::getTessid());
    // The call object is kept in weightsCall_ while it runs and released by its last callback.
    // alive expires with the manager, so that callback leaves weightsCall_ alone if the manager
    // has already gone.
    weightsCall_ = std::make_unique<apis::APICall>(
        root, "network", pairs, [this](const Value& reply) { onWeights(reply); },
        [](const Value&) { debug("error receiving json data"); },
        [this, alive = std::weak_ptr<int>(alive_)] {
            if (!alive.expired())
                weightsCall_.reset();
        });
}

void InterstitialAdManager::onWeights(const Value& reply) {
    debug("Ad Network jsonReady." + platform::value::toJson(reply).dump());
    // The test looks at the adapters registered when the reply arrives, not at those present when
    // the request was sent.
    weights_.read(reply, [this](const std::string& name) {
        for (const auto& adapter : adProviders_)
            if (adapter->networkName == name)
                return true;
        return false;
    });
}

// The first adapter to register stays the default for good, however the list is shuffled
// afterwards. The shuffle makes the order in which backup walks the list independent of the order
// of registration.
void InterstitialAdManager::includeAdProvider(std::shared_ptr<AdNetworkBase> adapter) {
    if (!adapter)
        return;
    if (adProviders_.empty())
        defaultProvider_ = adapter;
    adProviders_.push_back(std::move(adapter));
    core::Utility::shuffleKnuth(adProviders_);
}

void InterstitialAdManager::showAd(const std::string& location, bool forced) {
    // Outside code runs below (services, networks); no error of theirs reaches the caller.
    try {
        request(location, forced);
    } catch (const std::exception& e) {
        debug(std::string("Error showing ad: ") + e.what());
    }
}

// The failure record is cleared even for a request that is then skipped, so no earlier failure
// carries over into a later one.
void InterstitialAdManager::request(const std::string& location, bool forced) {
    backupCount_ = 0;
    lastLocation_ = location;
    failedNetworks_.clear();
    failedAdapters_.clear();
    // Skipped requests do not raise adCount_: with "ask" at 2 the first two calls return here, and
    // the third becomes ad number 1.
    if (adSkipCount_ > 0) {
        debug("Skipping ad because of ad skip count:" + numberText(adSkipCount_));
        adSkipCount_ -= 1;
        return;
    }
    ++adCount_;
    // The order decides who gets the turn, and the first to take it keeps the others from being
    // asked. A vetoed request therefore adds no rating event, and if an earlier check takes the
    // request on which the email offer is due, that offer is not made.
    if (gameServicesVeto(forced) || ratingPromptTakesTurn() || emailSignUpTakesTurn() ||
        adsDisabledInDeviceStore())
        return;
    debug("ShowAd Request. Ad Number:" + std::to_string(adCount_));
    if (adProviders_.empty()) {
        debug("No Ad Providers Available");
        return;
    }
    auto chosen = choose();
    // Tracks the first choice only; backup networks are shown without this event.
    tracking::TrackingManager::trackCustomEvent("AdCalled-" + chosen->nameText());
    showOn(std::move(chosen));
}

// A forced request passes this check alone; the rating prompt, the email offer and the device
// store can still stop it.
bool InterstitialAdManager::gameServicesVeto(bool forced) const {
    if (!gameservices::GameServicesManager::getInstance().disableAds())
        return false;
    debug("Skipping ad because of game service said so.");
    if (!forced)
        return true;
    debug("Except we don't, it was a forced view.  Showing anyways.");
    return false;
}

// Takes the turn only when this very event makes the prompt due. If the conditions were already
// met before it, the advert goes ahead.
bool InterstitialAdManager::ratingPromptTakesTurn() const {
    auto* host = QMGameWrapper::instance;
    if (!host || !host->useRateBox || !host->rateBox)
        return false;
    debug("incrementing rate box");
    auto& prompt = *host->rateBox;
    // Both values must be read before addEvent. If the event raises promptsShown from 0 to 1 and
    // conditionsMet is false again afterwards, the higher count still gives the turn to the
    // prompt.
    const bool metBefore = prompt.conditionsMet();
    const int32_t shownBefore = prompt.promptsShown();
    if (platform::sys::RatingPrompt::isSupported())
        prompt.addEvent();
    // The prompt that this event brought up waits before it may show again, so its showing
    // tells as much as the conditions do.
    const bool metNow = prompt.conditionsMet() || prompt.promptsShown() > shownBefore;
    return !metBefore && metNow;
}

// The count must match exactly, so the offer is tried on one request only. If it is not shown, the
// advert goes ahead.
bool InterstitialAdManager::emailSignUpTakesTurn() const {
    if (adCount_ != EMAIL_OPT_IN_REQUEST)
        return false;
    debug("IntersitialAdManager: Checking for email opt-in");
    if (!emailSignUpOffer || !emailSignUpOffer())
        return false;
    debug("IntersitialAdManager: Skipping ad because we are showing email sign up.");
    return true;
}

// Without a store, or with another value under the key, adverts stay on.
bool InterstitialAdManager::adsDisabledInDeviceStore() const {
    const auto& store = net::DeviceSharedObject::instance;
    if (!store || store->data().get(disableAdsKey()) != Value("true"))
        return false;
    debug("Skipping ad because the device store disables ads.");
    return true;
}

// The caller must make sure that an adapter is registered; with an empty list, size() - 1 would
// wrap round.
std::shared_ptr<AdNetworkBase> InterstitialAdManager::choose() const {
    if (weights_.networkMode == MODE_ALL) {
        debug("number of providers:" + std::to_string(adProviders_.size()));
        const auto at = static_cast<size_t>(
            platform::runtime::Random::nextInt(static_cast<int32_t>(adProviders_.size())));
        debug("pick num:" + std::to_string(at));
        return adProviders_[std::min(at, adProviders_.size() - 1)];
    }
    const auto name = weights_.draw();
    debug("selecting network.  Trying for:" + name.value_or("null"));
    return resolve(name);
}

// A missing name finds nothing. Without the test of name, it would equal the unset networkName of
// an unnamed adapter, as two empty optionals compare equal.
std::shared_ptr<AdNetworkBase> InterstitialAdManager::find(
    const std::optional<std::string>& name) const {
    for (const auto& adapter : adProviders_)
        if (name && adapter->networkName == name)
            return adapter;
    return nullptr;
}

// Gives an adapter whenever one has registered, because the first to do so became the default.
std::shared_ptr<AdNetworkBase> InterstitialAdManager::resolve(
    const std::optional<std::string>& name) const {
    if (auto adapter = find(name)) {
        debug("found network");
        return adapter;
    }
    debug("network not found, using default");
    return defaultProvider_;
}

// Called by the adapters themselves, so an exception from the next network is caught here and does
// not run back into the one that failed.
void InterstitialAdManager::showBackupAd() {
    try {
        backup();
    } catch (const std::exception& e) {
        debug(std::string("Error showing backup ad: ") + e.what());
    }
}

// Records the current adapter as failed, then tries weighted draws, and only when these bring up
// nothing but failed networks walks the adapter list. The count and the failed lists last across
// calls until the next request, which is what ends a chain of networks that all fail.
void InterstitialAdManager::backup() {
    if (!currentNetwork_) {
        debug("showing backup ad, but no ad was asked for yet");
        return;
    }
    // Every turn raises the counter, so the chain ends once it passes MAX_BACKUPS.
    for (;;) {
        debug("showing backup ad. provider count:" + std::to_string(backupCount_));
        failedNetworks_.push_back(currentNetwork_->networkName);
        failedAdapters_.push_back(currentNetwork_);
        if (++backupCount_ > MAX_BACKUPS) {
            debug("Unable to show an ad");
            return;
        }
        // Draws are random and may keep naming failed networks, so their number is limited.
        for (int draw = 0; draw < MAX_DRAWS; ++draw) {
            const auto name = weights_.draw();
            if (!hasFailed(name)) {
                showOn(resolve(name));
                return;
            }
            debug("Network:" + name.value_or("null") + " has already failed.  Trying for another.");
        }
        // The counter also serves as the index into the list, so it is checked first: with 2
        // adapters and a count of 2 there is nothing left to take.
        if (static_cast<size_t>(backupCount_) >= adProviders_.size()) {
            debug("no more backup ad providers.");
            return;
        }
        auto walked = adProviders_[static_cast<size_t>(backupCount_++)];
        debug("selected:" + walked->nameText());
        // An adapter named by the network mode is passed over. The next turn then records the same
        // current adapter again, which changes nothing in hasFailed.
        if (walked->networkName != weights_.networkMode) {
            showOn(std::move(walked));
            return;
        }
        debug("This the primary network.  Selecting another.");
    }
}

// Compares names first, so adapters sharing a failed name are all ruled out, then the adapter that
// the name would lead to.
bool InterstitialAdManager::hasFailed(const std::optional<std::string>& name) const {
    for (const auto& failed : failedNetworks_)
        if (failed == name)
            return true;
    // A name that no adapter bears stands for the default adapter: once that has failed,
    // the name is spent too.
    auto adapter = find(name);
    // Mirrors the fallback in resolve. If the default adapter has failed and a draw gives a name
    // no adapter bears, resolve would hand back that same failed adapter.
    if (!adapter)
        adapter = defaultProvider_;
    for (const auto& failed : failedAdapters_)
        if (failed == adapter)
            return true;
    return false;
}

void InterstitialAdManager::showOn(std::shared_ptr<AdNetworkBase> adapter) {
    // Set before the call, because a network that fails at once asks for its backup from inside
    // showAd, and backup must see this adapter as the failed one. The location is passed as a
    // copy, since a nested request overwrites lastLocation_ while the adapter may still be reading
    // it.
    currentNetwork_ = adapter;
    // A network may ask for its backup, or a new request come, before its show returns.
    adapter->showAd(std::string(lastLocation_));
}

// Asks for the automatic advert first, then passes the state to the adapters.
void InterstitialAdManager::receiveGameState(const std::string& gameState) {
    debug("IntersitialAdManager::receiveGameState : " + gameState);
    if (auto gta = ALSettings::getSetting("gta"))
        for (const auto& state : splitText(*gta, ','))
            if (state == gameState) {
                showAd(gameState + AUTO_AD_SUFFIX);
                // Stops at the first match, so a state listed twice in "gta" still asks for one
                // advert.
                break;
            }
    // Loops over a copy, because an adapter that registers during the call would grow and shuffle
    // the list being walked.
    const auto adapters = adProviders_;
    for (const auto& adapter : adapters) {
        // Guarded one by one, so a failing adapter does not keep the state from the others.
        try {
            adapter->receiveGameState(gameState);
        } catch (const std::exception& e) {
            debug("Error passing game state to " + adapter->nameText() + ": " + e.what());
        }
    }
}

}  // namespace qmgamewrapper::adservices
