#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/value/Value.h"

namespace apis {

/// The client of the maker's game-data server: usage statistics by numbered code, newsletter
/// subscriptions and, in the launcher build, the time each game module was played. Class-wide
/// state, one client per process. Each call is one GET of the server's root (build setting
/// `gdu`) + "/api/" + the call's name, answered with JSON; nothing waits for a reply and no
/// call is repeated.
class QMGameDataAPI {
public:
    using Callback = std::function<void(const platform::value::Value&)>;

    static constexpr int32_t STAT_APP_STARTED = 1;
    static constexpr int32_t STAT_APP_ERROR = 2;
    static constexpr int32_t STAT_MOREGAMES_OPEN = 3;
    static constexpr int32_t STAT_MOREGAMES_FOLLOW_LINK = 4;
    static constexpr int32_t STAT_ADVERT_FOLLOW = 5;
    static constexpr int32_t STAT_HANDLE_URL = 6;
    static constexpr int32_t STAT_OPEN_APP_PURCHASE_PAGE = 7;
    static constexpr int32_t STAT_GAME_PLAY = 8;
    static constexpr int32_t STAT_ADVERT_VIEW = 9;
    static constexpr int32_t STAT_COMBOGAME_LOAD = 31;
    static constexpr int32_t STAT_COMBOGAME_UNLOAD = 32;
    static constexpr int32_t STAT_DEVICE_ID = 36;

    static constexpr const char* NOT_INITIALIZED = "GameData API not initialized";
    static constexpr const char* BAD_GAME_SWITCH =
        "[QMGameDataAPI] Bad game switch, no unload called for previous combo game.";

    static std::string gameId;
    static std::string deviceId;
    static std::string context;
    static bool comboGame;

    /// A device id that is the referral extension's fallback (the same on every device
    /// without it) gives way to this install's own id from the device-id wrapper.
    static void init(const std::string& gameId, const std::string& deviceId,
                     const std::string& context, bool comboGame = false);
    /// Throws std::logic_error NOT_INITIALIZED before init.
    static void logStat(int32_t stat, const std::string& data = "", Callback onSuccess = {},
                        Callback onError = {});
    static void subscribe(const std::string& email, const std::string& name = "",
                          Callback onSuccess = {}, Callback onError = {});
    /// Asks for the order of the rewarded networks. It carries no query, so it may go before
    /// init.
    static void getRewardedAdOrder(Callback onSuccess, Callback onError);
    static void comboGameLoaded(const std::string& gameId);
    static void unloadComboGame();

    /// Calls still waiting for their reply.
    static size_t pendingCalls();
    /// Forgets everything, calls in flight included (their callbacks never run).
    static void reset();
};

}  // namespace apis
