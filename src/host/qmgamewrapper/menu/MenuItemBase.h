#pragma once

#include <memory>
#include <optional>
#include <string>

#include <pugixml.hpp>

#include "platform/classic/Effects.h"
#include "platform/classic/Group.h"

namespace platform::classic {
class TextBox;
}

namespace qmgamewrapper::menu {

class MenuScreen;

/// A static item of an overlay menu, built from one `item` element: a text, a picture or a
/// rectangle, with its drop shadows, scale and opacity. Base of the clickable CustomButton.
class MenuItemBase : public platform::classic::Group {
public:
    /// Every item text uses this family, whatever the element says.
    static constexpr const char* FONT_FAMILY = "Cooper Black";

    /// Builds a static item.
    static std::shared_ptr<MenuItemBase> make(const MenuScreen& screen, pugi::xml_node item);
    std::string className() const override { return "qmgamewrapper::menu::MenuItemBase"; }

    virtual void dispose() {}

    const pugi::xml_node& myData() const { return myData_; }
    const std::string& myAction() const { return myAction_; }
    const std::string& myColor() const { return myColor_; }
    const std::string& myText() const { return myText_; }
    /// The text field of a text item; null for the other media.
    const std::shared_ptr<platform::classic::TextBox>& textField() const { return field_; }

protected:
    MenuItemBase(const MenuScreen& screen, pugi::xml_node item);
    /// Reads the element and builds (what the constructor of a managed class would do; the
    /// virtual steps reach the subclass only once it is constructed).
    void build();

    virtual void getDefaultValues();
    virtual void pullValuesFromNode();
    virtual void create();
    /// Sets the item's drop shadows from its `filter` children.
    virtual void applyFilters();
    /// One `filter` element as a drop shadow, with the values of its `rollover` child laid
    /// over when asked; nothing for other filter types.
    virtual std::optional<platform::classic::ShadowEffect> getBitmapFilter(
        const pugi::xml_node& filter, bool rollover = false);
    virtual void createText();
    virtual void setText();
    /// The text to show: `myText` with host variables filled and line breaks made.
    virtual std::string getBaseText();
    virtual std::string fixXMLNewlines(const std::string& text);

    /// Sets the shadows, rollover values laid over or not.
    void setFilters(bool rollover);

    std::string parentMenuName_;
    pugi::xml_node myData_;
    std::string myAction_;
    std::string myColor_;
    std::string myRollover_;
    std::string myText_;
    std::string myFontSize_;
    std::string myAlign_;
    std::shared_ptr<platform::classic::TextBox> field_;

private:
    void addPicture();
    void addRectangle(uint32_t colour, double fillAlpha);

    std::optional<std::string> lastText_;
};

}  // namespace qmgamewrapper::menu
