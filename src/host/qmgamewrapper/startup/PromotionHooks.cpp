#include "host/qmgamewrapper/startup/PromotionHooks.h"

#include "host/qmgamewrapper/QMGameWrapper.h"

namespace qmgamewrapper::startup {

void PromotionHooks::registerOverlay(const std::string& name) {
    QMGameWrapper::debug("Overlay " + name + " is not registered: this build shows no overlays");
}

void PromotionHooks::checkOverlaysWithGameLocation(const std::string&) {}

void PromotionHooks::onActivate() {}

void PromotionHooks::createQuickLaunchManager() {}

void PromotionHooks::checkQuickLaunchWithGameLocation(const std::string&) {}

void PromotionHooks::createSharingManager() {}

void PromotionHooks::shareText(const std::string&, const std::string&) {}

void PromotionHooks::shareImage(const platform::value::Value&, const std::string&,
                                const std::string&) {}

}  // namespace qmgamewrapper::startup
