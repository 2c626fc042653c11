#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "qmgamewrapper/PlatformType.h"
#include "qmgamewrapper/urlHandlers/IURLHandler.h"

namespace qmgamewrapper {

/// The store context of the build: its platform code and the fields the game host reads and
/// writes. The contexts of each store, chosen from setting `ctx`, build on this.
class AppContext {
public:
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
};

}  // namespace qmgamewrapper
