/*
 * Carries one native status report to listeners and names the codes they can listen for. The
 * connector builds the event from the report's code and level and dispatches it on the game's
 * target, where the code serves as the event type. The constants must therefore equal the native
 * codes letter for letter: a differing string would leave its listener silent without any error.
 * Nothing checks a code against this list, so one without a constant is still dispatched under its
 * own text.
 */
#pragma once

#include <string>

#include "platform/events/Event.h"

namespace appconnector {

/// A status report of the publisher's ad connector: its type is the native status code and
/// `param` the native status level.
class VendamixEvent : public platform::events::Event {
public:
    static constexpr const char* VENDAMIX_INTERSTITIAL_ADS_AVAILABLE = "onInterstitialAdsAvailable";
    static constexpr const char* VENDAMIX_INTERSTITIAL_AD_DISMISSED = "onInterstitialAdDismissed";
    static constexpr const char* VENDAMIX_INTERSTITIAL_AD_FAILED = "onInterstitialAdFailed";
    // Success, helper and neutral ads have separate codes for the same five outcomes, so a
    // listener registered for one kind doesn't hear the others.
    static constexpr const char* VENDAMIX_SUCCESS_REWARDED_AD_READY = "onSuccessRewardedAdReady";
    static constexpr const char* VENDAMIX_SUCCESS_REWARDED_AD_UNAVAILABLE =
        "onSuccessRewardedAdUnavailable";
    static constexpr const char* VENDAMIX_SUCCESS_REWARDED_AD_DISMISSED =
        "onSuccessRewardedAdDismissed";
    static constexpr const char* VENDAMIX_SUCCESS_REWARDED_AD_FAILED = "onSuccessRewardedAdFailed";
    static constexpr const char* VENDAMIX_SUCCESS_REWARD_GRANTED = "onSuccessRewardGranted";
    static constexpr const char* VENDAMIX_HELPER_REWARDED_AD_READY = "onHelperRewardedAdReady";
    static constexpr const char* VENDAMIX_HELPER_REWARDED_AD_UNAVAILABLE =
        "onHelperRewardedAdUnavailable";
    static constexpr const char* VENDAMIX_HELPER_REWARDED_AD_DISMISSED =
        "onHelperRewardedAdDismissed";
    static constexpr const char* VENDAMIX_HELPER_REWARDED_AD_FAILED = "onHelperRewardedAdFailed";
    static constexpr const char* VENDAMIX_HELPER_REWARD_GRANTED = "onHelperRewardGranted";
    static constexpr const char* VENDAMIX_NEUTRAL_REWARDED_AD_READY = "onNeutralRewardedAdReady";
    static constexpr const char* VENDAMIX_NEUTRAL_REWARDED_AD_UNAVAILABLE =
        "onNeutralRewardedAdUnavailable";
    static constexpr const char* VENDAMIX_NEUTRAL_REWARDED_AD_DISMISSED =
        "onNeutralRewardedAdDismissed";
    static constexpr const char* VENDAMIX_NEUTRAL_REWARDED_AD_FAILED = "onNeutralRewardedAdFailed";
    static constexpr const char* VENDAMIX_NEUTRAL_REWARD_GRANTED = "onNeutralRewardGranted";
    static constexpr const char* VENDAMIX_VIRTUAL_CURRENCY_GRANTED = "onVirtualCurrencyGranted";
    static constexpr const char* VENDAMIX_MULTIPLAYER_GAME_STARTED = "onMultiplayerGameStarted";
    static constexpr const char* VENDAMIX_MULTIPLAYER_GAME_ENDED = "onMultiplayerGameEnded";
    static constexpr const char* VENDAMIX_COMMAND_RESULT_RECEIVED = "onCommandResultReceived";
    static constexpr const char* VENDAMIX_SHOWMOREGAMES_DISMISSED = "onShowMoreGamesDismissed";

    // Both strings are taken by value and moved on, the type into the base class and the param
    // into the member of the same name; inside the initialiser's parentheses param means the
    // argument. The connector passes only the two strings, so the events it forwards neither
    // bubble nor can be cancelled.
    VendamixEvent(std::string type, std::string param, bool bubbles = false,
                  bool cancelable = false)
        : Event(std::move(type), bubbles, {}, cancelable), param(std::move(param)) {}

    // Holds the level text unparsed; its meaning depends on the event type, so read it together
    // with the code.
    std::string param;
};

}  // namespace appconnector
