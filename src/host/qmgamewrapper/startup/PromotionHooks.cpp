/*
 * Connects the host's start-up and the game to the overlays, quick launch and sharing. Most hooks
 * simply forward to the static functions of those managers; the two create hooks make the single
 * instances. Pictures arrive as loosely typed values and are checked and converted before they are
 * shared.
 */
#include "host/qmgamewrapper/startup/PromotionHooks.h"

#include "host/qmgamewrapper/AppContext.h"
#include "host/qmgamewrapper/QMGameWrapper.h"
#include "host/qmgamewrapper/overlays/OverlayManager.h"
#include "host/qmgamewrapper/quicklaunch/DesktopLockScreen.h"
#include "host/qmgamewrapper/quicklaunch/QuickLaunchManager.h"
#include "host/qmgamewrapper/sharing/SharingManager.h"
#include "platform/media/PixelBuffer.h"

namespace qmgamewrapper::startup {

using overlays::OverlayManager;
using quicklaunch::QuickLaunchManager;
using sharing::SharingManager;

namespace {

/// A picture from the game: a record of `width`, `height` and `pixels`, the rows' colours
/// as 0xAARRGGBB numbers; none, with a line, for anything else.
std::optional<platform::media::PixelBuffer> pictureOf(const platform::value::Value& v) {
    const int64_t width = v["width"].asInt(), height = v["height"].asInt();
    const auto& pixels = v["pixels"];
    // The sides are limited before they are multiplied, so the product is only formed from values
    // within kMaxSide. The list must match exactly: a 4 by 3 picture needs 12 colours.
    if (width <= 0 || height <= 0 || width > platform::media::PixelBuffer::kMaxSide ||
        height > platform::media::PixelBuffer::kMaxSide || !pixels.isList() ||
        pixels.list().size() != static_cast<size_t>(width * height)) {
        QMGameWrapper::debug("GameWrapper: the picture to share is not a picture");
        return std::nullopt;
    }
    platform::media::PixelBuffer picture(static_cast<int>(width), static_cast<int>(height));
    for (int64_t i = 0; i < width * height; ++i) {
        const double colour = pixels.list()[i].asNumber();
        // The pixels run row by row: with a width of 4, index 6 lands at x = 2, y = 1. A colour
        // outside the 32-bit range, or not a number, becomes 0, which is fully transparent.
        picture.setPixel32(static_cast<int>(i % width), static_cast<int>(i / width),
                           colour >= 0 && colour <= 0xFFFFFFFF ? static_cast<uint32_t>(colour) : 0);
    }
    return picture;
}

}  // namespace

void PromotionHooks::registerOverlay(const std::string& name) {
    OverlayManager::registerOverlay(name);
}

void PromotionHooks::checkOverlaysWithGameLocation(const std::string& location) {
    OverlayManager::checkOverlaysWithGameLocation(location);
}

void PromotionHooks::onActivate() {
    OverlayManager::onActivate();
}

void PromotionHooks::createQuickLaunchManager() {
    // The desktop has no lock screen: its stand-in lets quick launch be tried there.
    if (QMGameWrapper::ctx && QMGameWrapper::ctx->testing)
        quicklaunch::DesktopLockScreen::installUnlessPresent();
    QuickLaunchManager::getInstance();
}

void PromotionHooks::checkQuickLaunchWithGameLocation(const std::string& location) {
    QuickLaunchManager::checkOverlaysWithGameLocation(location);
}

void PromotionHooks::createSharingManager() {
    SharingManager::getInstance();
}

void PromotionHooks::shareText(const std::string& title, const std::string& message) {
    SharingManager::shareText(title, message);
}

void PromotionHooks::shareImage(const platform::value::Value& picture, const std::string& title,
                                const std::string& message) {
    // A value that is not a picture ends here, before the share is tracked or a file is written.
    if (auto pixels = pictureOf(picture))
        SharingManager::shareImage(*pixels, title, message);
}

}  // namespace qmgamewrapper::startup
