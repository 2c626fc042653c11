#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/classic/Group.h"

namespace qmgamewrapper::menu {
class MenuScreenManager;
}

/// Shows the menus of one promotion overlay's asset bundle on the host's design stage
/// (1024 x 600, or 600 x 1024 in portrait), centred: a preview of what the overlay
/// will show, its buttons working as they will.
class MenuPreview {
public:
    /// The bundle's file name and the id of the menu to show first (empty: the file's first).
    MenuPreview(std::string bundle, std::string menuId, bool portrait);
    ~MenuPreview();

    /// True for a file that holds an overlay's menus rather than an authored document.
    static bool handles(const std::string& bundle);

    /// Loads the bundle; `done` hears whether the menu shows.
    void open(std::function<void(bool)> done);

    const std::shared_ptr<platform::classic::Group>& root() const { return root_; }
    double width() const { return portrait_ ? 600 : 1024; }
    double height() const { return portrait_ ? 1024 : 600; }

private:
    bool show();

    std::string bundle_;
    std::string menuId_;
    bool portrait_;
    std::shared_ptr<platform::classic::Group> root_;
    std::shared_ptr<qmgamewrapper::menu::MenuScreenManager> menus_;
};
