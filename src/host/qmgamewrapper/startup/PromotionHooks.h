#pragma once

#include <string>

#include "platform/value/Value.h"

namespace qmgamewrapper::startup {

/// The host's calls into the promotion overlays, quick launch and sharing. Until those
/// services are part of the build no overlay is registered, so no location shows anything,
/// quick launch offers nothing and a share goes nowhere.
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
    static void shareImage(const platform::value::Value& picture, const std::string& title,
                           const std::string& message);
};

}  // namespace qmgamewrapper::startup
