#pragma once

#include <memory>

#include <pugixml.hpp>

#include "platform/classic/Group.h"

namespace qmgamewrapper::menu {

class MenuItemBase;
class MenuScreen;

/// The holder of one `item` element of a menu: it places, names, shows or hides the item
/// built from it and switches its pointer. An element of an unknown type leaves it empty.
class MenuItem : public platform::classic::Group {
public:
    MenuItem(const MenuScreen& screen, pugi::xml_node item);
    std::string className() const override { return "qmgamewrapper::menu::MenuItem"; }

    void dispose();

    const pugi::xml_node& myData() const { return myData_; }
    /// The built item, or null for an element of an unknown type.
    const std::shared_ptr<MenuItemBase>& myItem() const { return myItem_; }

private:
    pugi::xml_node myData_;
    std::shared_ptr<MenuItemBase> myItem_;
};

}  // namespace qmgamewrapper::menu
