// The host's own advert box on the game's commands.
#include <algorithm>
#include <cmath>
#include <limits>

#include "host/qmgamewrapper/ALSettings.h"
#include "host/qmgamewrapper/GameWrapper.h"

namespace qmgamewrapper {

namespace {

/// A number as a whole number: truncated toward zero, kept within range; one that is not a
/// number is 0.
int32_t wholeNumber(double v) {
    if (std::isnan(v))
        return 0;
    constexpr double lo = std::numeric_limits<int32_t>::min();
    constexpr double hi = std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(std::trunc(std::clamp(v, lo, hi)));
}

double argument(const platform::value::List& args, size_t i) {
    return i < args.size() ? args[i].asNumber(0) : 0;
}

}  // namespace

void GameWrapper::showInGameAd(const platform::value::List& args) {
    const int32_t x = wholeNumber(argument(args, 0));
    const int32_t y = wholeNumber(argument(args, 1));
    shutdownInGameAd();
    inGameAd = std::make_unique<advertbox::InGameAd>(stage, context, ALSettings::applicationId);
    debug("showing ad");
    inGameAd->log = [this](const std::string& text, int level) { log(text, level); };
    const double loaderX = gameLoader ? std::round(gameLoader->x()) : 0;
    const double loaderY = gameLoader ? std::round(gameLoader->y()) : 0;
    // The point is on the game's stage, which may show in part of the window.
    const platform::classic::Point at = display_.gameToHost({double(x), double(y)});
    inGameAd->loadAndShowAd(wholeNumber(std::round(at.x) + loaderX),
                            wholeNumber(std::round(at.y) + loaderY));
}

void GameWrapper::shutdownInGameAd() {
    if (!inGameAd)
        return;
    inGameAd->shutdownAd();
    inGameAd.reset();
}

}  // namespace qmgamewrapper
