#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "qmgamewrapper/PlatformType.h"
#include "qmgamewrapper/urlHandlers/IURLHandler.h"

namespace qmgamewrapper {

/// The store context of the build: its platform code and the fields the game host reads and
/// writes. The contexts of each store, chosen from setting `ctx`, build on this.
class AppContext {
public:
    static constexpr const char* ADVERT_SERVER_SETTING = "asu";
    static constexpr const char* MORE_GAMES_SERVER_SETTING = "mgs";

    explicit AppContext(int32_t platform);

    /// The desktop test build's context.
    static std::shared_ptr<AppContext> desktop();

    std::string getPlatformName() const { return PlatformType::platformToString(platform); }

    int32_t platform;
    std::shared_ptr<urlHandlers::IURLHandler> urlHandler;
    bool testing = false;
    bool skipSplash = false;
    bool wrapperTapToResume = false;
    /// Written by the game host when it centres the game vertically.
    int32_t yOffset = 0;
    /// False in stores that allow no catalogue: the advert box and the more-games page then
    /// use packaged files.
    bool useMoreGames = true;
    /// Setting `dev`, copied in by the start-up.
    std::optional<std::string> developer;
    /// The more-games site's root address (setting `mgs`); empty when the build names none.
    std::string moreGamesBaseURL;
    /// The advert feed on the advert server (setting `asu`), the platform name as "d"; empty
    /// when the build names no advert server.
    std::string inGameAdURL;
    /// The packaged advert feed of the platform.
    std::string localAdURL;
};

}  // namespace qmgamewrapper
