/*
 * Builds themed text fields and coloured or textured rectangles. Each label method prepares a
 * TextFormat through format, then addLabel creates the field, positions it and appends it to the
 * container; shadowed labels go through shadowPair, which does this twice. Fonts and theme colours
 * are read when a label is made, so labels that already exist are not restyled from here. Child
 * order is drawing order, so calls must be made from back to front.
 */
#include "game/hidden_objects/utils/DrawUtils.h"

#include "game/hidden_objects/Config.h"
#include "game/hidden_objects/Engine.h"
#include "game/hidden_objects/utils/IntConversion.h"

namespace hidden_objects::utils {

using platform::gpu::text::AutoSize;
using platform::gpu::text::HAlign;
using platform::gpu::text::TextField;
using platform::gpu::text::TextFormat;
using platform::gpu::text::VAlign;
using ui::colors::ColorScheme;

namespace {

// The two glyphs below have private-use code points, so they have a meaning only in this icon
// font.
constexpr const char* kIconFont = "FontAwesome";
constexpr const char* kFilledCircle = "\xEF\x84\x91";  // U+F111
constexpr const char* kRing = "\xEF\x84\x8C";          // U+F10C

HAlign hAlignOf(const std::string& halign) {
    if (halign == "left")
        return HAlign::Left;
    if (halign == "right")
        return HAlign::Right;
    // Any other text, including a misspelt one, centres the label.
    return HAlign::Center;
}

TextFormat format(const std::string& font, double size, uint32_t color, HAlign hAlign,
                  bool bold = false) {
    TextFormat f;
    f.font = font;
    f.size = size;
    f.color = color;
    f.hAlign = hAlign;
    f.vAlign = VAlign::Top;
    f.bold = bold;
    // Italic is the default for every label made here; a caller that wants upright text must reset
    // it, as createPaginationCircle does.
    f.italic = true;
    return f;
}

DrawUtils::Label addLabel(DrawUtils::Container& container, double width, double height,
                          const std::string& label, const TextFormat& f, AutoSize autoSize,
                          double x, double y) {
    auto field = std::make_shared<TextField>(width, height, label, f);
    field->setAutoSize(autoSize);
    field->setX(x);
    field->setY(y);
    // Set for every label; createNormalTextLabelwShadow switches it off again for its shadow.
    field->setBatchable(true);
    container.addChild(field);
    return field;
}

// Looked up in Config on each call rather than stored, so a label gets the name that is set at
// that moment.
const std::string& titleFont() {
    return Config::getInstance().normalFontName;
}
const std::string& bodyFont() {
    return Config::getInstance().smallFontName;
}

// The shadow copy first, so that it lies under the front copy.
ShadowLabel shadowPair(DrawUtils::Container& container, const std::string& label,
                       const TextFormat& front, uint32_t shadowColor, double width, double height,
                       double offset, AutoSize autoSize) {
    // Copying the whole format and changing only the colour keeps both copies the same in font,
    // size and alignment, so the glyphs line up.
    TextFormat back = front;
    back.color = shadowColor;
    ShadowLabel pair;
    pair.shadow_txt = addLabel(container, width, height, label, back, autoSize, 0, 0);
    pair.txt = addLabel(container, width, height, label, front, autoSize, 0, 0);
    // The offset is only recorded, as a whole number for both axes; both fields still sit at 0, 0
    // and the caller has to place them.
    pair.shadowOffset = {double(toInt32(offset)), double(toInt32(offset))};
    return pair;
}

}  // namespace

DrawUtils::Label DrawUtils::createTitleLabel(Container& container, double xPos, double yPos,
                                             double wid, const std::string& label, double fontsize,
                                             const std::string& autoSize) {
    // Any value other than "bothDirections" selects vertical sizing. The height of 1 passed below
    // is just a starting value that auto-sizing replaces.
    const AutoSize sizing =
        autoSize == "bothDirections" ? AutoSize::BothDirections : AutoSize::Vertical;
    return addLabel(container, wid, 1, label,
                    format(titleFont(), fontsize, ColorScheme::menu_text_color, HAlign::Center),
                    sizing, xPos, yPos);
}

DrawUtils::Label DrawUtils::createSmalLabel(Container& container, double xPos, double yPos,
                                            double wid, const std::string& label, double fontsize) {
    TextFormat f = format(bodyFont(), fontsize, ColorScheme::menu_text_color, HAlign::Center, true);
    // Leading is scaled with the screen here, whereas fontsize is used as given, so callers pass
    // it already in pixels.
    f.leading = 3 * Engine::SCALE;
    return addLabel(container, wid, 1, label, f, AutoSize::Vertical, xPos, yPos);
}

void DrawUtils::createMenuLabel(Container& container, double xPos, double yPos, double wid,
                                const std::string& label, double fontsize,
                                const std::string& fontName, const std::string& halign) {
    // The starting height follows the font: size 20 gives 26. The field is not returned, so a
    // caller can reach it only through the container.
    addLabel(container, wid, 1.3 * fontsize, label,
             format(fontName, fontsize, ColorScheme::menu_text_color, hAlignOf(halign)),
             AutoSize::Vertical, xPos, yPos);
}

DrawUtils::Label DrawUtils::createMenuText(Container& container, double xPos, double yPos,
                                           double wid, double hei, const std::string& label,
                                           double fontsize, const std::string& fontName,
                                           double leading, const std::string& halign) {
    TextFormat f = format(fontName, fontsize, ColorScheme::menu_text_color, hAlignOf(halign));
    f.vAlign = VAlign::Center;  // left as the text field's own default
    f.leading = leading;
    auto field = addLabel(container, wid, 1.3 * fontsize, label, f, AutoSize::Vertical, xPos, yPos);
    // Wrapping and the wid x hei size are applied after the field has joined the container,
    // replacing the one-line height used to create it.
    field->setWordWrap(true);
    field->setSize(wid, hei);
    return field;
}

DrawUtils::Label DrawUtils::createTextLabelwShadow(Container& container, double xPos, double yPos,
                                                   const std::string& label, double fontsize,
                                                   double scale, double shaddowOffset,
                                                   bool autoSize) {
    const TextFormat front =
        format(bodyFont(), fontsize, ColorScheme::game_hud_text_color, HAlign::Left, true);
    // The offset passed is 0 because this method places both copies itself and drops the pair's
    // shadowOffset.
    auto pair =
        shadowPair(container, label, front, ColorScheme::game_hud_text_shadow_color, 100 * scale,
                   1.4 * fontsize, 0, autoSize ? AutoSize::Horizontal : AutoSize::None);
    pair.txt->setX(xPos);
    pair.txt->setY(yPos);
    // Offset 2 at scale 1.5 puts the shadow of a label at x = 10 at x = 13. Only the front copy is
    // returned, so moving it or changing its text later does not carry the shadow along.
    pair.shadow_txt->setX(toInt32(xPos + shaddowOffset * scale));
    pair.shadow_txt->setY(toInt32(yPos + shaddowOffset * scale));
    return pair.txt;
}

ShadowLabel DrawUtils::createSmallTextLabelwShadow(Container& container, const std::string& label,
                                                   double fontsize, double scale,
                                                   double shaddowOffset) {
    const TextFormat front =
        format(bodyFont(), fontsize, ColorScheme::game_hud_text_color, HAlign::Right, true);
    // Text is right-aligned in a box 100 * scale wide that does not grow, so its right edge stays
    // put as the text changes length. Offset 2 at scale 1.5 is recorded as 3.
    return shadowPair(container, label, front, ColorScheme::game_hud_text_shadow_color, 100 * scale,
                      1.5 * fontsize, shaddowOffset * scale, AutoSize::None);
}

ShadowLabel DrawUtils::createNormalTextLabelwShadow(Container& container, const std::string& label,
                                                    double fontsize, double scale,
                                                    double shaddowOffset, bool forceWhite) {
    // forceWhite replaces both theme colours, so the shadow stays a matching dark grey whatever
    // the scheme.
    const uint32_t frontColor = forceWhite ? 0xFFFFFF : ColorScheme::game_hud_text_color;
    const uint32_t shadowColor = forceWhite ? 0x454545 : ColorScheme::game_hud_text_shadow_color;
    auto pair =
        shadowPair(container, label, format(titleFont(), fontsize, frontColor, HAlign::Right),
                   shadowColor, 100 * scale, 1.5 * fontsize, shaddowOffset * scale, AutoSize::None);
    pair.shadow_txt->setBatchable(false);
    return pair;
}

DrawUtils::Label DrawUtils::createPaginationCircle(Container& container, double fontsize,
                                                   bool full) {
    TextFormat f = format(kIconFont, fontsize, 0xFFFFFF, HAlign::Left);
    // Clears the italic that format sets, which would slant the circle.
    f.italic = false;
    auto field = addLabel(container, 1.3 * fontsize, 1.3 * fontsize, full ? kFilledCircle : kRing,
                          f, AutoSize::None, 0, 0);
    field->setAlpha(0.5);
    return field;
}

std::shared_ptr<platform::gpu::Quad> DrawUtils::drawLine(Container& container, double x, double y,
                                                         double wid, double hei, uint32_t color) {
    auto quad = std::make_shared<platform::gpu::Quad>(wid, hei, color);
    quad->setX(x);
    quad->setY(y);
    container.addChild(quad);
    return quad;
}

std::shared_ptr<platform::gpu::Image> DrawUtils::drawTintedTexturedBackground(
    Container& container, std::shared_ptr<platform::gpu::Texture> texture, uint32_t tintColor,
    double x, double y, double wid, double hei) {
    auto image = std::make_shared<platform::gpu::Image>(std::move(texture));
    image->setX(x);
    image->setY(y);
    image->setWidth(wid);
    image->setHeight(hei);
    // Since 0 means no tint, a pure black tint cannot be requested.
    if (tintColor != 0)
        image->setColor(tintColor);
    container.addChild(image);
    return image;
}

std::shared_ptr<platform::gpu::Quad> DrawUtils::createGgradBackground(double width, double height,
                                                                      uint32_t topCol,
                                                                      uint32_t botColor) {
    auto quad = std::make_shared<platform::gpu::Quad>(width, height, topCol);
    // The quad starts wholly in topCol; vertices 2 and 3 are the bottom corners, so recolouring
    // them makes the gradient.
    quad->setVertexColor(2, botColor);
    quad->setVertexColor(3, botColor);
    return quad;
}

}  // namespace hidden_objects::utils
