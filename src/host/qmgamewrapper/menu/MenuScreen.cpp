/*
 * Turns a `menu` element into item holders and then runs its entry actions, so these find the
 * items already in place. The list of holders runs parallel to the display children, and dispose()
 * empties both.
 */
#include "host/qmgamewrapper/menu/MenuScreen.h"

#include "host/qmgamewrapper/menu/ActionLinks.h"
#include "host/qmgamewrapper/menu/MenuItem.h"
#include "host/qmgamewrapper/overlays/ActionManager.h"
#include "platform/runtime/Log.h"

namespace qmgamewrapper::menu {

MenuScreen::MenuScreen(std::shared_ptr<const pugi::xml_document> document, pugi::xml_node menu,
                       std::string parentMenuName)
    : document_(std::move(document)),
      renderData_(menu),
      parentMenuName_(std::move(parentMenuName)) {}

// The screen must be owned by a shared_ptr, since shared_from_this() is used below. Nothing clears
// the list first, so a second call would add the items again.
void MenuScreen::renderMenu() {
    active_ = true;
    if (!renderData_)
        return;
    for (auto item : renderData_.children("item")) {
        auto holder = std::make_shared<MenuItem>(*this, item);
        menuList_.push_back(holder);
        addChild(holder);
    }
    // An entry action may show another menu and so dispose this screen: it stays alive
    // until its own entry actions have run.
    auto keep = shared_from_this();
    // The loop does not look at active_: once an action has disposed the screen, the remaining
    // ones still run.
    for (auto enter : renderData_.children("enterAction")) {
        const std::string action = enter.attribute("action").value();
        if (auto scheme = refusedLinkInAction(action))
            platform::runtime::Log::debug("Overlay menu: an entry action holds a \"" + *scheme +
                                          ":\" link; it does not run");
        else
            overlays::ActionManager::doAction(action);
    }
}

void MenuScreen::dispose() {
    active_ = false;
    while (!menuList_.empty()) {
        // Taken from the last to the first; the list keeps the holder alive until it is off the
        // screen. A second dispose() finds the list empty.
        menuList_.back()->dispose();
        removeChild(menuList_.back().get());
        menuList_.pop_back();
    }
}

}  // namespace qmgamewrapper::menu
