#pragma once

#include <memory>

#include "host/qmgamewrapper/menu/MenuItemBase.h"
#include "platform/events/ListenerHandle.h"

namespace qmgamewrapper::menu {

/// A clickable item of an overlay menu: releasing the pointer over it (wherever it was
/// pressed) runs its action text through the action language, with host variables filled
/// and "showMenu" aimed at its own overlay. Its drop shadows take their rollover values
/// while the pointer is over it.
class CustomButton : public MenuItemBase {
public:
    static std::shared_ptr<CustomButton> make(const MenuScreen& screen, pugi::xml_node item);
    std::string className() const override { return "qmgamewrapper::menu::CustomButton"; }

    bool mouseIsOver() const { return mouseIsOver_; }

protected:
    using MenuItemBase::MenuItemBase;

    void create() override;
    void applyFilters() override;

private:
    void onOver();
    void onOut();
    void onUp(platform::events::Event& event);

    bool mouseIsOver_ = false;
    platform::events::ScopedListeners listeners_;
};

}  // namespace qmgamewrapper::menu
