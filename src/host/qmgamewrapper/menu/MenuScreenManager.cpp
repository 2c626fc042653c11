/*
 * Connects an overlay's "showMenu" action to the menu on display. The registered handler passes
 * its first argument as an id to renderMenu(), which drops the current screen and builds a new one
 * from the shared document. Registration lasts from create() to the destructor.
 */
#include "host/qmgamewrapper/menu/MenuScreenManager.h"

#include "host/qmgamewrapper/menu/MenuScreen.h"
#include "platform/runtime/Log.h"

namespace qmgamewrapper::menu {

using overlays::ActionManager;

MenuScreenManager::MenuScreenManager(std::shared_ptr<const pugi::xml_document> document,
                                     std::string myName)
    : document_(std::move(document)), myName_(std::move(myName)) {}

std::shared_ptr<MenuScreenManager> MenuScreenManager::create(
    std::shared_ptr<const pugi::xml_document> document, const std::string& myName) {
    std::shared_ptr<MenuScreenManager> made(new MenuScreenManager(std::move(document), myName));
    // The switcher stores the handler, so a strong pointer captured in it would form a cycle and
    // the destructor, which unregisters the action, would never run.
    std::weak_ptr<MenuScreenManager> weak = made;
    made->handler_ = ActionManager::handler([weak](const ActionManager::Arguments& args) {
        // A call without arguments asks for the empty id, which matches the first menu whose `id`
        // is absent or empty.
        if (auto self = weak.lock())
            self->renderMenu(args.empty() ? std::string() : args.front());
    });
    ActionManager::registerAction(made->actionName(), made->handler_);
    return made;
}

std::shared_ptr<MenuScreenManager> MenuScreenManager::fromText(const std::string& xml,
                                                               const std::string& myName) {
    auto document = std::make_shared<pugi::xml_document>();
    auto parsed = document->load_buffer(xml.data(), xml.size());
    if (!parsed || !document->document_element()) {
        platform::runtime::Log::debug("menu " + myName + ": the overlay file is not XML (" +
                                      parsed.description() + " at byte " +
                                      std::to_string(parsed.offset) + ")");
        return nullptr;
    }
    return create(std::move(document), myName);
}

MenuScreenManager::~MenuScreenManager() {
    // The stored handler goes along with the name, so handler_ must stay the one that was
    // registered.
    ActionManager::unregisterAction(actionName(), handler_);
}

void MenuScreenManager::renderMenu(const std::string& id) {
    pugi::xml_node menu;
    for (auto candidate : gameData().children("menu"))
        if (id == candidate.attribute("id").value()) {
            menu = candidate;
            break;
        }
    // Asking for the menu already on display is no special case: it is disposed and built again,
    // and its entry actions run again.
    if (!firstMenu_ && currentMenu_) {
        currentMenu_->dispose();
        removeChild(currentMenu_.get());
    }
    firstMenu_ = false;
    auto screen = std::make_shared<MenuScreen>(document_, menu, myName_);
    // Must be set before the screen renders: an entry action may call back into this method, and
    // the inner call then has to find this screen to dispose it. The local pointer keeps the
    // screen alive meanwhile.
    currentMenu_ = screen;
    addChildAt(screen, 0);
    screen->renderMenu();
}

}  // namespace qmgamewrapper::menu
