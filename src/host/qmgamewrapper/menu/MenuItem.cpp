/*
 * Picks the class that builds an `item` element by its `type`, then puts position, name,
 * visibility and pointer settings on the holder around it, not on the built item.
 */
#include "host/qmgamewrapper/menu/MenuItem.h"

#include "host/qmgamewrapper/menu/CustomButton.h"
#include "host/qmgamewrapper/menu/ItemAttributes.h"
#include "host/qmgamewrapper/menu/MenuItemBase.h"

namespace qmgamewrapper::menu {

using attributes::find;

MenuItem::MenuItem(const MenuScreen& screen, pugi::xml_node item) : myData_(item) {
    const std::string type = attributes::text(item, "type");
    if (type == "static")
        myItem_ = MenuItemBase::make(screen, item);
    else if (type == "button")
        myItem_ = CustomButton::make(screen, item);
    if (myItem_) {
        addChildAt(myItem_, 0);
        setPosition(attributes::number(item, "x"), attributes::number(item, "y"));
    }
    // Only the exact text "true" shows the holder, so "1" or "True" hides it; without the
    // attribute its visibility is left alone.
    if (auto visible = find(item, "visible"))
        setVisible(*visible == "true");
    if (auto name = find(item, "name"))
        setName(*name);
    if (attributes::text(item, "mouseEnabled") == "false") {
        setMouseEnabled(false);
        setMouseChildren(false);
    }
}

// An element of an unknown type built nothing, hence the null check.
void MenuItem::dispose() {
    if (myItem_)
        myItem_->dispose();
}

}  // namespace qmgamewrapper::menu
