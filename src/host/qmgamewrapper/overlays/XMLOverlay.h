#pragma once

#include <memory>
#include <optional>
#include <string>

#include <pugixml.hpp>

#include "platform/classic/Group.h"
#include "platform/classic/ShapeNode.h"

namespace qmgamewrapper::menu {
class MenuScreenManager;
}

namespace qmgamewrapper::overlays {

/// One promotion overlay: the file "<name>.xml" of the bundle "<name>.clip", laid out on the
/// design stage (1024 x 600 in landscape, 600 x 1024 in portrait) and shown on the host's
/// stage at the locations its `config` lists. It shows nothing until its bundle was read;
/// a bundle that fails to read, or a file that does not parse, leaves it hidden for the run.
class XMLOverlay : public std::enable_shared_from_this<XMLOverlay> {
public:
    static constexpr const char* NOT_SET_YET = "notSetYet";
    static constexpr const char* USE_DEFAULT = "useDefault";

    /// Makes the overlay and asks the asset library for its bundle.
    static std::shared_ptr<XMLOverlay> create(const std::string& name);
    ~XMLOverlay();
    XMLOverlay(const XMLOverlay&) = delete;
    XMLOverlay& operator=(const XMLOverlay&) = delete;

    /// The alignments from the registration; none keeps the file's own.
    void setAlign(std::optional<std::string> xAlign, std::optional<std::string> yAlign);
    /// Shows the overlay when its config lists the location, else hides it (unless autoHide
    /// is "false"); before the bundle is in, only the last location is remembered. True when
    /// the location showed it.
    bool checkOverlay(const std::string& location);
    void setMenuLocationAndDisplay();
    /// Takes the overlay off the stage; its menu stays built.
    void close();

    void assetsReady();
    void loadFailed();

    /// The menu the overlay shows at the current location.
    std::string chooseMenu() const;

    const std::string overlayName;
    const std::shared_ptr<platform::classic::Group> display =
        std::make_shared<platform::classic::Group>();
    const std::shared_ptr<platform::classic::ShapeNode> backgroundSprite =
        std::make_shared<platform::classic::ShapeNode>();
    std::shared_ptr<menu::MenuScreenManager> menuManager;
    bool assetsLoaded = false;
    bool checkOverlayAfterAssetsLoaded = false;
    std::string currentGameLocation = NOT_SET_YET;
    std::string xAlign = USE_DEFAULT;
    std::string yAlign = USE_DEFAULT;
    double xPos = 0;
    double yPos = 0;
    bool closedByUser = false;

    pugi::xml_node myData() const;
    pugi::xml_node configData() const;

private:
    explicit XMLOverlay(std::string name);
    void loadBundle();
    void drawBackground();
    void placeMenu();
    void insertOnStage();

    std::shared_ptr<pugi::xml_document> document_;
};

}  // namespace qmgamewrapper::overlays
