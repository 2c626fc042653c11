/*
 * A menu item that reacts to the mouse: hovering switches its filters, and releasing the mouse
 * button over it runs its action text. That text may hold several actions joined by ";", which run
 * in order.
 */
#include "host/qmgamewrapper/menu/CustomButton.h"

#include "host/qmgamewrapper/GameConfig.h"
#include "host/qmgamewrapper/SplitText.h"
#include "host/qmgamewrapper/menu/ItemAttributes.h"
#include "host/qmgamewrapper/overlays/ActionManager.h"
#include "platform/classic/MouseEvents.h"
#include "platform/classic/TextBox.h"

namespace qmgamewrapper::menu {

namespace mouse = platform::classic::mouse_events;

namespace {

constexpr std::string_view kShowMenu = "showMenu";

}  // namespace

std::shared_ptr<CustomButton> CustomButton::make(const MenuScreen& screen, pugi::xml_node item) {
    std::shared_ptr<CustomButton> made(new CustomButton(screen, item));
    // Called after construction, because a virtual call from a base constructor would not reach
    // this class's overrides.
    made->build();
    return made;
}

void CustomButton::create() {
    MenuItemBase::create();
    listeners_ += addEventListener(mouse::MOUSE_OVER, [this](auto&) { onOver(); });
    listeners_ += addEventListener(mouse::MOUSE_OUT, [this](auto&) { onOut(); });
    listeners_ += addEventListener(mouse::MOUSE_UP, [this](auto& e) { onUp(e); });
    setButtonMode(true);
}

void CustomButton::applyFilters() {
    setFilters(mouseIsOver_);
}

void CustomButton::onOver() {
    mouseIsOver_ = true;
    applyFilters();
}

void CustomButton::onOut() {
    mouseIsOver_ = false;
    if (field_) {
        auto style = field_->defaultStyle();
        // Puts back the item's own text colour; the change is made on the field's current style,
        // so its other settings stay.
        style.color = attributes::colour(myColor_);
        field_->setDefaultStyle(style);
    }
    applyFilters();
}

void CustomButton::onUp(platform::events::Event& event) {
    event.stopImmediatePropagation();
    // An action may close the overlay and take this button with it: it is kept alive, and
    // what the rest of the loop needs is copied first.
    auto keep = shared_from_this();
    const std::string overlay = parentMenuName_;
    for (auto part : splitText(myAction_, ';')) {
        // Replacement comes first, so a showMenu it brings in is found too. With the overlay
        // "pause", "showMenu,a" becomes "showMenupause,a"; only the first showMenu of a part is
        // extended.
        part = GameConfig::replaceActionText(part);
        if (auto at = part.find(kShowMenu); at != std::string::npos)
            part.insert(at + kShowMenu.size(), overlay);
        overlays::ActionManager::doAction(part);
    }
}

}  // namespace qmgamewrapper::menu
