#pragma once

#include <optional>
#include <string>

namespace dazavirov {

/// The game's half of the bridge vocabulary: the commands the game sends, the container
/// messages the host sends, and which game event each message becomes. The host keeps its
/// own copy of these texts; the two ends share no header.
struct BridgeNames {
    // Commands, game to host.
    static constexpr const char* GAME_READY = "qmGameReady";
    static constexpr const char* REQUEST_PAUSE_GAME = "qmRequestPauseGame";
    static constexpr const char* REQUEST_RESUME_GAME = "qmRequestResumeGame";
    static constexpr const char* REQUEST_SHOW_MORE_GAMES = "qmRequestShowMoreGames";
    static constexpr const char* REQUEST_QUIT_GAME = "qmRequestQuitGame";
    static constexpr const char* LOG = "qmLog";
    static constexpr const char* CHANGE_PROFILE = "qmChangeProfile";
    static constexpr const char* SET_FRAME_RATE = "qmSetFrameRate";
    static constexpr const char* SET_STAGE_QUALITY = "qmSetStageQuality";
    static constexpr const char* RECEIVE_STAT = "qmReceiveStat";
    static constexpr const char* SHOW_LEADER_BOARD = "qmShowLeaderBoard";
    static constexpr const char* SHOW_AD = "qmShowAd";
    static constexpr const char* REMOVE_AD = "qmRemoveAd";
    static constexpr const char* SHOW_NEXT_AD = "qmShowNextAd";
    static constexpr const char* OPEN_APP_PURCHASE_PAGE = "openAppPurchasePage";
    static constexpr const char* CUSTOM_COMMAND = "customCommand";
    static constexpr const char* UNLOCK_ACHIEVEMENT = "qmUnlockAchievement";
    static constexpr const char* SHOW_AD_OVERLAY = "qmShowAdOverlay";
    static constexpr const char* GET_INSTALLED_APPS = "qmGetInstalledApps";

    // Container messages, host to game.
    static constexpr const char* SET_PLATFORM = "qmSetPlatform";

    /// The game id of the report of a failed direct call.
    static constexpr const char* FAILED_GAME_ID = "failed";

    /// The game event a container message becomes; nothing for a type the game does not map.
    static std::optional<std::string> gameEventFor(const std::string& messageType);
};

}  // namespace dazavirov
