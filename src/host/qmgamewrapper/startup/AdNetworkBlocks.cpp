// One creation function per ad network. A network whose adapter this build does not hold
// throws, so that its block writes its line as any other failure to set it up would.
#include "host/qmgamewrapper/startup/AdNetworkBlocks.h"

#include "host/qmgamewrapper/startup/GuardedBlock.h"

namespace qmgamewrapper::startup {

namespace {

std::shared_ptr<void> createMoPubPostitial() {
    throw MissingComponent("MoPubPostitialAd");
}

std::shared_ptr<void> createAdMob() {
    throw MissingComponent("AdMobAd");
}

std::shared_ptr<void> createMediaBrix() {
    throw MissingComponent("MediaBrixAd");
}

std::shared_ptr<void> createAdColony() {
    throw MissingComponent("AdColonyAd");
}

std::shared_ptr<void> createHyprMX() {
    throw MissingComponent("HyprMX");
}

std::shared_ptr<void> createSupersonic() {
    throw MissingComponent("SupersonicAd");
}

std::shared_ptr<void> createAppSponsor() {
    throw MissingComponent("AppSponsorAd");
}

std::shared_ptr<void> createAppNext() {
    throw MissingComponent("AppNextAd");
}

std::shared_ptr<void> createLoopMe() {
    throw MissingComponent("LoopMeAd");
}

std::shared_ptr<void> createTestRewardVideo() {
    throw MissingComponent("TestRewardVideoAd");
}

std::shared_ptr<void> createHuale() {
    throw MissingComponent("HualeAd");
}

std::shared_ptr<void> createXplode() {
    throw MissingComponent("XplodeAd");
}

std::shared_ptr<void> createAdBudiz() {
    throw MissingComponent("AdBudizAd");
}

std::shared_ptr<void> createFuseBox() {
    throw MissingComponent("FuseBoxAd");
}

std::shared_ptr<void> createGameHouse() {
    throw MissingComponent("GameHouseAd");
}

std::shared_ptr<void> createVungle() {
    throw MissingComponent("VungleAd");
}

std::shared_ptr<void> createApplovin() {
    throw MissingComponent("ApplovinAd");
}

std::shared_ptr<void> createChartBoost() {
    throw MissingComponent("ChartBoostAd");
}

std::shared_ptr<void> createHeyzap() {
    throw MissingComponent("HeyzapAd");
}

std::shared_ptr<void> createMobileCore() {
    throw MissingComponent("MobileCoreAd");
}

}  // namespace

const std::vector<AdNetworkBlock>& adNetworkBlocks() {
    static const std::vector<AdNetworkBlock> blocks = {
        {"pmp", "Error setting up MoPub Poststitial", createMoPubPostitial},
        {"adm", "Error setting up admob newtork", createAdMob},
        {"mbr", "Error setting up mediaBrix newtork", createMediaBrix},
        {"adc", "Error setting up AdColony Network", createAdColony},
        {"hyp", "Error setting up HyprMX Network", createHyprMX},
        {"ssa", "Error setting up Supersonic Network", createSupersonic},
        {"aps", "Error setting up AppSponsor Network", createAppSponsor},
        {"apn", "Error setting up appnext ad", createAppNext},
        {"loo", "Error setting up LoopMe newtork", createLoopMe},
        {"trv", "Error setting up testRewardVideoManager", createTestRewardVideo},
        {"hua", "Error setting up HualeAd newtork", createHuale},
        {"xpl", "Error setting up Xplode newtork", createXplode},
        {"adb", "Error setting up adbuddiz newtork", createAdBudiz},
        {"fus", "Error setting up fuseboxAd", createFuseBox},
        {"gho", "Error setting up gamehouse newtork", createGameHouse},
        {"vun", "Error setting up vungle newtork", createVungle},
        {"lov", "Error setting up applovin newtork", createApplovin},
        {"cbi", "Error setting up chartboost ad newtork", createChartBoost},
        {"zap", "Error setting up heyzapad newtork", createHeyzap},
        {"mco", "Error setting up mobilecore newtork", createMobileCore},
    };
    return blocks;
}

}  // namespace qmgamewrapper::startup
