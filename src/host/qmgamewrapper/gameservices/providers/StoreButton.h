#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/classic/Group.h"
#include "platform/classic/TextBox.h"
#include "platform/events/ListenerHandle.h"

namespace qmgamewrapper::gameservices::providers {

/// A rewards service's store button: a packaged picture with a number badge laid over it,
/// shown at the top-left corner of the host's stage, above everything else, while the game
/// shows its main menu.
class StoreButton {
public:
    static constexpr double BADGE_X = 65;
    static constexpr double BADGE_Y = 70;
    static constexpr double BADGE_WIDTH = 40;
    static constexpr double BADGE_HEIGHT = 30;
    static constexpr const char* BADGE_FONT = "Cooper Black";
    static constexpr double BADGE_SIZE = 20;

    /// name names the button on the stage; picture is a file of the application folder.
    StoreButton(const std::string& name, const std::string& picture, std::function<void()> onClick);
    ~StoreButton();
    StoreButton(const StoreButton&) = delete;
    StoreButton& operator=(const StoreButton&) = delete;

    void setBadge(const std::string& text);
    const std::string& badge() const { return badge_->text(); }
    /// Puts the button on top of the host's stage; nothing without a host.
    void show();
    /// Takes the button off the stage when it is there.
    void hide();
    bool showing() const { return button_->parent() != nullptr; }
    const std::shared_ptr<platform::classic::Group>& button() const { return button_; }

private:
    std::shared_ptr<platform::classic::Group> button_;
    std::shared_ptr<platform::classic::TextBox> badge_;
    platform::events::ScopedListeners listeners_;
};

}  // namespace qmgamewrapper::gameservices::providers
