/*
 * Turns a platform code into a store context: the code picks the link handler and gives the
 * platform name used in both advert addresses, while the two server addresses come from settings.
 */
#include "qmgamewrapper/AppContext.h"

#include "qmgamewrapper/ALSettings.h"

#include "qmgamewrapper/urlHandlers/NabiURLHandler.h"
#include "qmgamewrapper/urlHandlers/NookURLHandler.h"
#include "qmgamewrapper/urlHandlers/SnappCloudURLHandler.h"
#include "qmgamewrapper/urlHandlers/StandardURLHandler.h"
#include "qmgamewrapper/urlHandlers/iOSURLHandler.h"

namespace qmgamewrapper {

namespace {

std::shared_ptr<urlHandlers::IURLHandler> handlerFor(int32_t platform) {
    switch (platform) {
        case PlatformType::NOOK:
            return std::make_shared<urlHandlers::NookURLHandler>();
        case PlatformType::NABI:
            return std::make_shared<urlHandlers::NabiURLHandler>();
        case PlatformType::SNAPPCLOUD:
            return std::make_shared<urlHandlers::SnappCloudURLHandler>();
        case PlatformType::IOS:
            return std::make_shared<urlHandlers::iOSURLHandler>();
        default:
            return std::make_shared<urlHandlers::StandardURLHandler>();
    }
}

}  // namespace

// Members initialise in the header's order, so platform is already set when getPlatformName()
// reads it for localAdURL. Moving platform below localAdURL would break that.
AppContext::AppContext(int32_t platform_)
    : platform(platform_),
      urlHandler(handlerFor(platform_)),
      moreGamesBaseURL(ALSettings::getSetting(MORE_GAMES_SERVER_SETTING).value_or("")),
      localAdURL("ads/adverts-" + getPlatformName() + ".xml") {
    if (auto server = ALSettings::getSetting(ADVERT_SERVER_SETTING)) {
        // Trailing slashes go so that the join has exactly one: "host//" becomes "host", then
        // "host/selector/ads/?d=" and the platform name. The empty test stops back() from being
        // called on a value made of slashes alone.
        while (!server->empty() && server->back() == '/')
            server->pop_back();
        inGameAdURL = *server + "/selector/ads/?d=" + getPlatformName();
    }
}

std::shared_ptr<AppContext> AppContext::desktop() {
    auto context = std::make_shared<AppContext>(PlatformType::DESKTOP);
    context->testing = true;
    return context;
}

}  // namespace qmgamewrapper
