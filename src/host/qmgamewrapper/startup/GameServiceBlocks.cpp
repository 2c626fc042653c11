// One creation function per game-services provider. A provider this build does not hold
// throws, so that its block writes its line.
#include "host/qmgamewrapper/startup/GameServiceBlocks.h"

#include "host/qmgamewrapper/startup/GuardedBlock.h"

namespace qmgamewrapper::startup {

AwardTimer createLootsieService() {
    throw MissingComponent("LootsieService");
}

void createSessionMService() {
    throw MissingComponent("SessionMService");
}

void createGooglePlayGameService() {
    throw MissingComponent("GooglePlayGameService");
}

void createAmazonGameCircleService() {
    throw MissingComponent("AmazonGameCircleService");
}

}  // namespace qmgamewrapper::startup
