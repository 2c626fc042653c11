#pragma once

#include <memory>
#include <string>
#include <vector>

#include "host/qmgamewrapper/overlays/ActionManager.h"

namespace qmgamewrapper::overlays {

class XMLOverlay;

/// Keeps the promotion overlays the build registered, hands every location to each of them
/// in registration order and answers the actions their buttons run: "setVar", "openApp",
/// "closeOverlay" and "close". The rewarded-video actions are not among them: only the test
/// rewarded network answers those, while its show waits for an outcome, so that no other
/// overlay's button can pay a reward.
class OverlayManager {
public:
    /// The one device-store key of the shipped overlays that is not a host variable.
    static constexpr const char* HIDDEN_OBJECT_KEY = "notifyHiddenObject";
    /// The host variable that names the device-store key of the notification channel.
    static constexpr const char* CHANNEL_VARIABLE = "notifyChannel";

    /// Creates and keeps one overlay from an entry: name, or name,yAlign, or name,yAlign,xAlign.
    static void registerOverlay(const std::string& entry);
    /// Registers every entry of setting `ovr` (entries joined by ";"), in order.
    static void registerOverlays(const std::string& ovr);
    static void checkOverlaysWithGameLocation(const std::string& location);
    /// The app came back to the foreground; overlays keep their state.
    static void onActivate();
    /// Raises the location; true when it showed an overlay. The test rewarded network shows
    /// its video this way, and fails the request when nothing shows.
    static bool showOverlaysAt(const std::string& location);

    /// The device-store keys "setVar" may write: those the shipped overlays use.
    static std::vector<std::string> writableKeys();

    static const std::vector<std::shared_ptr<XMLOverlay>>& overlayList();
    /// Drops every overlay and the actions (the end of a run, tests).
    static void shutdown();

    ~OverlayManager();
    OverlayManager(const OverlayManager&) = delete;
    OverlayManager& operator=(const OverlayManager&) = delete;

private:
    OverlayManager();
    static OverlayManager& instance();

    void setVar(const ActionManager::Arguments& args);
    void openApp(const ActionManager::Arguments& args);
    void closeOverlay(const ActionManager::Arguments& args);
    void addAction(const std::string& name, const ActionManager::Handler& handler);

    std::vector<std::shared_ptr<XMLOverlay>> overlays_;
    std::vector<std::pair<std::string, ActionManager::Handler>> actions_;

    static std::unique_ptr<OverlayManager> INSTANCE;
};

}  // namespace qmgamewrapper::overlays
