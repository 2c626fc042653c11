/*
 * Tells an overlay bundle from an authored document by its entries, then loads it through the
 * static AssetLibrary and builds its menus from the XML named after the bundle. The root group
 * exists from construction, so a caller can put it on a stage before open() reports; show() fills
 * it once loading succeeds.
 */
#include "MenuPreview.h"

#include "host/qmgamewrapper/menu/MenuScreenManager.h"
#include "host/qmgamewrapper/overlays/AssetLibrary.h"
#include "platform/classic/document/Bundle.h"
#include "platform/runtime/Log.h"
#include "platform/storage/Files.h"

using platform::runtime::Log;
using qmgamewrapper::menu::MenuScreenManager;
using qmgamewrapper::overlays::AssetLibrary;

namespace {

/// The overlay's name: the bundle's name without its extension.
std::string overlayName(const std::string& bundle) {
    // Without a dot, find_last_of gives npos and the whole name is kept; "a.b.zip" gives "a.b".
    return bundle.substr(0, bundle.find_last_of('.'));
}

}  // namespace

MenuPreview::MenuPreview(std::string bundle, std::string menuId, bool portrait)
    : bundle_(std::move(bundle)),
      menuId_(std::move(menuId)),
      portrait_(portrait),
      root_(std::make_shared<platform::classic::Group>()) {}

MenuPreview::~MenuPreview() {
    AssetLibrary::reset();
}

bool MenuPreview::handles(const std::string& bundle) {
    const auto bytes = platform::storage::Files::readBytes(bundle);
    if (!bytes)
        return false;
    auto parsed = platform::classic::document::Bundle::parse(*bytes, nullptr);
    return parsed && !parsed->find("document.json") && parsed->find(overlayName(bundle) + ".xml");
}

void MenuPreview::open(std::function<void(bool)> done) {
    // The success callback holds a bare this, so the preview must outlive the load.
    AssetLibrary::loadAssetBundle(
        bundle_, [this, done] { done(show()); }, [done] { done(false); });
}

bool MenuPreview::show() {
    const std::string name = overlayName(bundle_);
    auto xml = AssetLibrary::getText(name + ".xml");
    menus_ = xml ? MenuScreenManager::fromText(*xml, name) : nullptr;
    if (!menus_)
        return false;
    root_->addChild(menus_);
    std::string first = menuId_;
    if (first.empty())
        first = menus_->gameData().child("menu").attribute("id").value();
    Log::debug("panel_viewer: overlay " + name + ", menu " + first);
    menus_->renderMenu(first);
    // The overlay manager places overlays by their own settings; the preview centres what
    // the first menu shows.
    const auto box = menus_->contentBounds();
    // Subtracting box.x cancels the content's own offset: for width 1024 and a box at x 20, 600
    // wide, 212 - 20 gives 192.
    menus_->setPosition(int((width() - box.width) / 2 - box.x),
                        int((height() - box.height) / 2 - box.y));
    return true;
}
