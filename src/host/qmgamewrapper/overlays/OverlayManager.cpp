/*
 * Builds promotion overlays from registration entries, passes game locations on to them and
 * carries out the actions their menus run. The static calls share one manager, which instance()
 * creates on first use; its constructor registers the action handlers and its destructor takes
 * them back. Location checks and closing walk a copy of the overlay list, so the list may change
 * while an overlay reacts. Writes to the device store are limited to the keys writableKeys()
 * returns.
 */
#include "host/qmgamewrapper/overlays/OverlayManager.h"

#include <algorithm>

#include "host/net/DeviceSharedObject.h"
#include "host/qmgamewrapper/GameConfig.h"
#include "host/qmgamewrapper/GameWrapper.h"
#include "host/qmgamewrapper/QMGameWrapper.h"
#include "host/qmgamewrapper/SplitText.h"
#include "host/qmgamewrapper/controllers/AppController.h"
#include "host/qmgamewrapper/overlays/XMLOverlay.h"
#include "platform/runtime/Log.h"
#include "platform/sys/LinkOpener.h"

namespace qmgamewrapper::overlays {

std::unique_ptr<OverlayManager> OverlayManager::INSTANCE;

namespace {

void debug(const std::string& line) {
    QMGameWrapper::debug(line);
}

bool isServerKey(const std::string& key) {
    return key.starts_with("s.") || key.starts_with("s:");
}

}  // namespace

// A call after shutdown(), even overlayList(), builds a new manager with no overlays and registers
// the actions again.
OverlayManager& OverlayManager::instance() {
    if (!INSTANCE)
        INSTANCE.reset(new OverlayManager());
    return *INSTANCE;
}

OverlayManager::OverlayManager() {
    using Arguments = ActionManager::Arguments;
    addAction("setVar", ActionManager::handler([this](const Arguments& a) { setVar(a); }));
    addAction("openApp", ActionManager::handler([this](const Arguments& a) { openApp(a); }));
    // One handler serves both names. actions_ gets an entry for each, so the destructor
    // unregisters both.
    auto close = ActionManager::handler([this](const Arguments& a) { closeOverlay(a); });
    addAction("closeOverlay", close);
    addAction("close", close);
}

// The handlers capture this, so they must leave ActionManager before the object is gone.
OverlayManager::~OverlayManager() {
    for (const auto& [name, handler] : actions_)
        ActionManager::unregisterAction(name, handler);
}

void OverlayManager::addAction(const std::string& name, const ActionManager::Handler& handler) {
    ActionManager::registerAction(name, handler);
    actions_.emplace_back(name, handler);
}

void OverlayManager::shutdown() {
    INSTANCE.reset();
}

const std::vector<std::shared_ptr<XMLOverlay>>& OverlayManager::overlayList() {
    return instance().overlays_;
}

void OverlayManager::registerOverlay(const std::string& entry) {
    auto& self = instance();
    debug("registering overlay:" + entry);
    auto fields = splitText(entry, ',');
    auto overlay = XMLOverlay::create(fields[0]);
    self.overlays_.push_back(overlay);
    // setAlign() takes x before y, the reverse of the entry: in "promo,bottom,right" fields[2] is
    // x and fields[1] is y. With two fields x is passed as missing; with the name alone both
    // alignments keep USE_DEFAULT.
    if (fields.size() > 1)
        overlay->setAlign(fields.size() > 2 ? std::optional(fields[2]) : std::nullopt, fields[1]);
}

void OverlayManager::registerOverlays(const std::string& ovr) {
    for (const auto& entry : splitText(ovr, ';'))
        registerOverlay(entry);
}

void OverlayManager::checkOverlaysWithGameLocation(const std::string& location) {
    debug("Check overlay with location of:" + location);
    // A copy: the actions a shown menu runs may register overlays.
    const auto overlays = instance().overlays_;
    for (const auto& overlay : overlays)
        overlay->checkOverlay(location);
}

// Only makes sure that the manager exists, and with it the action handlers.
void OverlayManager::onActivate() {
    instance();
}

bool OverlayManager::showOverlaysAt(const std::string& location) {
    debug("Check overlay with location of:" + location);
    // The copy also holds a share of each overlay, so none is destroyed in mid-loop if an action
    // drops the manager.
    const auto overlays = instance().overlays_;
    bool shown = false;
    // checkOverlay() stands on the left so that every overlay hears the location. With the
    // operands swapped, the loop would skip the call once one overlay had shown.
    for (const auto& overlay : overlays)
        shown = overlay->checkOverlay(location) || shown;
    return shown;
}

// The channel variable is read on each call; when it is unset or empty, HIDDEN_OBJECT_KEY is the
// one key left.
std::vector<std::string> OverlayManager::writableKeys() {
    std::vector<std::string> keys{HIDDEN_OBJECT_KEY};
    if (auto channel = GameConfig::getVariable(CHANNEL_VARIABLE); channel && !channel->empty())
        keys.push_back(*channel);
    return keys;
}

void OverlayManager::setVar(const ActionManager::Arguments& args) {
    if (args.size() < 2) {
        debug("setVar: a name and a value are needed; nothing is set");
        return;
    }
    const std::string& name = args[0];
    auto& store = net::DeviceSharedObject::instance;
    if (!store) {
        debug("setVar: the device store is off; " + name + " is not set");
        return;
    }
    const auto keys = writableKeys();
    // The server-key test holds even against the list: if the channel variable named "s.x", that
    // key would be in writableKeys() and still be refused.
    if (isServerKey(name) || std::find(keys.begin(), keys.end(), name) == keys.end()) {
        debug("setVar: an overlay may not set " + name + "; nothing is set");
        return;
    }
    // The value is kept as text, which XMLOverlay needs when it reads a flag such as "true" back
    // to choose a menu.
    store->data().set(name, platform::value::Value(args[1]));
    store->flush();
}

void OverlayManager::openApp(const ActionManager::Arguments& args) {
    const std::string id = args.empty() ? std::string() : args[0];
    debug("Opening app:" + id);
    auto& controller = QMGameWrapper::appController;
    if (!controller || !controller->gameWrapper) {
        debug("openApp: no game host to open the store page of " + id);
        return;
    }
    // Success is judged by whether the list of opened links grew: going from 3 to 4 logs "opened",
    // staying at 3 logs "did not open".
    const size_t before = platform::sys::LinkOpener::opened().size();
    controller->gameWrapper->onOpenAppPurchasePage(id);
    const bool opened = platform::sys::LinkOpener::opened().size() > before;
    platform::runtime::Log::debug("OverlayManager: the store page of " + id +
                                  (opened ? " opened" : " did not open"));
}

void OverlayManager::closeOverlay(const ActionManager::Arguments& args) {
    const std::string name = args.empty() ? std::string() : args[0];
    const auto overlays = overlays_;
    for (const auto& overlay : overlays)
        if (overlay->overlayName == name) {
            // While this flag is set, setMenuLocationAndDisplay() refuses to show two overlays it
            // knows by name. Others come back at their next listed location. Overlays registered
            // twice under one name are all closed.
            overlay->closedByUser = true;
            overlay->close();
        }
}

}  // namespace qmgamewrapper::overlays
