/*
 * Builds one overlay item from its element in three steps that share the text members: defaults,
 * then the attributes that are present, then the display children chosen by `medium`. Colours and
 * font size stay text until they are used, where the lenient readers convert them. Shadows are
 * computed afresh from the `filter` children whenever they are set, so plain and rollover looks
 * never mix. A text item fills in host variables before its field is measured and centred.
 */
#include "host/qmgamewrapper/menu/MenuItemBase.h"

#include <algorithm>

#include "host/qmgamewrapper/GameConfig.h"
#include "host/qmgamewrapper/menu/ActionLinks.h"
#include "host/qmgamewrapper/menu/ItemAttributes.h"
#include "host/qmgamewrapper/menu/MenuScreen.h"
#include "host/qmgamewrapper/overlays/AssetLibrary.h"
#include "platform/classic/ImageNode.h"
#include "platform/classic/ShapeNode.h"
#include "platform/classic/TextBox.h"
#include "platform/runtime/Log.h"

namespace qmgamewrapper::menu {

namespace classic = platform::classic;
using attributes::colour;
using attributes::find;
using attributes::number;

namespace {

classic::text::TextAlign alignOf(const std::string& align) {
    if (align == "center")
        return classic::text::TextAlign::Center;
    if (align == "right")
        return classic::text::TextAlign::Right;
    return classic::text::TextAlign::Left;
}

/// Lays the attributes an element carries over a shadow.
void readShadow(const pugi::xml_node& node, classic::ShadowEffect& shadow) {
    using Shadow = classic::ShadowEffect;
    // Ties each attribute name to the shadow member it fills. An absent attribute leaves its
    // member as it was, which is what lets a second element be laid over the values of a first.
    const std::pair<const char*, double Shadow::*> numbers[] = {
        {"angle", &Shadow::angle}, {"alpha", &Shadow::alpha},       {"blurX", &Shadow::blurX},
        {"blurY", &Shadow::blurY}, {"distance", &Shadow::distance}, {"strength", &Shadow::strength},
    };
    for (const auto& [name, field] : numbers)
        if (auto v = find(node, name))
            shadow.*field = number(*v);
    if (auto v = find(node, "color"))
        shadow.color = colour(*v);
    // "20" becomes 15, "-3" becomes 0 and "2.7" is cut to 2.
    if (auto v = find(node, "quality"))
        shadow.quality = int(std::clamp(number(*v), 0.0, 15.0));  // the filters' own range
    if (auto v = find(node, "inner"))
        shadow.inner = *v == "true";
    if (auto v = find(node, "knockout"))
        shadow.knockout = *v == "true";
}

}  // namespace

MenuItemBase::MenuItemBase(const MenuScreen& screen, pugi::xml_node item)
    : parentMenuName_(screen.parentMenuName()), myData_(item) {}

std::shared_ptr<MenuItemBase> MenuItemBase::make(const MenuScreen& screen, pugi::xml_node item) {
    // The constructor is protected, so make_shared could not call it.
    std::shared_ptr<MenuItemBase> made(new MenuItemBase(screen, item));
    made->build();
    return made;
}

void MenuItemBase::build() {
    // The order matters: reading the element overwrites only what it carries, so the defaults must
    // already be there, and create() uses the result of both.
    getDefaultValues();
    pullValuesFromNode();
    create();
}

void MenuItemBase::getDefaultValues() {
    myAction_ = "undefined";
    myColor_ = "0x000000";
    myRollover_ = "0xFF0000";
    myText_ = "default text";
    myFontSize_ = "10";
    myAlign_ = "left";
}

void MenuItemBase::pullValuesFromNode() {
    if (auto v = find(myData_, "action")) {
        // With a refused link, myAction_ keeps the value it had, "undefined" from
        // getDefaultValues(), while the other attributes are still read.
        if (auto scheme = refusedLinkInAction(*v))
            platform::runtime::Log::debug("Overlay menu item: its action holds a \"" + *scheme +
                                          ":\" link; the item runs no action");
        else
            myAction_ = *v;
    }
    if (auto v = find(myData_, "color"))
        myColor_ = *v;
    if (auto v = find(myData_, "rollover"))
        myRollover_ = *v;
    if (auto v = find(myData_, "text"))
        myText_ = *v;
    if (auto v = find(myData_, "align"))
        myAlign_ = *v;
    if (auto v = find(myData_, "fontsize"))
        myFontSize_ = *v;
}

void MenuItemBase::create() {
    const std::string medium = attributes::text(myData_, "medium");
    if (medium == "text") {
        // Makes the item, not its text field, the target of the pointer. It comes before
        // createText(), which turns this back on for a selectable text.
        setMouseChildren(false);
        createText();
    } else if (medium == "bitmap") {
        addPicture();
    } else if (medium == "rect") {
        // Draws nothing yet takes the pointer: the hit area of a transparent button.
        addRectangle(0x000000, 0);
    } else if (medium == "rectFilled") {
        addRectangle(colour(myColor_), 1);
    }
    if (auto v = find(myData_, "scaleX"))
        setScaleX(number(*v));
    if (auto v = find(myData_, "scaleY"))
        setScaleY(number(*v));
    // Runs for every medium, an unknown one included, which has no child to draw. The call is
    // virtual, so a subclass can set its shadows in its own way.
    applyFilters();
    auto alpha = find(myData_, "alpha");
    // An absent alpha means opaque, but a malformed one reads as 0 and makes the item invisible.
    setAlpha(alpha ? number(*alpha) : 1);
}

void MenuItemBase::addPicture() {
    const std::string source = attributes::text(myData_, "source");
    auto picture = overlays::AssetLibrary::getPicture(source);
    if (!picture) {
        platform::runtime::Log::debug("menu " + parentMenuName_ + ": no picture \"" + source +
                                      "\" in the loaded bundles; the item shows nothing");
        return;
    }
    picture->setSmoothing(true);
    addChild(picture);
}

void MenuItemBase::addRectangle(uint32_t rgb, double fillAlpha) {
    auto shape = std::make_shared<classic::ShapeNode>();
    shape->drawing().beginFill(rgb, fillAlpha);
    // An absent or malformed width or height reads as 0 and leaves the rectangle without area.
    shape->drawing().drawRect(0, 0, number(myData_, "width"), number(myData_, "height"));
    shape->drawing().endFill();
    addChild(shape);
}

void MenuItemBase::applyFilters() {
    setFilters(false);
}

void MenuItemBase::setFilters(bool rollover) {
    std::vector<classic::Effect> effects;
    // The list is built from nothing in document order and replaces the former one, so leaving the
    // rollover state needs no undo. Filters of other types are skipped; without filters the list
    // is empty.
    for (auto filter : myData_.children("filter"))
        if (auto shadow = getBitmapFilter(filter, rollover))
            effects.push_back(*shadow);
    setEffects(std::move(effects));
}

std::optional<classic::ShadowEffect> MenuItemBase::getBitmapFilter(const pugi::xml_node& filter,
                                                                   bool rollover) {
    classic::ShadowEffect shadow;
    shadow.distance = 0;
    shadow.angle = 45;
    shadow.color = 0;
    shadow.alpha = 1;
    shadow.blurX = shadow.blurY = 5;
    shadow.strength = 2;
    shadow.quality = 3;
    readShadow(filter, shadow);
    // Rollover values go on last and override only what they name: a filter with blurX 8 and a
    // rollover child carrying just a colour keeps blurX 8 and changes the colour.
    if (auto over = filter.child("rollover"); rollover && over)
        readShadow(over, shadow);
    if (attributes::text(filter, "type") != "dropShadow")
        return std::nullopt;
    shadow.hideObject = false;
    return shadow;
}

void MenuItemBase::createText() {
    field_ = std::make_shared<classic::TextBox>();
    pullValuesFromNode();
    classic::text::TextStyle style;
    style.font = FONT_FAMILY;
    style.size = number(myFontSize_);
    style.color = colour(myColor_);
    style.align = alignOf(myAlign_);
    style.bold = attributes::text(myData_, "bold") == "true";
    if (auto v = find(myData_, "leading"))
        style.leading = number(*v);
    field_->setDefaultStyle(style);
    if (attributes::text(myData_, "selectable") == "true")
        setMouseChildren(true);
    field_->setMultiline(true);
    field_->setWordWrap(true);
    // Style, wrapping and size are set before setText(), because it measures the height of the
    // laid out text to centre it.
    field_->setSize(number(myData_, "width"), number(myData_, "height"));
    setText();
    addChildAt(field_, 0);
}

std::string MenuItemBase::getBaseText() {
    // Variables are filled in first, so a backslash and "n" inside a variable's value also become
    // a line break.
    return fixXMLNewlines(GameConfig::replaceText(myText_));
}

std::string MenuItemBase::fixXMLNewlines(const std::string& text) {
    std::string fixed;
    fixed.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        // A backslash followed by "n" becomes one line break, and the extra step skips the "n". A
        // backslash at the end of the text or before another character is kept: two backslashes
        // and an "n" give one backslash and a line break.
        if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
            fixed += '\n';
            ++i;
        } else {
            fixed += text[i];
        }
    }
    return fixed;
}

void MenuItemBase::setText() {
    const std::string shown = getBaseText();
    // lastText_ starts without a value, so the first call goes on even for an empty text; later
    // calls with the same text leave the field alone.
    if (lastText_ == shown)
        return;
    lastText_ = shown;
    field_->setText(shown);
    // Centres the text in the item's height, one unit higher: height 40 and text height 20 give y
    // = 9. A text taller than the item gets a negative y and sticks out above it.
    field_->setY((number(myData_, "height") - field_->textHeight()) / 2 - 1);
}

}  // namespace qmgamewrapper::menu
