// One creation function per game-services provider; each provider registers itself with the
// composite as it is made.
#include "host/qmgamewrapper/startup/GameServiceBlocks.h"

#include <memory>

#include "host/qmgamewrapper/gameservices/providers/AmazonGameCircleService.h"
#include "host/qmgamewrapper/gameservices/providers/GooglePlayGameService.h"
#include "host/qmgamewrapper/gameservices/providers/LootsieService.h"
#include "host/qmgamewrapper/gameservices/providers/SessionMService.h"

namespace qmgamewrapper::startup {

using namespace gameservices::providers;

AwardTimer createLootsieService() {
    // The composite keeps the service; the game host only steers its timer.
    std::weak_ptr<LootsieService> service = LootsieService::create();
    return [service](bool on) {
        if (auto lootsie = service.lock())
            lootsie->toggleTimer(on);
    };
}

void createSessionMService() {
    SessionMService::create();
}

void createGooglePlayGameService() {
    GooglePlayGameService::create();
}

void createAmazonGameCircleService() {
    AmazonGameCircleService::create();
}

}  // namespace qmgamewrapper::startup
