#pragma once

#include <memory>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "platform/classic/Group.h"

namespace qmgamewrapper::menu {

class MenuItem;

/// One rendered `menu` element of an overlay: its items stacked in document order, a later
/// one covering the earlier ones. Rendering also runs the menu's entry actions.
class MenuScreen : public platform::classic::Group {
public:
    /// `menu` may be empty (no menu had the asked id): the screen then shows nothing.
    /// `document` keeps the file the element belongs to alive as long as the screen.
    MenuScreen(std::shared_ptr<const pugi::xml_document> document, pugi::xml_node menu,
               std::string parentMenuName);
    std::string className() const override { return "qmgamewrapper::menu::MenuScreen"; }

    void renderMenu();
    void dispose();

    const std::string& parentMenuName() const { return parentMenuName_; }
    const pugi::xml_node& renderData() const { return renderData_; }
    const std::vector<std::shared_ptr<MenuItem>>& menuList() const { return menuList_; }
    bool active() const { return active_; }

private:
    std::shared_ptr<const pugi::xml_document> document_;
    pugi::xml_node renderData_;
    std::string parentMenuName_;
    std::vector<std::shared_ptr<MenuItem>> menuList_;
    bool active_ = false;
};

}  // namespace qmgamewrapper::menu
