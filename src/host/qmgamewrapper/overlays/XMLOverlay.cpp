/*
 * Loads one promotion overlay's bundle, builds its menu from the XML inside and puts it on the
 * host's stage at the locations the config lists. create() starts the load, assetsReady() parses
 * the file and lays out background and menu, and checkOverlay() decides between showing and
 * closing. A location that arrives before the load ends is kept and checked by assetsReady(), so
 * the two may come in either order. Showing means choosing a menu, rendering it and inserting the
 * display group, whose parent tells whether the overlay is up.
 */
#include "host/qmgamewrapper/overlays/XMLOverlay.h"

#include <algorithm>

#include "host/net/DeviceSharedObject.h"
#include "host/qmgamewrapper/ALSettings.h"
#include "host/qmgamewrapper/GameConfig.h"
#include "host/qmgamewrapper/QMGameWrapper.h"
#include "host/qmgamewrapper/SplitText.h"
#include "host/qmgamewrapper/menu/ItemAttributes.h"
#include "host/qmgamewrapper/menu/MenuScreenManager.h"
#include "host/qmgamewrapper/overlays/AssetLibrary.h"
#include "platform/classic/Stage.h"

namespace qmgamewrapper::overlays {

namespace attributes = menu::attributes;

namespace {

void debug(const std::string& line) {
    QMGameWrapper::debug(line);
}

// Any other orientation text, an empty one included, gets the portrait size.
bool landscape() {
    return QMGameWrapper::ORIENTATION == "landscape";
}

double designWidth() {
    return landscape() ? 1024 : 600;
}

double designHeight() {
    return landscape() ? 600 : 1024;
}

platform::classic::Stage* hostStage() {
    auto* host = QMGameWrapper::instance;
    return host ? host->stage() : nullptr;
}

/// The device store's text under the key; none when the store is off or holds no text.
std::optional<std::string> storeText(const std::string& key) {
    auto& store = net::DeviceSharedObject::instance;
    if (!store)
        return std::nullopt;
    const auto& value = store->data().get(key);
    if (!value.isText())
        return std::nullopt;
    return value.asText();
}

}  // namespace

XMLOverlay::XMLOverlay(std::string name) : overlayName(std::move(name)) {
    display->setName(overlayName);
    // The background takes index 0, so that assetsReady() can put the menu above it at index 1.
    display->addChild(backgroundSprite);
}

std::shared_ptr<XMLOverlay> XMLOverlay::create(const std::string& name) {
    std::shared_ptr<XMLOverlay> made(new XMLOverlay(name));
    // This cannot move into the constructor: weak_from_this() is empty until a shared_ptr owns the
    // object, and the load callbacks would then never reach the overlay.
    made->loadBundle();
    return made;
}

XMLOverlay::~XMLOverlay() {
    // The stage is handed a shared pointer to display, so the group has to be removed or it could
    // stay visible after the overlay is gone.
    close();
}

void XMLOverlay::loadBundle() {
    const std::string bundle = overlayName + ".clip";
    debug("Loading:" + bundle);
    // A weak pointer keeps a pending load from holding a dropped overlay alive or calling into a
    // destroyed one.
    std::weak_ptr<XMLOverlay> weak = weak_from_this();
    AssetLibrary::loadAssetBundle(
        bundle,
        [weak] {
            if (auto self = weak.lock())
                self->assetsReady();
        },
        [weak] {
            if (auto self = weak.lock())
                self->loadFailed();
        });
}

// Without a parsed document this is a null node, on which pugixml still allows child(), giving
// another null node. The nodes point into document_ and are valid only as long as it lives.
pugi::xml_node XMLOverlay::myData() const {
    return document_ ? document_->document_element() : pugi::xml_node();
}

pugi::xml_node XMLOverlay::configData() const {
    return myData().child("config");
}

// Only stores the values. placeMenu() reads them while the loaded assets are set up, so a call
// after that moves nothing.
void XMLOverlay::setAlign(std::optional<std::string> x, std::optional<std::string> y) {
    // A missing field still counts as set: it places the overlay at the edge.
    xAlign = x.value_or("");
    yAlign = y.value_or("");
}

void XMLOverlay::assetsReady() {
    debug("OVERLAY - Assets Loaded:" + overlayName);
    auto text = AssetLibrary::getText(overlayName + ".xml");
    if (!text) {
        debug("OVERLAY - " + overlayName + ": the bundle has no " + overlayName +
              ".xml; the overlay stays hidden");
        return;
    }
    auto document = std::make_shared<pugi::xml_document>();
    auto parsed = document->load_buffer(text->data(), text->size());
    // Both early returns leave assetsLoaded false, so checkOverlay() keeps answering false and
    // does not reach the null menuManager.
    if (!parsed || std::string(document->document_element().name()) != "promotion") {
        debug("OVERLAY - " + overlayName + ": " + overlayName +
              ".xml is not an overlay file; the overlay stays hidden");
        return;
    }
    // This must come before drawBackground() and placeMenu(), which read the config through
    // document_.
    document_ = document;
    menuManager = menu::MenuScreenManager::create(document_, overlayName);
    display->addChildAt(menuManager, 1);
    assetsLoaded = true;
    drawBackground();
    placeMenu();
    // The flag shows that a location did arrive during the load; without one, currentGameLocation
    // still holds NOT_SET_YET and there is nothing to check.
    if (checkOverlayAfterAssetsLoaded)
        checkOverlay(currentGameLocation);
}

void XMLOverlay::loadFailed() {
    debug("OVERLAY - " + overlayName + ": the bundle " + overlayName +
          ".clip failed to load; the overlay will not show");
}

void XMLOverlay::drawBackground() {
    auto background = configData().child("background");
    const std::string type = attributes::text(background, "type");
    // Any other type leaves the shape empty, so only the menu is seen.
    if (type != "black" && type != "white")
        return;
    auto& drawing = backgroundSprite->drawing();
    drawing.beginFill(type == "black" ? 0x000000 : 0xFFFFFF,
                      attributes::number(background, "alpha"));
    drawing.drawRect(0, 0, designWidth(), designHeight());
    drawing.endFill();
    backgroundSprite->changed();
}

void XMLOverlay::placeMenu() {
    // Only an untouched USE_DEFAULT falls back to the file. An empty text from setAlign() stays
    // and leads to the edge below.
    if (yAlign == USE_DEFAULT)
        yAlign = attributes::text(configData(), "alignY");
    if (xAlign == USE_DEFAULT)
        xAlign = attributes::text(configData(), "alignX");
    const double width = attributes::number(configData(), "width");
    const double height = attributes::number(configData(), "height");
    const double w = designWidth(), h = designHeight();
    // Any text other than the two tested gives 0, the top or left edge. For a 400 x 200 menu in
    // landscape, "center" gives yPos (600 - 200) / 2 = 200 and xPos (1024 - 400) / 2 = 312, while
    // "bottom" gives 400 and "right" gives 624.
    yPos = yAlign == "center" ? (h - height) / 2 : yAlign == "bottom" ? h - height : 0;
    xPos = xAlign == "center" ? (w - width) / 2 : xAlign == "right" ? w - width : 0;
    menuManager->setPosition(xPos, yPos);
}

bool XMLOverlay::checkOverlay(const std::string& location) {
    // Stored before the load test because both the later check in assetsReady() and chooseMenu()
    // read it.
    currentGameLocation = location;
    debug("game location:" + location);
    if (!assetsLoaded) {
        checkOverlayAfterAssetsLoaded = true;
        return false;
    }
    auto listed = splitText(attributes::text(configData(), "visibleOn"), ',');
    if (std::find(listed.begin(), listed.end(), location) != listed.end()) {
        setMenuLocationAndDisplay();
        // Showing can be refused, by closedByUser or for want of a stage, so the answer comes from
        // whether the display has a parent.
        return display->parent() != nullptr;
    }
    if (attributes::text(configData(), "autoHide") != "false")
        close();
    return false;
}

std::string XMLOverlay::chooseMenu() const {
    const auto config = configData();
    // A config attribute named after the current location beats defaultMenu: with defaultMenu "a"
    // and level="b", location "level" gives "b" and other locations without such an attribute give
    // "a".
    std::string id = attributes::find(config, "defaultMenu").value_or("root");
    if (auto atLocation = attributes::find(config, currentGameLocation.c_str()))
        id = *atLocation;
    auto initial = config.child("initialMenu");
    // A menu determined by a variable overrides both choices above.
    if (attributes::text(initial, "type") != "determinedByVariable")
        return id;
    const std::string varName = GameConfig::replaceText(attributes::text(initial, "varName"));
    if (!net::DeviceSharedObject::instance)
        debug("OVERLAY - " + overlayName + ": no device store, so " + varName +
              " reads as not set");
    // A missing store, or a value that is not text, yields no text, which never equals "true", so
    // ifFalse is taken.
    return attributes::text(initial, storeText(varName) == "true" ? "ifTrue" : "ifFalse");
}

void XMLOverlay::setMenuLocationAndDisplay() {
    // Only these two overlays stay away once the player has closed them.
    if (closedByUser && (overlayName == "notifyDynamic" || overlayName == "notifyHiddenObject"))
        return;
    const std::string id = chooseMenu();
    debug(overlayName + " Showing Menu " + id);
    menuManager->renderMenu(id);
    insertOnStage();
}

void XMLOverlay::insertOnStage() {
    auto* stage = hostStage();
    if (!stage) {
        debug("OVERLAY - " + overlayName + ": no stage to show on");
        return;
    }
    double layer = 1;
    if (auto position = attributes::find(configData(), "layerPosition"))
        layer = attributes::number(*position);
    const bool shown = display->parent() == stage;
    // The display may still hang under another parent, which it has to leave before it is added
    // here.
    if (!shown)
        close();
    // Past the top it goes on top; the index of a shown overlay counts it once.
    const int top = stage->numChildren() - (shown ? 1 : 0);
    // With 5 children and the overlay not yet shown, top is 5 and a layer of 9 becomes 5. If the
    // overlay is one of the 5, top is 4, the last index it can move to. Negative layers become 0
    // and fractions are cut off.
    const int index = static_cast<int>(std::clamp(layer, 0.0, static_cast<double>(top)));
    if (shown)
        stage->setChildIndex(display.get(), index);
    else
        stage->addChildAt(display, index);
    // Under this setting the overlay stretches itself to the stage, each axis on its own: 1280 x
    // 720 in landscape gives 1280 / 1024 = 1.25 and 720 / 600 = 1.2. The scale is worked out on
    // each showing.
    if (ALSettings::getSetting("stg") == "noScaleForced") {
        display->setScaleX(stage->stageWidth() / designWidth());
        display->setScaleY(stage->stageHeight() / designHeight());
    }
}

// Does nothing when the display has no parent, so callers need not check first. closedByUser is
// left alone, which lets an automatic hide be followed by another showing.
void XMLOverlay::close() {
    if (auto* parent = display->parent())
        parent->removeChild(display.get());
}

}  // namespace qmgamewrapper::overlays
