#pragma once

#include <memory>
#include <string>

#include "platform/events/Event.h"

namespace dazavirov::events {

/// The event the bridge raises inside the game. It never bubbles and cannot be cancelled
/// unless the game makes one that does.
class QMGameEvent : public ::platform::events::Event {
public:
    static constexpr const char* CONTAINER_READY = "qmwContainerReady";
    static constexpr const char* GAME_PAUSING = "qmwGamePausing";
    static constexpr const char* GAME_RESUMED = "qmwGameResumed";
    static constexpr const char* GAME_QUITTING = "qmwGameQuitting";
    static constexpr const char* MORE_GAMES_SHOWING = "qmwMoreGamesShowing";
    static constexpr const char* MORE_GAMES_DISMISSED = "qmwMoreGamesDismissed";
    static constexpr const char* SETTING_PLATFORM = "qmwSetPlatform";
    static constexpr const char* USER_PRESSED_BACK_BUTTON = "qmUserPressedBackButton";
    static constexpr const char* PROFILE_CHANGED = "qmProfileChanged";
    static constexpr const char* SCORE_SUBMIT_SUCCESS = "qmScoreSubmitSuccess";
    static constexpr const char* SCORE_SUBMIT_FAILED = "qmScoreSubmitFailed";
    static constexpr const char* REWARD_VIDEO_COMPLETE = "rewardVideoComplete";
    static constexpr const char* REWARD_VIDEO_FAIL = "rewardVideoFail";
    static constexpr const char* REWARD_VIDEO_DISMISSED = "rewardVideoDismissed";
    static constexpr const char* INTERSTITIAL_AD_DISMISSED = "interstitialDismissed";
    static constexpr const char* INTERSTITIAL_AD_FAILED = "interstitialFailed";

    explicit QMGameEvent(std::string type, bool bubbles = false, bool cancelable = false);

    /// Never set by the bridge; kept for games that fill it themselves.
    std::string platform;

    /// A new event of the same type, bubbles and cancelable values.
    std::unique_ptr<QMGameEvent> clone() const;
    /// The standard event text: class name, type, bubbles, cancelable and phase.
    std::string toString() const;
};

}  // namespace dazavirov::events
