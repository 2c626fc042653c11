#pragma once

#include <memory>
#include <string>

#include <pugixml.hpp>

#include "host/qmgamewrapper/overlays/ActionManager.h"
#include "platform/classic/Group.h"

namespace qmgamewrapper::menu {

class MenuScreen;

/// The menu switcher of one overlay: shows one `menu` element of the overlay's file at a
/// time, on the action "showMenu" joined with the overlay's name.
class MenuScreenManager : public platform::classic::Group {
public:
    /// The switcher of an overlay's parsed file (its root is the `promotion` element). It
    /// answers its "showMenu" action for as long as it exists.
    static std::shared_ptr<MenuScreenManager> create(
        std::shared_ptr<const pugi::xml_document> document, const std::string& myName);
    /// The same from the file's text; null, with a log line, when the text is not XML.
    static std::shared_ptr<MenuScreenManager> fromText(const std::string& xml,
                                                       const std::string& myName);
    ~MenuScreenManager() override;
    std::string className() const override { return "qmgamewrapper::menu::MenuScreenManager"; }

    /// Shows the first menu of that id, in place of the one shown; a screen without items
    /// when no menu has it.
    void renderMenu(const std::string& id);

    pugi::xml_node gameData() const { return document_->document_element(); }
    const std::string& myName() const { return myName_; }
    const std::shared_ptr<MenuScreen>& currentMenu() const { return currentMenu_; }
    bool firstMenu() const { return firstMenu_; }

    /// The action name this switcher answers.
    std::string actionName() const { return "showMenu" + myName_; }

private:
    MenuScreenManager(std::shared_ptr<const pugi::xml_document> document, std::string myName);

    std::shared_ptr<const pugi::xml_document> document_;
    std::string myName_;
    std::shared_ptr<MenuScreen> currentMenu_;
    bool firstMenu_ = true;
    overlays::ActionManager::Handler handler_;
};

}  // namespace qmgamewrapper::menu
