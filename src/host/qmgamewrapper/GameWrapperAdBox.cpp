// The host's own advert box on the game's commands, with the interstitial it is paired with
// when setting `gas` asks for one; in publisher mode with setting `stg` "noScaleForced", the
// connector's box in its place.
#include <cmath>

#include "host/qmgamewrapper/ALSettings.h"
#include "host/qmgamewrapper/GameWrapper.h"
#include "host/qmgamewrapper/QMGameWrapper.h"
#include "host/qmgamewrapper/adservices/IPublisherRewardManager.h"
#include "host/qmgamewrapper/gamehost/FacadeArguments.h"

namespace qmgamewrapper {

using gamehost::FacadeArguments;

// Milliseconds since createdAt_ by the current run loop. Without a loop it is a constant 0, so
// intervals measured with it never elapse.
double GameWrapper::appClock() const {
    auto* loop = platform::runtime::RunLoop::current();
    return loop ? loop->now() - createdAt_ : 0;
}

void GameWrapper::onAdBoxCommand(const std::string& command, const platform::value::List& args) {
    const FacadeArguments a(args);
    auto* publisher = publisherRewards();
    // Null unless both hold: publisher mode is on and `stg` is "noScaleForced". The overlay
    // command below needs only the first.
    auto* nativeBox = ALSettings::getSetting("stg") == "noScaleForced" ? publisher : nullptr;
    if (command == CMD_SHOW_AD_OVERLAY) {
        if (publisher)
            publisher->showNativeOverlayAd(a.number(0), a.number(1), a.number(2), a.number(3),
                                           a.flag(4), a.flag(5));
    } else if (command == CMD_SHOW_AD) {
        // The connector's box takes the game's point as sent; only the host's own box has it
        // mapped to the window, in showInGameAd.
        if (nativeBox)
            nativeBox->showNativeAd(a.whole(0), a.whole(1));
        else
            showInGameAd(args);
    } else if (command == CMD_REMOVE_AD) {
        if (nativeBox)
            nativeBox->removeNativeAd();
        // Runs in either mode and does nothing when no box is held.
        shutdownInGameAd();
    } else if (command == CMD_SHOW_NEXT_AD) {
        if (nativeBox)
            nativeBox->showNextNativeAd();
        if (inGameAd)
            inGameAd->showNextAd();
    }
}

void GameWrapper::showInGameAd(const platform::value::List& args) {
    const FacadeArguments a(args);
    const int32_t x = a.whole(0);
    const int32_t y = a.whole(1);
    auto* host = QMGameWrapper::instance;
    if (host && host->show3rdPartyWithInternal) {
        // lastAdShown_ starts at -50000, so the first box is paired even at clock 0, since 0 >
        // -5000. After a pairing at 10000 the next needs a clock above 55000; exactly 55000 is
        // still refused. Refusal skips only the interstitial, and the box is shown regardless.
        if (appClock() > lastAdShown_ + PAIRED_AD_INTERVAL_MS) {
            showAdvertisement(PAIRED_AD_LOCATION);
            lastAdShown_ = appClock();
        } else {
            debug("Ad already shown within the last 45 seconds.");
        }
    }
    // The old box is shut down before the pointer is replaced, so at most one is held.
    shutdownInGameAd();
    inGameAd = std::make_unique<advertbox::InGameAd>(stage, context, ALSettings::applicationId);
    debug("showing ad");
    // Set before loading starts, so that messages from the load reach the host's log.
    inGameAd->log = [this](const std::string& text, int level) { log(text, level); };
    const double loaderX = gameLoader ? std::round(gameLoader->x()) : 0;
    const double loaderY = gameLoader ? std::round(gameLoader->y()) : 0;
    // The point is on the game's stage, which may show in part of the window.
    const platform::classic::Point at = display_.gameToHost({double(x), double(y)});
    // Point and loader offset are rounded separately and then added: 120.6 with a loader at 8.3
    // gives 121 + 8 = 129.
    inGameAd->loadAndShowAd(FacadeArguments::wholeNumber(std::round(at.x) + loaderX),
                            FacadeArguments::wholeNumber(std::round(at.y) + loaderY));
}

void GameWrapper::shutdownInGameAd() {
    if (!inGameAd)
        return;
    // shutdownAd needs the box still alive, so it comes before the reset.
    inGameAd->shutdownAd();
    inGameAd.reset();
}

}  // namespace qmgamewrapper
