#pragma once

#include <string>

#include "platform/value/Value.h"

namespace qmgamewrapper::startup {

/// The host's calls into the promotion overlays, quick launch and sharing.
struct PromotionHooks {
    /// Registers one overlay of setting `ovr` by its bundle name.
    static void registerOverlay(const std::string& name);
    /// Raises a location for every registered overlay.
    static void checkOverlaysWithGameLocation(const std::string& location);
    /// The app is in front again.
    static void onActivate();

    static void createQuickLaunchManager();
    static void checkQuickLaunchWithGameLocation(const std::string& location);

    static void createSharingManager();
    static void shareText(const std::string& title, const std::string& message);
    /// The picture is a record of `width`, `height` and `pixels`, the colours of its rows as
    /// 0xAARRGGBB numbers.
    static void shareImage(const platform::value::Value& picture, const std::string& title,
                           const std::string& message);
};

}  // namespace qmgamewrapper::startup
