#pragma once

#include <filesystem>

namespace contentgen {

/// The host's authored documents in the application folder: the launcher
/// (combopicker.clip; combopicker-p.clip is its layout for a portrait build), the splash
/// (qmSplashAnim.dat), the rewarded-video panels and the newsletter panels, each panel in a
/// landscape (-l) and a portrait (-p) version.
class HostDocuments {
public:
    static void write(const std::filesystem::path& appDir);
};

}  // namespace contentgen
