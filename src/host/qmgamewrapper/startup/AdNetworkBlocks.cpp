// One creation function per ad network. A network whose adapter this build does not hold
// throws, so that its block writes its line as any other failure to set it up would.
#include "host/qmgamewrapper/startup/AdNetworkBlocks.h"

#include "host/qmgamewrapper/adservices/networks/AdBudizAd.h"
#include "host/qmgamewrapper/adservices/networks/AdMobAd.h"
#include "host/qmgamewrapper/adservices/networks/AppNextAd.h"
#include "host/qmgamewrapper/adservices/networks/AppSponsorAd.h"
#include "host/qmgamewrapper/adservices/networks/ChartBoostAd.h"
#include "host/qmgamewrapper/adservices/networks/FuseBoxAd.h"
#include "host/qmgamewrapper/adservices/networks/GameHouseAd.h"
#include "host/qmgamewrapper/adservices/networks/HeyzapAd.h"
#include "host/qmgamewrapper/adservices/networks/HualeAd.h"
#include "host/qmgamewrapper/adservices/networks/LoopMeAd.h"
#include "host/qmgamewrapper/adservices/networks/MoPubPostitialAd.h"
#include "host/qmgamewrapper/adservices/networks/MobileCoreAd.h"
#include "host/qmgamewrapper/adservices/networks/XplodeAd.h"
#include "host/qmgamewrapper/adservices/rewarded/AdColonyAd.h"
#include "host/qmgamewrapper/adservices/rewarded/ApplovinAd.h"
#include "host/qmgamewrapper/adservices/rewarded/HyprMX.h"
#include "host/qmgamewrapper/adservices/rewarded/MediaBrixAd.h"
#include "host/qmgamewrapper/adservices/rewarded/SupersonicAd.h"
#include "host/qmgamewrapper/adservices/rewarded/TestRewardVideoAd.h"
#include "host/qmgamewrapper/adservices/rewarded/VungleAd.h"
#include "host/qmgamewrapper/overlays/OverlayManager.h"
#include "host/qmgamewrapper/startup/GuardedBlock.h"

namespace qmgamewrapper::startup {

namespace {

using adservices::AdNetworkBase;
namespace rewarded = adservices::rewarded;

// The return type hides the adapter's class, yet the shared pointer still destroys it as a
// MoPubPostitialAd. This adapter is made directly with make_shared, while the other functions here
// go through AdNetworkBase::create.
std::shared_ptr<void> createMoPubPostitial() {
    return std::make_shared<adservices::networks::MoPubPostitialAd>();
}

// The adapter is not stored here; the returned pointer is the caller's share in it, and dropping
// that may end the adapter.
std::shared_ptr<void> createAdMob() {
    return adservices::AdNetworkBase::create<adservices::networks::AdMobAd>();
}

// This adapter takes a second step after creation. If init throws, the local pointer is released
// and the caller receives no adapter, only the exception.
std::shared_ptr<void> createMediaBrix() {
    auto adapter = AdNetworkBase::create<rewarded::MediaBrixAd>();
    adapter->init();
    return adapter;
}

// Nothing is caught here or in the sibling functions: an exception reaches the caller, which has
// the failure line from the same table row to report.
std::shared_ptr<void> createAdColony() {
    return AdNetworkBase::create<rewarded::AdColonyAd>();
}

std::shared_ptr<void> createHyprMX() {
    return AdNetworkBase::create<rewarded::HyprMX>();
}

// Reached through the key "ssa", which does not follow from the network's name; the table row is
// the only link between the two.
std::shared_ptr<void> createSupersonic() {
    return AdNetworkBase::create<rewarded::SupersonicAd>();
}

std::shared_ptr<void> createAppSponsor() {
    return adservices::AdNetworkBase::create<adservices::networks::AppSponsorAd>();
}

std::shared_ptr<void> createAppNext() {
    return adservices::AdNetworkBase::create<adservices::networks::AppNextAd>();
}

std::shared_ptr<void> createLoopMe() {
    return adservices::AdNetworkBase::create<adservices::networks::LoopMeAd>();
}

// The overlay function is set before the adapter exists, so the adapter can show its overlay from
// the moment it is created. The hook is a static member, shared by the whole class and not tied to
// this one adapter.
std::shared_ptr<void> createTestRewardVideo() {
    // Its "video" is the overlay of its own location, whose buttons give the outcome.
    rewarded::TestRewardVideoAd::showOverlays = &overlays::OverlayManager::showOverlaysAt;
    return AdNetworkBase::create<rewarded::TestRewardVideoAd>();
}

std::shared_ptr<void> createHuale() {
    return adservices::AdNetworkBase::create<adservices::networks::HualeAd>();
}

std::shared_ptr<void> createXplode() {
    return adservices::AdNetworkBase::create<adservices::networks::XplodeAd>();
}

std::shared_ptr<void> createAdBudiz() {
    return adservices::AdNetworkBase::create<adservices::networks::AdBudizAd>();
}

std::shared_ptr<void> createFuseBox() {
    return adservices::AdNetworkBase::create<adservices::networks::FuseBoxAd>();
}

std::shared_ptr<void> createGameHouse() {
    return adservices::AdNetworkBase::create<adservices::networks::GameHouseAd>();
}

// A rewarded adapter placed after several from the networks namespace: the table follows the
// set-up order and is not grouped by kind.
std::shared_ptr<void> createVungle() {
    return AdNetworkBase::create<rewarded::VungleAd>();
}

std::shared_ptr<void> createApplovin() {
    return AdNetworkBase::create<rewarded::ApplovinAd>();
}

std::shared_ptr<void> createChartBoost() {
    return adservices::AdNetworkBase::create<adservices::networks::ChartBoostAd>();
}

std::shared_ptr<void> createHeyzap() {
    return adservices::AdNetworkBase::create<adservices::networks::HeyzapAd>();
}

// The last row of the table, so when this network is enabled its adapter registers after those of
// all other enabled networks.
std::shared_ptr<void> createMobileCore() {
    return adservices::AdNetworkBase::create<adservices::networks::MobileCoreAd>();
}

}  // namespace

// Building the table creates no adapter, since each row holds only a function pointer. With the
// keys "vun" and "adm" both set, AdMob is still made before Vungle, because the row order decides
// and not the order of the settings. Moving a row therefore changes the order of registration.
const std::vector<AdNetworkBlock>& adNetworkBlocks() {
    // Built once, on the first call, and kept until the program ends, so callers may hold on to
    // the reference and to its rows. A new network needs a creation function above and a row here;
    // a function without a row is never run.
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
