#pragma once

#include <optional>
#include <string>
#include <vector>

#include "host/wrappertools/PackageInfo.h"

namespace wrappertools {

/// The maker's tool extension: native log, store pages, installed packages, the hashed device
/// id and a few network helpers. Without the extension, or when a native call fails, each
/// operation gives its fallback; only the installed-package and locale queries let a native
/// failure reach the caller (as std::runtime_error).
class WrapperTools {
public:
    static constexpr const char* EXTENSION_ID = "com.corvane.wrappertools";
    static constexpr const char* CONTEXT_TYPE = "WrapperTools";

    static void logDebug(const std::string& tag, const std::string& message);
    static void logError(const std::string& tag, const std::string& message);
    static void launchNabiStore(const std::string& appId);

    /// None without the extension.
    static std::optional<std::vector<std::string>> getInstalledPackageIDs();
    static std::optional<std::vector<PackageInfo>> getInstalledPackages();
    /// The labels that are not empty.
    static std::optional<std::vector<std::string>> getInstalledPackageLabels();
    /// "" without the extension.
    static std::string getLocaleCountry();

    /// The hashed native device id; the hash of the fallback id without one.
    static std::string getDeviceID();
    static std::string getAndroidID();

    static void makeToast(const std::string& text);
    static void initGameCircle();
    static void submitGameCircleScore(const std::string& scoreboardId, int32_t score,
                                      const std::string& userData);
    static void showGameCircleScoreboard(const std::string& scoreboardId);
    static void setGameCircleAchievementProgress(const std::string& achievementId, double progress);
    static void showGameCircleAchievements();
    static void initPocketChange(const std::string& appId);
    static void initPocketChangeInTestMode(const std::string& appId);
    static void showPocketChangeRewards();
    static void showPocketChangeShop();
    static void initChartBoost(const std::string& appId, const std::string& appSignature);
    static void chartBoostShowInterstitial(const std::string& name = "");
    static void chartBoostShowMoreApps();
    static void initMouseEvents();
    /// -1 without the extension or on a native error.
    static double getMouseX();
    static double getMouseY();
};

}  // namespace wrappertools
